// The real main scene in a person's hands, in-process and through the input script a tester
// would write: a quarter-turn drag around the board turns the board with the finger whatever the
// rate the pointer updates at (slower or faster than the frames), and a quick click, pressed and
// released inside one frame, leaves the board still wherever it lands. The tutorial shows until
// the first drag that turns the board, and the win popup says how the level was won.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "GameScene.h"
#include "app/AutoPlayer.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/RotationHandler.h"
#include "kit/ui/UIController.h"

namespace e2e {
namespace {

using engine::Time;
using engine::Vec2;

constexpr const char* kMainScene = "../../../assets/scenes/main.json";
constexpr float kFrameRate = 60;

class HandPlay : public GameScene {
protected:
    void LoadMain(int level = 0) {
        scene.reset();
        Time::Reset();
        started.clear();
        won.clear();
        lost.clear();
        Load(level, kMainScene);
        StepTo(40);  // past the frames in which a press cannot start play yet
        handler = scene->FindObjectOfType<RotationHandler>();
        ASSERT_NE(handler, nullptr);
    }
    float Angle() const { return handler->RotationTarget()->rotation(); }
    Vec2 BoardOnScreen() const {
        const engine::Vec3 s =
            engine::Camera::Main()->WorldToScreenPoint(handler->RotationTarget()->transform().position());
        return {s.x, s.y};
    }

    // A drag a quarter turn round the board, `seconds` long, with the pointer updated `rate` times
    // a second; the steps of each frame are those whose time falls in it, several to a frame when
    // the pointer is faster than the frames. Returns the script's text.
    std::string QuarterTurn(float rate, float direction, float seconds = 0.75f) const {
        const Vec2 c = BoardOnScreen();
        const float radius = 0.32f * input->screenSize().x;
        const int first = Time::FrameCount() + 1;
        auto at = [&](float t) {
            const float a = (90.0f + direction * 90.0f * t / seconds) * engine::kDeg2Rad;
            return c + radius * Vec2(std::cos(a), std::sin(a));
        };
        auto line = [&](float t, const char* action) {
            const Vec2 p = at(std::min(t, seconds));
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "%d %s %.2f %.2f\n", first + int(t * kFrameRate), action, p.x, p.y);
            return std::string(buffer);
        };
        std::string script = line(0, "press");
        const int updates = int(std::round(rate * seconds));
        for (int i = 1; i <= updates; ++i) script += line(float(i) / rate, "move");
        script += line(std::max(seconds, float(updates) / rate) + 1.0f / kFrameRate, "release");
        return script;
    }

    void Play(const std::string& text) {
        engine::StatusOr<engine::InputScript> script = engine::InputScript::Parse(text, "drag");
        ASSERT_TRUE(script) << script.message();
        input->PlayScript(std::move(script.value()));
    }

    // Steps `frames` frames; the largest turn of one frame against `direction` (0 or more).
    float StepAgainst(int frames, float direction) {
        float against = 0;
        for (int i = 0; i < frames; ++i) {
            const float before = Angle();
            Step();
            against = std::max(against, -direction * (Angle() - before));
        }
        return against;
    }

    void QuickClick(Vec2 at) {
        input->InjectPointerDown(at);
        input->InjectPointerUp(at);
        Step();
    }
    Vec2 ButtonCentre(GameScreenButtonAction action) const {
        std::vector<GameScreenButton*> buttons;
        scene->FindObjectsOfType(buttons);
        for (GameScreenButton* b : buttons)
            if (b->action() == action) return b->GetComponent<engine::RectTransform>()->screenRect().center();
        ADD_FAILURE() << "no button for that action";
        return {0, 0};
    }

    // The line under the praise of the level-up popup.
    std::string WinSubtitle() const {
        std::string found;
        scene->ForEachInHierarchy(
            [&](engine::GameObject& o) {
                const engine::Transform* panel = o.transform().parent();
                while (panel && panel->gameObject().name() != "Level up") panel = panel->parent();
                if (panel && o.name() == "Message") found = o.GetComponent<engine::Text>()->text();
                return true;
            },
            true);
        return found;
    }

