/*
 * Checks the tweens that drive UI elements: each test starts them, steps a counted number of 1/60
 * s frames and reads the element back. The tweens advance with the scene's frames, so frame counts
 * stand for time, 30 of them making half a second. The first test also covers ending a tween
 * before its element is destroyed.
 */
#include "UiFixture.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"

namespace engine::testing {
namespace {

class UiTweenTest : public UiTest {};

// The Skip button's slide: its anchored position runs linearly to the marker's in 0.5 s.
TEST_F(UiTweenTest, AnAnchoredPositionSlidesAndStopsWithItsElement) {
    RectTransform& skip = Element("Skip", {1, 0}, {1, 0}, {0.5f, 0.5f}, {200, 100}, {300, 200});
    tween::AnchorPos(skip, {-150, 200}, 0.5f).SetEase(tween::Ease::Linear);
    Step(15);  // 0.25 s
    // Halfway from 300 to -150 is 75. One frame moves it 15 units, so the tolerance of 0.5 would
    // show a slide that is a single frame early or late.
    EXPECT_NEAR(skip.anchoredPosition().x, 75, 0.5f);
    Step(15);
    EXPECT_EQ(skip.anchoredPosition(), Vec2(-150, 200));
    EXPECT_NEAR(skip.screenRect().center().x, 540 - 75, 1e-3f) << "the element moved on screen";

    tween::AnchorPosY(skip, 0, 1.0f);
    Step(5);
    // Kill returns how many tweens it ended: the finished slide no longer counts, only the one
    // still running.
    EXPECT_EQ(tween::Tweens::Of(scene).Kill(&skip), 1) << "the tween targets its element";
    scene.DestroyImmediate(skip.gameObject());
    Step(5);  // nothing left to touch
}

TEST_F(UiTweenTest, SliderValuesColoursAndFills) {
    RectTransform& bar = Box("bar", {400, 40});
    Slider& slider = bar.gameObject().AddComponent<Slider>();
    int notices = 0;
    slider.onValueChanged.Subscribe([&](float) { ++notices; });
    tween::Value(slider, 0.8f, 0.5f).SetEase(tween::Ease::Linear);
    Image& image = *bar.GetComponent<Image>();
    tween::Fade(image, 0, 0.5f);
    tween::FillAmount(image, 0.25f, 0.5f);
    Text& label = Box("label", {100, 40}).gameObject().AddComponent<Text>();
    tween::Fade(label, 0.5f, 0.5f);
    // One frame more than the 30 that make half a second, so rounding in the summed time cannot
    // leave a tween just short of its end.
    Step(31);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    EXPECT_GT(notices, 10) << "every step is a value change";
    EXPECT_EQ(image.alpha(), 0);
    EXPECT_FLOAT_EQ(image.fillAmount(), 0.25f);
    EXPECT_FLOAT_EQ(label.alpha(), 0.5f) << "a text fades through its one colour";
}

}  // namespace
}  // namespace engine::testing
