/*
 * Checks how raw input becomes the state a game script reads. Events go in through the Inject
 * calls, a played InputScript or HandleSdlEvent; they are queued until Scene::Frame runs, and the
 * results are then read through the static Input face. So the usual order in a test is feed, Step,
 * expect, and a check made before the Step still sees the previous frame. The fixture owns a scene
 * whose InputService is set to a 540 x 960 screen with y counted from the bottom, and the expected
 * positions follow from that size. The last test runs without a scene.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Each test gets its own scene, and Time is reset on both sides of it because its counters are
// global: scripts name absolute frames, so a count left by an earlier test would shift them.
class InputTest : public ::testing::Test {
protected:
    InputTest() : input(scene.Service<InputService>()) {
        Time::Reset();
        input.SetScreenSize(540, 960);
    }
    ~InputTest() override { Time::Reset(); }

    // The fixed 1/60 s matters to the axis test, whose expected values are multiples of 3 / 60 =
    // 0.05 per frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
    }

    // Must stay declared before `input`: members are built in order of declaration, and the
    // reference is taken from the scene.
    Scene scene;
    InputService& input;
};

// Declared early for the quick-click test below. The default for `which` may stand only here, not
// again at the definition.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0);

// What a reader should see once one frame has run.
struct PointerFrame {
    bool down, held, up;
    Vec2 position;
};

// The intended use: a scripted drag read through the static face, frame by frame.
TEST_F(InputTest, ScriptedDragReportsPressHoldAndReleaseByFrame) {
    InputScript script;
    // A coordinate is a number and a flag that makes it a percentage of the screen. Script
    // positions already count from the bottom left, so y = 200 reads back as 200, with no flip as
    // for SDL events.
    script.Add(2, PointerAction::Press, {100, false}, {200, false});
    script.Add(4, PointerAction::Move, {150, false}, {50, true});  // 50 % of 960
    script.Add(6, PointerAction::Release, {160, false}, {480, false});
    input.PlayScript(std::move(script));

    const std::vector<PointerFrame> expected = {
        {false, false, false, {0, 0}},     // frame 1
        {true, true, false, {100, 200}},   // 2: press
        {false, true, false, {100, 200}},  // 3: held, still
        {false, true, false, {150, 480}},  // 4: moved
        {false, true, false, {150, 480}},  // 5
        {false, false, true, {160, 480}},  // 6: release
        {false, false, false, {160, 480}},
    };
    // Time was reset, so row i is read in frame i + 1. The row after the release shows that the up
    // edge lasts one frame while the position stays where it was.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Step();
        SCOPED_TRACE(::testing::Message() << "frame " << Time::FrameCount());
        EXPECT_EQ(Input::GetMouseButtonDown(0), expected[i].down);
        EXPECT_EQ(Input::GetMouseButton(0), expected[i].held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), expected[i].up);
        EXPECT_EQ(Vec2(Input::mousePosition()), expected[i].position);
    }
    // The script ends by itself once its last event has been played.
    EXPECT_FALSE(input.isScriptPlaying());
}

// A quick click or tap, whatever brings it: pressed and held in its frame, released in the next,
// so that a reader taking the first edge that holds (press, then held, then release) sees both.
TEST_F(InputTest, APressAndReleaseInOneFrameShowTheReleaseInTheNextFrame) {
    // `click` queues both the press and the release before any frame runs; all sources must then
    // give the same three frames.
    struct Case {
        const char* what;
        std::function<void()> click;
    };
    const Case cases[] = {
        {"mouse", [] { Input::InjectPointerDown({10, 10}), Input::InjectPointerUp({12, 10}); }},
        {"finger", [] { Input::InjectTouchDown(5, {10, 10}), Input::InjectTouchUp(5, {12, 10}); }},
        {"script", [this] {
             InputScript script;
             // Played without a start frame, a script counts in absolute frames, so the next Step
             // has to be worked out from the current count.
             script.Add(Time::FrameCount() + 1, PointerAction::Press, {10, false}, {10, false});
             script.Add(Time::FrameCount() + 1, PointerAction::Release, {12, false}, {10, false});
             input.PlayScript(std::move(script));
         }},
        {"SDL mouse", [this] {
             // SDL counts y from the top: 960 - 950 = 10, the same height as in the other cases.
             input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 950));
             input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 12, 950));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.click();
        Step();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButton(0));
        EXPECT_FALSE(Input::GetMouseButtonUp(0));
        Step();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_FALSE(Input::GetMouseButton(0));
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(12, 10)) << "released where the button came up";
        // A third frame with no edge left, so that the next case starts with the pointer up.
        Step();
        EXPECT_FALSE(Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
    }
    // Down, up and down again in one frame: the pointer simply stays down.
    Input::InjectPointerDown({10, 10});
    Input::InjectPointerUp({10, 10});
    Input::InjectPointerDown({10, 10});
    // Two frames, since a release held back from the first would only show in the second.
    Step(2);
    EXPECT_TRUE(Input::GetMouseButton(0));
    Input::InjectPointerUp({10, 10});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, InjectedEventsWaitForTheNextFrame) {
    Step();
    Input::InjectPointerDown({1, 1});
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the state of a frame never changes under its readers";
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
}

// x and y are in window points from the top left, as SDL reports them. Pass SDL_TOUCH_MOUSEID as
// `which` for a mouse event that SDL derived from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// x and y run from 0 to 1 across the window, with y going down.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST_F(InputTest, SdlPositionsAreFlippedToTheBottomLeftAndScaledForHighDpi) {
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
    Step();
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(10, 960)) << "the top row of the window is y = height";

    // From here on window points count double: the motion to (10, 900) lands at x = 10 * 2 = 20
    // and y = 1920 - 900 * 2 = 120.
    input.SetScreenSize(1080, 1920, 2);  // a 540 x 960 point window on a 2x display
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 10;
    move.motion.y = 900;
    input.HandleSdlEvent(move);
    Step();
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(20, 120));

    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 10, 900));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Touch positions come normalised to the window.
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.75f));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // 0.25 * 1080 = 270 across and (1 - 0.75) * 1920 = 480 up. Being fractions of the window,
    // touches need no display scale.
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(270, 480));
}

TEST_F(InputTest, MouseEventsSdlMakesUpFromTouchesAreNotCountedTwice) {
    input.HandleSdlEvent(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The service's own mouseButton() tells the mouse apart from the finger, while
    // Input::GetMouseButton answers for either.
    EXPECT_FALSE(input.mouseButton(0).held) << "the finger drives the pointer, not a made-up mouse";
    input.HandleSdlEvent(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    input.HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 270, 480, SDL_TOUCH_MOUSEID));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, TheFirstTouchDrivesThePrimaryPointer) {
    Input::InjectTouchDown(100, {10, 20});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(10, 20));

    // The second finger goes down and moves within one frame; neither event may give a new press
    // edge or shift the pointer that finger 100 holds.
    Input::InjectTouchDown(200, {300, 400});
    Input::InjectTouchMove(200, {310, 400});
    Step();
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(10, 20)) << "a second finger does not move the pointer";

    Input::InjectTouchMove(100, {15, 25});
    Step();
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(15, 25));

    Input::InjectTouchUp(100, {16, 25});
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0)) << "lifting the first finger releases the pointer";
    // A lifted touch is still listed in the frame that reports it Ended, so the count drops only
    // one frame later.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the second finger does not take over mid-gesture";
}

TEST_F(InputTest, TouchPhasesIdsAndDeltas) {
    Input::InjectTouchDown(7, {100, 100});
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // The platform's id 7 is mapped to a small id counted from 0; the next finger, 9, gets 1.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::InjectTouchMove(7, {104, 100});
    Input::InjectTouchMove(7, {110, 103});
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // The delta covers the whole frame: from (100, 100) to (110, 103) it is (10, 3), not the (6,
    // 3) of the last move alone.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(10, 3));

    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0, 0));

    // A second finger tapping within one frame is seen begun, then ended the next frame.
    Input::InjectTouchDown(9, {50, 50});
    Input::InjectTouchUp(9, {50, 52});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Step();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(50, 52));
    Step();
    EXPECT_EQ(Input::touchCount(), 1);

    // Finger 7 still holds id 0, so the lowest free id is the 1 that finger 9 gave up.
    Input::InjectTouchDown(11, {1, 1});
    Step();
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1) << "finger ids are reused once free";
}

TEST_F(InputTest, KeysReportEdgesAndFocusLossReleasesEverything) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_SPACE;
    input.HandleSdlEvent(key);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    key.key.repeat = 1;  // auto-repeat is not a new press
    input.HandleSdlEvent(key);
    // A finger and the mouse join the held key, and the Step below lets their presses be seen
    // first, so that one focus loss has three kinds of input to let go.
    Input::InjectTouchDown(3, {5, 5});
    Input::InjectPointerDown({5, 5});
    Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    input.HandleSdlEvent(focus);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled rather than Ended, so a reader can tell an interrupted touch from a lifted finger.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, ThePointerLeavingTheWindowReleasesTheMouseButNotAFinger) {
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;

    Input::InjectPointerDown({100, 100});
    // The press has been seen before the pointer leaves, so its release shows in the very next
    // frame instead of being held back as in a quick click.
    Step(2);
    input.HandleSdlEvent(leave);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(input.mouseButton(0).held);

    Input::InjectTouchDown(1, {100, 100});
    Step();
    input.HandleSdlEvent(leave);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "a finger on the screen is still down";
}

// Whatever comes in, the pointer stays a finite point on the screen (540 x 960 here): a huge or
// not-a-number coordinate never reaches what turns the board.
TEST_F(InputTest, PointerPositionsAreKeptFiniteAndOnTheScreen) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    struct Case {
        Vec2 in;
        Vec2 out;  // from a pointer last at (100, 200)
    };
    // Each axis is handled alone. Too large or infinite values go to the nearest edge, and both
    // edges count as on the screen: (-0.5, 961) gives (0, 960). A NaN keeps the last value of its
    // own axis, so (NaN, 50) gives (100, 50) and (-inf, NaN) gives (0, 200).
    const Case cases[] = {
        {{3e38f, 3e38f}, {540, 960}}, {{-3e38f, -1e30f}, {0, 0}}, {{big, -big}, {540, 0}},
        {{inf, -inf}, {540, 0}},      {{nan, 50}, {100, 50}},     {{nan, nan}, {100, 200}},
        {{-inf, nan}, {0, 200}},      {{-0.5f, 961}, {0, 960}},   {{270, 480}, {270, 480}},
    };
    using Feed = void (*)(Vec2);
    const std::pair<const char*, Feed> feeds[] = {
        {"press", [](Vec2 p) { Input::InjectPointerDown(p); }},
        {"move", [](Vec2 p) { Input::InjectPointerMove(p); }},
        {"release", [](Vec2 p) { Input::InjectPointerUp(p); }},
        {"touch", [](Vec2 p) { Input::InjectTouchDown(4, p); }},
    };
    for (const auto& [name, feed] : feeds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << name << " at (" << c.in.x << ", " << c.in.y << ")");
            // Brings the pointer to (100, 200) and lets it go again, since the NaN cases fall back
            // on the last position.
            Input::InjectPointerDown({100, 200});
            Step();
            Input::InjectPointerUp({100, 200});
            Step();
            // A release needs a press to end. Both land in one frame, so the up edge comes a frame
            // later, yet the position checked after a single Step is already that of the release.
            if (std::string_view(name) == "release") Input::InjectPointerDown({100, 200});
            feed(c.in);
            Step();
            EXPECT_EQ(Vec2(Input::mousePosition()), c.out);
            if (std::string_view(name) == "touch") {
                ASSERT_EQ(Input::touchCount(), 1);
                // A new touch has no earlier position of its own; for a NaN it takes over the
                // pointer's.
                EXPECT_EQ(Input::GetTouch(0).position, c.out);
                Input::InjectTouchUp(4, c.in);
            }
            Input::InjectPointerUp({100, 200});
            // The first frame still lists the lifted touch as ended and the second drops it; with
            // one frame fewer the next touch case would not start from an empty list.
            Step(2);
        }
    }
    // A script's pixels are finite numbers but may be anything: 3e38 plays at the screen's edge.
    StatusOr<InputScript> script =
        InputScript::Parse("1 press 3e38 -3e38\n2 move -1e30 2e38\n", "huge.txt");
    ASSERT_TRUE(script) << script.message();
    // The second argument is the frame the script counts from, so its frame 1 is the next Step
    // however many frames the loops above have run.
    input.PlayScript(std::move(script.value()), Time::FrameCount());
    Step();
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(540, 0));
    Step();
    EXPECT_EQ(Vec2(Input::mousePosition()), Vec2(0, 960));
}

TEST_F(InputTest, AxesFollowArrowsAndWasdSmoothedAtThreeUnitsPerSecond) {
    Input::InjectKeyDown(KeyCode::D);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.05f, 1e-5f);  // 3 / s over 1/60 s
    // Nine more frames make ten: 10 * 0.05 = 0.5.
    Step(9);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-4f);
    // Forty frames in all would come to 2.0 without the limit at 1.
    Step(30);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1) << "never past full deflection";

    // Reversing jumps through zero, then climbs the other way.
    Input::InjectKeyUp(KeyCode::D);
    Input::InjectKeyDown(KeyCode::LeftArrow);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);
    // One frame takes the value from 1 to -0.05: it is dropped to zero first, and then a single
    // step is taken. Gliding down would have left it at 0.95.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.05f, 1e-5f);

    // Released: back toward zero at the same rate.
    Step(9);
    Input::InjectKeyUp(KeyCode::LeftArrow);
    Step(4);
    // Ten frames of LeftArrow reached -0.5, and four frames of return give back 4 * 0.05 = 0.2.
    // The raw value below is zero at once.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-4f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);

    // Both directions at once cancel out.
    Input::InjectKeyDown(KeyCode::W);
    Input::InjectKeyDown(KeyCode::DownArrow);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
    // Letting go of one direction leaves the other in force without a new press of W.
    Input::InjectKeyUp(KeyCode::DownArrow);
    Step();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsReportedOnce) {
    // Must exist before the reads, so that it collects what they log. Both reads name the same
    // axis, and the second adds no line although it goes through the other function.
    log::Capture capture;
    EXPECT_EQ(Input::GetAxis("Jump"), 0);
    EXPECT_EQ(Input::GetAxisRaw("Jump"), 0);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("\"Jump\""));
}

// Claims to be under a single pointer id at a time, at first the mouse.
class FakeUi : public IPointerOverUI {
public:
    bool IsPointerOverUI(int pointerId) const override { return pointerId == over; }
    int over = kMousePointerId;
};

TEST_F(InputTest, OverUiQuestionsGoToTheRegisteredUi) {
    EXPECT_FALSE(Input::IsPointerOverUI()) << "no UI, nothing is over it";
    FakeUi ui;
    input.SetPointerOverUI(&ui);
    // Asked without an id, the question is about the mouse pointer; id 0 is the first finger and
    // gets its own answer.
    EXPECT_TRUE(Input::IsPointerOverUI());
    EXPECT_FALSE(Input::IsPointerOverUI(0));
    ui.over = 0;
    EXPECT_TRUE(Input::IsPointerOverUI(0));
    // The service refers to `ui` itself, as the change of `over` shows, so it is taken out before
    // the local object ends. With no UI the answer is false again.
    input.SetPointerOverUI(nullptr);
    EXPECT_FALSE(Input::IsPointerOverUI(0));
}

// A plain TEST, because the fixture would create a scene. The assertion makes sure that no scene
// is active, without which the reads below would prove nothing.
TEST(InputWithoutScene, ReadsAsNothingPressed) {
    ASSERT_EQ(Scene::Active(), nullptr);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
    Input::InjectPointerDown({1, 1});  // dropped, no crash
}

}  // namespace
}  // namespace engine
