/*
 * Checks the toggle, slider and button, both through their setters and through injected pointer
 * events. Each test builds its widget at the canvas centre, which is pixel (270, 480) on the
 * fixture's screen, so a press there lands on it. Injected events take effect in the next Step,
 * while the setters' results are read straight away. Handlers only count or record calls, which
 * shows when a widget notifies and when it stays silent.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine::testing {
namespace {

class WidgetTest : public UiTest {};

// The haptics switch's start-up: the stored state is set without notifying, then the handler
// is attached; only the player's flips reach it.
TEST_F(WidgetTest, AToggleSetWithoutNotificationCallsNoHandler) {
    RectTransform& r = Box("Haptics", {120, 120});
    Image& onIcon = Box("On", {80, 80}, {0, 0}, &r).GetComponent<Image>()[0];
    Toggle& toggle = r.gameObject().AddComponent<Toggle>();
    toggle.SetGraphic(&onIcon);
    std::vector<bool> heard;
    toggle.onValueChanged.Subscribe([&](bool on) { heard.push_back(on); });

    toggle.SetIsOnWithoutNotify(false);
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(onIcon.enabled()) << "the graphic follows the state";
    EXPECT_TRUE(heard.empty());

    toggle.SetIsOn(false);
    EXPECT_TRUE(heard.empty()) << "no change, no notice";
    toggle.SetIsOn(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(onIcon.enabled());

    // A click flips it and notifies.
    input().InjectPointerDown({270, 480});
    input().InjectPointerUp({270, 480});
    Step();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(WidgetTest, SliderValuesStayInRangeAndDriveAFilledImage) {
    RectTransform& r = Box("Progress", {600, 40});
    // Stretched over the whole bar with no size offset; the shown portion is left to the image's
    // fill amount.
    RectTransform& fillRect = Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &r);
    Image& fill = *fillRect.GetComponent<Image>();
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    Slider& slider = r.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&fillRect);
    int notices = 0;
    slider.onValueChanged.Subscribe([&](float) { ++notices; });

    struct Case {
        float set, value;
    };
    // The range is 0 to 1 until it is changed below, so 1.4 ends at 1 and -2 at 0. Each case
    // changes the stored value, which is why three notices are expected.
    for (Case c : {Case{0.3f, 0.3f}, Case{1.4f, 1}, Case{-2, 0}}) {
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.value);
        EXPECT_FLOAT_EQ(fill.fillAmount(), c.value);
    }
    EXPECT_EQ(notices, 3);
    EXPECT_EQ(fillRect.anchorMax(), Vec2(1, 1)) << "a filled image is filled, not squeezed";

    // Silence concerns the handlers only: the fill still follows the value.
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(notices, 3);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);

    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    // With whole numbers on, 6.6 rounds to 7, and 7 of a range of 0 to 10 is 0.7 normalized.
    slider.SetValue(6.6f);
    EXPECT_FLOAT_EQ(slider.value(), 7);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.7f);
}

TEST_F(WidgetTest, AButtonTintsItsImagePressedAndDisabled) {
    RectTransform& r = Box("Replay", {300, 120});
    Button& button = r.gameObject().AddComponent<Button>();
    Image& image = *r.GetComponent<Image>();
    EXPECT_EQ(button.targetGraphic(), &image) << "its own image by default";
    input().InjectPointerDown({270, 480});
    Step();
    // Tint and colour are separate: the pressed and disabled looks change only the tint.
    EXPECT_LT(image.tint().r, 1);
    input().InjectPointerUp({270, 480});
    Step();
    EXPECT_EQ(image.tint(), Color::kWhite);
    button.SetInteractable(false);
    Step();
    EXPECT_LT(image.tint().a, 1);
    EXPECT_EQ(image.color(), Color::kWhite) << "the colour itself is left to the game (and its tweens)";
}

}  // namespace
}  // namespace engine::testing
