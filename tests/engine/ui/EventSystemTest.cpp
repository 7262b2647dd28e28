#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

namespace engine::testing {
namespace {

class EventSystemTest : public UiTest {
protected:
    EventSystemTest() {
        // 300 x 120 units at half scale are 150 x 60 pixels, and 200 units down move the centre to
        // (270, 380).
        next = &Box("Next", {300, 120}, {0, -200});  // on screen: 195..345 x 350..410
        button = &next->gameObject().AddComponent<Button>();
        // This handler is subscribed before any a test adds, and the count it keeps is what the
        // tests compare.
        button->onClick.Subscribe([this] { ++clicks; });
    }
    // Plays a script with frames counted from now (1 is the next frame).
    void Play(const char* script) {
        auto parsed = InputScript::Parse(script, "test");
        // A script that does not parse fails the test and leaves this method before anything is
        // played.
        ASSERT_TRUE(parsed.ok()) << parsed.message();
        // The current frame count is passed as the start, so a test can play several scripts one
        // after another and number each from 1.
        input().PlayScript(std::move(*parsed), Time::FrameCount());
    }

    RectTransform* next = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

// The intended use: a scripted tap on a button raises its click on the release frame.
TEST_F(EventSystemTest, AScriptedTapClicksTheButtonOnRelease) {
    // After four frames the press and the small move have happened and the release is due on the
    // fifth. The pointer moves a little in between but stays on the button, which still makes a
    // click.
    Play("2 press 270 380\n3 move 280 384\n5 release 282 386\n");
    Step(4);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(events().pressedObject(kMousePointerId), &next->gameObject());
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());
    Step(3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, OnlyADownAndUpOnTheSameInteractableButtonIsAClick) {
    struct Case {
        const char* name;
        const char* script;
        int clicks;
    };
    // The button covers x 195 to 345 and y 350 to 410, so the first case goes from corner to
    // corner inside it and y 500 is well above it. Both ends have to be on the button: leaving it
    // before the release and coming onto it after the press both give none.
    const Case cases[] = {
        {"down and up on it", "2 press 200 355\n3 release 340 405", 1},
        {"down and up in one frame", "2 press 270 380\n2 release 270 380", 1},
        {"dragged off before release", "2 press 270 380\n3 move 270 500\n4 release 270 500", 0},
        {"dragged on from outside", "2 press 270 500\n3 move 270 380\n4 release 270 380", 0},
        {"two taps", "2 press 270 380\n3 release 270 380\n5 press 270 380\n6 release 270 380", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Play(c.script);
        // Eight frames go past the latest release in the table, at frame 6, so no case leaks into
        // the next.
        Step(8);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, WidgetsAboveOrSwitchedOffTakeNoClick) {
    auto tapNow = [&] {
        Play("1 press 270 380\n2 release 270 380");
        Step(3);
    };

    // A label on the button has no handler of its own: the button behind it takes the click.
    Box("label", {100, 40}, {0, 0}, next);
    tapNow();
    EXPECT_EQ(clicks, 1);

    // The count stays at 1 through the checks that follow, so each block has to be switched back
    // before the next one is tried; otherwise the earlier block would hide the later one.
    button->SetInteractable(false);
    tapNow();
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(true);

    CanvasGroup& group = next->gameObject().AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    tapNow();
    EXPECT_EQ(clicks, 1) << "a non-interactable group switches its widgets off";
    group.SetInteractable(true);

    // Covers the whole canvas and is made after the button, so it lies on top. It has no handler
    // and is not a child of the button, so the tap ends there.
    RectTransform& curtain = Box("curtain", {1080, 1920});
    tapNow();
    EXPECT_EQ(clicks, 1) << "a panel above blocks the button";
    curtain.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    tapNow();
    EXPECT_EQ(clicks, 2) << "unless it lets raycasts through";
}

TEST_F(EventSystemTest, TouchesClickToo) {
    // The ids are arbitrary numbers chosen by the device, and a press and its release are matched
    // by them.
    input().InjectTouchDown(77, {270, 380});
    Step();
    input().InjectTouchUp(77, {271, 381});
    Step();
    EXPECT_EQ(clicks, 1);

    // Down and up between two frames: reported over two frames, still one click.
    input().InjectTouchDown(78, {270, 380});
    input().InjectTouchUp(78, {270, 380});
    // Two steps are needed because the press shows in the first frame and the release in the
    // second.
    Step(2);
    EXPECT_EQ(clicks, 2);

    // A second finger on the button while the first rests elsewhere.
    input().InjectTouchDown(1, {50, 50});
    Step();
    input().InjectTouchDown(2, {270, 380});
    Step();
    input().InjectTouchUp(2, {270, 380});
    Step();
    EXPECT_EQ(clicks, 3);

    // Lost focus cancels a press: no click.
    input().InjectTouchDown(3, {270, 380});
    Step();
    // The finger is still down on the button here. The press has to be dropped completely, so that
    // the button does not stay in its pressed state either.
    input().InjectFocusLost();
    Step();
    EXPECT_EQ(clicks, 3);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(EventSystemTest, AClickHandlerMayDestroyItsOwnButton) {
    // Runs after the counting handler, while the click is still being raised. The second tap in
    // the script then lands where the button used to be and must count for nothing.
    button->onClick.Subscribe([this] { scene.Destroy(next->gameObject()); });
    Play("2 press 270 380\n3 release 270 380\n4 press 270 380\n5 release 270 380");
    Step(6);
    EXPECT_EQ(clicks, 1);
}

// A click is per-frame work: it comes after the frame's physics steps and before Update, so a
// button that swaps the level never has the new one meet the old in a step of that frame.
class FrameWitness final : public Behaviour {
    JELLY_COMPONENT(FrameWitness)
public:
    std::vector<std::string>* log = nullptr;

protected:
    void FixedUpdate() override { log->push_back("step"); }
    void Update() override { log->push_back("update"); }
};

TEST_F(EventSystemTest, AClickComesAfterTheFramesPhysicsStepsAndBeforeUpdate) {
    Time::SetFixedDeltaTime(1.0f / 60.0f);  // one step a frame
    std::vector<std::string> log;
    scene.CreateGameObject("Witness").AddComponent<FrameWitness>().log = &log;
    button->onClick.Subscribe([&] { log.push_back("click"); });
    Play("2 press 270 380\n3 release 270 380\n");
    Step(2);
    log.clear();
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"step", "click", "update"}));
}

TEST_F(EventSystemTest, OverUiAnswersForTheMouseAndForEachTouch) {
    // Spans y 810 to 960 on screen, so the later move to (270, 900) is over it.
    Box("hud backdrop", {1080, 300}, {0, 810}).GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_FALSE(Input::IsPointerOverUI()) << "a touch-only device has no mouse to be over anything";

    input().InjectPointerMove({270, 380});
    Step();
    EXPECT_TRUE(Input::IsPointerOverUI());
    input().InjectPointerMove({270, 900});  // over the backdrop, which is no raycast target
    Step();
    EXPECT_FALSE(Input::IsPointerOverUI());

    input().InjectTouchDown(5, {270, 380});
    input().InjectTouchDown(6, {100, 100});
    Step();
    // The argument is the position in the list of current touches and not the finger's id: 0 is
    // the touch with id 5 on the button, 1 is id 6 beside it.
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    EXPECT_FALSE(Input::IsPointerOverUI(1));
    EXPECT_FALSE(Input::IsPointerOverUI(2)) << "no such touch";
}

TEST_F(EventSystemTest, AButtonShrinksWhilePressedAndComesBack) {
    Play("2 press 270 380\n30 release 270 380");
    // In the frame of the press the scale has begun to drop, and ten more frames bring it to its
    // full pressed value. The last 30 steps pass the release at frame 30 and leave time to grow
    // back.
    Step(2);
    const float first = button->visualScale();
    EXPECT_LT(first, 1);
    Step(10);
    EXPECT_FLOAT_EQ(button->visualScale(), button->pressedScale());
    Step(30);
    EXPECT_FLOAT_EQ(button->visualScale(), 1);
}

TEST_F(EventSystemTest, ASliderFollowsThePressAndTheDrag) {
    RectTransform& track = Box("Slider", {400, 40}, {0, 300});  // screen x 170..370, y 620..640
    // Stretched over the whole track with no size of its own, so its right anchor alone decides
    // how far it reaches.
    RectTransform& fill = Element("Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, &track);
    Slider& slider = track.gameObject().AddComponent<Slider>();
    slider.SetFillRect(&fill);
    std::vector<float> changes;
    slider.onValueChanged.Subscribe([&](float v) { changes.push_back(v); });
    EXPECT_EQ(fill.anchorMax().x, 0) << "the fill ends at the value";

    // The track is 200 pixels wide from x 170: pressing at 220 gives 50 / 200 = 0.25 and dragging
    // to 320 gives 0.75, with a fill of 150 pixels. At 500 the value stops at 1.
    Play("2 press 220 630\n3 move 320 630\n4 move 500 630\n5 release 500 630");
    Step(2);
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    ExpectRectNear(fill.screenRect(), Rect(170, 620, 150, 20));
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 1) << "dragged past the end: clamped";
    Step();
    // Three changes for four events: the release happens at the position of the last move, so the
    // value stays the same and no further change is reported.
    EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1}));
}

}  // namespace
}  // namespace engine::testing