    RotationHandler* handler = nullptr;
};

TEST_F(HandPlay, AQuarterTurnDragTurnsTheBoardWithTheFingerAtEveryPointerRate) {
    for (const float rate : {10.0f, 17.0f, 30.0f, 60.0f, 125.0f, 250.0f}) {
        for (const float direction : {-1.0f, 1.0f}) {  // clockwise (the angle falls), anticlockwise
            const char* way = direction < 0 ? "clockwise" : "anticlockwise";
            SCOPED_TRACE(::testing::Message() << rate << " updates a second, " << way);
            LoadMain();
            Play(QuarterTurn(rate, direction));
            const float start = Angle();
            const float against = StepAgainst(120, direction);
            const float turned = direction * (Angle() - start);
            std::printf("pointer at %3.0f/s, %-13s: board turned %5.1f degrees\n", rate, way, turned);
            EXPECT_GE(turned, 70.0f);
            EXPECT_LE(against, 0.01f) << "the board turned against the finger";
            EXPECT_TRUE(started.size() == 1 && won.empty() && lost.empty()) << "the drag decided the level";
        }
    }
}

TEST_F(HandPlay, AQuickClickOnTheSkyTheBoardOrNextLeavesTheBoardStill) {
    LoadMain();
    // A brisk drag first, so that the board has a last movement a lost release would replay.
    Play(QuarterTurn(60, -1, 0.4f));
    Step(60);
    const Vec2 sky = {0.5f * input->screenSize().x, 0.9f * input->screenSize().y};
    struct Case {
        const char* where;
        Vec2 at;
    };
    for (const Case& c : {Case{"sky", sky}, Case{"board", BoardOnScreen()}}) {
        SCOPED_TRACE(c.where);
        ASSERT_EQ(engine::EventSystem::current()->Raycast(c.at), nullptr) << "the spot is under the UI";
        const float before = Angle();
        QuickClick(c.at);
        Step(3 * 60);
        EXPECT_NEAR(Angle(), before, 0.01f);
        EXPECT_FALSE(handler->isRotating()) << "the click's drag ended";
    }

    UIController::Instance()->OnSkipBtnClick();  // the level is won; its popup comes 2 s later
    ASSERT_TRUE(StepUntil([&] { return PanelActive("Level up"); }, 4 * 60));
    Step(30);
    QuickClick(ButtonCentre(GameScreenButtonAction::NextLevel));
    Step();
    ASSERT_EQ(started.size(), 2u) << "Next loaded the next level";
    const float before = Angle();
    Step(3 * 60);
    EXPECT_NEAR(Angle(), before, 0.01f) << "the next level won by itself";
    EXPECT_EQ(won.size(), 1u);
}

// However wild the numbers a window, a script or a caller hands in, the board turns by finite
// angles and the jellies stay finite points.
TEST_F(HandPlay, HugeAndNotANumberPointersNeverReachTheBoardAsNotANumber) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float big = std::numeric_limits<float>::max();
    const Vec2 wild[] = {{3e38f, 3e38f}, {-3e38f, 1}, {big, -big}, {inf, 10}, {-inf, -inf}, {nan, nan}, {nan, 400}};
    LoadMain();
    const Vec2 c = BoardOnScreen();
    for (const Vec2 w : wild) {
        SCOPED_TRACE(::testing::Message() << "(" << w.x << ", " << w.y << ")");
        input->InjectPointerDown(c + Vec2(0, 150));
        Step();
        input->InjectPointerMove(w);
        Step();
        input->InjectPointerMove(c + Vec2(150, 0));
        Step();
        input->InjectPointerMove(w);
        Step(5);
        input->InjectPointerUp(w);
        Step(30);
        EXPECT_TRUE(std::isfinite(Angle()));
        for (const auto& jelly : Population()->Jellies()) {
            const engine::Vec3 p = jelly->transform().position();
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
        }
    }
    // Through a script, as --input-script plays it.
    const int f = Time::FrameCount() + 1;
    char script[160];
    std::snprintf(script, sizeof script, "%d press 50%% 60%%\n%d move 3e38 3e38\n%d move -3e38 3e38\n%d release 3e38 -3e38\n",
                  f, f + 1, f + 3, f + 9);
    Play(script);
    for (int i = 0; i < 40; ++i) {
        Step();
        ASSERT_TRUE(std::isfinite(Angle()));
    }
    EXPECT_TRUE(std::isfinite(Angle()));
}

// Until a drag has turned the board, every launch shows the tutorial; a press that turns nothing
// hides it for that run only. A player who is past the first level never sees it again.
TEST_F(HandPlay, TheTutorialShowsUntilTheFirstDragThatTurnsTheBoard) {
    LoadMain();
    EXPECT_TRUE(PanelActive("Tutorial"));
    QuickClick(BoardOnScreen());
    Step();
    EXPECT_FALSE(PanelActive("Tutorial")) << "the first press hides it";
    EXPECT_EQ(store.GetInt(GameManager::TutorialDoneKey, 0), 0) << "but nothing was learned";

    LoadMain();
    EXPECT_TRUE(PanelActive("Tutorial")) << "so the next launch shows it again";
    Play(QuarterTurn(30, -1));
    Step(60);
    EXPECT_EQ(store.GetInt(GameManager::TutorialDoneKey, 0), 1);

    LoadMain();
    EXPECT_FALSE(PanelActive("Tutorial")) << "a turned board is a learned drag";
    store.DeleteKey(GameManager::TutorialDoneKey);
    LoadMain(3);
    EXPECT_FALSE(PanelActive("Tutorial")) << "past the first level";
}

TEST_F(HandPlay, TheWinPopupSaysEveryJellyPoppedOnlyWhenTheyDid) {
    LoadMain();
    scene->Service<AutoPlayer>();
    ASSERT_TRUE(StepUntil([&] { return PanelActive("Level up"); }, 60 * 60));
    EXPECT_EQ(WinSubtitle(), GameManager::AllPoppedSubtitle);

    LoadMain();
    QuickClick(BoardOnScreen());  // play starts
    UIController::Instance()->OnSkipBtnClick();
    ASSERT_TRUE(StepUntil([&] { return PanelActive("Level up"); }, 4 * 60));
    EXPECT_EQ(won.size(), 1u);
    EXPECT_EQ(WinSubtitle(), GameManager::SkippedSubtitle) << "jellies are left on the board";
}

}  // namespace
}  // namespace e2e
