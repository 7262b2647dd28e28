// The off-screen radar on a 1000 x 1000 screen: no arrow while the target is in view, otherwise
// an arrow on the rectangle 5 % in from the edges, on the line from the player toward the target.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "KitUiFixture.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "kit/ui/RadarManager.h"

namespace kit::testing {
namespace {

class RadarScene : public KitUiTest {
protected:
    void MakeCamera() {
        engine::GameObject& cam = scene.CreateGameObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);  // the view spans -5..5 in x and y
    }
    // The camera before the radar, or after it (as a file may list them).
    void Make(bool cameraFirst) {
        SetScreen(1000, 1000);
        Step();  // the canvas lays itself out for the new screen
        if (cameraFirst) MakeCamera();

        player = &scene.CreateGameObject("Player").transform();
        target = &scene.CreateGameObject("Target").transform();
        arrow = &Box("Arrow", {80, 80});
        arrowImage = arrow->GetComponent<engine::Image>();
        fill = Box("Fill", {60, 60}, {0, 0}, &arrow->transform()).GetComponent<engine::Image>();
        tutorialBar = &Panel("TutorialBar", false);

        engine::GameObject& o = Sleeping("Radar");
        radar = &o.AddComponent<RadarManager>();
        SetField(*radar, "_target", target);
        SetField(*radar, "_player", player);
        SetField(*radar, "_images", std::vector<engine::Object*>{arrowImage, fill});
        SetField(*radar, "_progressBarObject", tutorialBar);
        SetField(*radar, "_radarParent", arrow);
        SetField(*radar, "_progress", fill);
        Wake(o);
        if (!cameraFirst) MakeCamera();
    }
    bool Shown() const { return arrowImage->enabled() && fill->enabled(); }
    float ArrowTurn() const { return engine::ToEuler(arrow->transform().rotation()).z; }

    // A target placed in the world, and where the arrow must then sit on screen, turned how far.
    struct ArrowCase {
        engine::Vec3 target;
        engine::Vec2 at;
        float turn;
    };
    void ExpectArrow(const ArrowCase& c) {
        target->SetPosition(c.target);
        Step();
        ASSERT_TRUE(Shown()) << c.target.x << ", " << c.target.y;
        const engine::Vec3 at = arrow->transform().position();
        EXPECT_NEAR(at.x, c.at.x, 0.05f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(at.y, c.at.y, 0.05f) << c.target.x << ", " << c.target.y;
        EXPECT_NEAR(ArrowTurn(), c.turn, 0.01f) << c.target.x << ", " << c.target.y;
    }

    engine::Camera* camera = nullptr;
    engine::Transform* player = nullptr;
    engine::Transform* target = nullptr;
    engine::RectTransform* arrow = nullptr;
    engine::Image* arrowImage = nullptr;
    engine::Image* fill = nullptr;
    engine::GameObject* tutorialBar = nullptr;
    RadarManager* radar = nullptr;
};

class RadarTest : public RadarScene {
protected:
    RadarTest() { Make(true); }
};

class RadarCameraLastTest : public RadarScene {
protected:
    RadarCameraLastTest() { Make(false); }
};

TEST_F(RadarCameraLastTest, FindsTheCameraThatCameAfterIt) {
    target->SetPosition({40, 0, 0});
    Step();
    ASSERT_TRUE(Shown());
    EXPECT_LT(glm::length(arrow->transform().position() - engine::Vec3(950, 500, 0)), 0.5f);
}

TEST_F(RadarTest, TheRectangleIsFivePercentInFromEachEdge) {
    // 5 % of 1000 is 50 pixels on each side, so the rectangle runs from 50 to 950: centre 500,
    // size 900.
    EXPECT_EQ(radar->screenBounds().center, engine::Vec3(500, 500, 0));
    EXPECT_EQ(radar->screenBounds().size, engine::Vec3(900, 900, 0.9f));
    EXPECT_FALSE(Shown()) << "hidden from creation";
}

TEST_F(RadarTest, TheArrowSitsOnTheBorderTowardTheTarget) {
    const ArrowCase cases[] = {
        {{40, 0, 0}, {950, 500}, 0},     // straight right
        {{0, 40, 0}, {500, 950}, 90},    // straight above
        {{-40, 40, 0}, {50, 950}, 135},  // upper left at 45 degrees
        {{0, -40, 0}, {500, 50}, 270},   // below
        {{-40, 0, 0}, {50, 500}, 180},   // left
    };
    for (const ArrowCase& c : cases) {
        ExpectArrow(c);
        EXPECT_NEAR(engine::ToEuler(fill->transform().rotation()).z, 180, 0.01f)
            << "whatever the arrow's turn";
    }
}

// The line starts at the player's own screen point, wherever it is: from (700, 600) here.
TEST_F(RadarTest, TheArrowLeavesFromAPlayerAwayFromTheScreenCentre) {
    player->SetPosition({2, 1, 0});
    const ArrowCase cases[] = {
        {{40, 1, 0}, {950, 600}, 0},     // straight right
        {{2, 40, 0}, {700, 950}, 90},    // straight above
        {{-40, 1, 0}, {50, 600}, 180},   // straight left
        {{42, 41, 0}, {950, 850}, 45},   // up and right at 45 degrees: the right edge comes first
        {{2, -40, 0}, {700, 50}, 270},   // straight below
    };
    for (const ArrowCase& c : cases) ExpectArrow(c);
}

TEST_F(RadarTest, NoArrowWhileTheTargetIsInViewBordersIncluded) {
    // x = 5 projects to pixel 1000, exactly on the edge, and still counts as in view. 5.01
    // projects to 1001 and brings the arrow up.
    for (engine::Vec3 at :
         {engine::Vec3(0, 0, 0), engine::Vec3(3, -4, 0), engine::Vec3(5, 0, 0), engine::Vec3(-5, 5, 0)}) {
        target->SetPosition(at);
        Step();
        EXPECT_FALSE(Shown()) << at.x << ", " << at.y;
    }
    target->SetPosition({5.01f, 0, 0});
    Step();
    EXPECT_TRUE(Shown()) << "just past the border";
}

TEST_F(RadarTest, TheFillRefillsEveryTwoSeconds) {
    target->SetPosition({40, 0, 0});
    engine::Time::Reset();  // game time from 0, in steps a float holds exactly
    scene.Frame(0.25f);
    scene.Frame(0.25f);
    // Half a second of a two-second round is 0.25. Six more frames bring the time to 2.0, where
    // the amount wraps to 0 instead of reaching 1. Steps of 0.25 add up without rounding, so the
    // wrap falls exactly on the last frame.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    for (int i = 0; i < 6; ++i) scene.Frame(0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.0f);
}

TEST_F(RadarTest, ALostTargetHidesTheArrowAtOnce) {
    target->SetPosition({40, 0, 0});
    Step();
    ASSERT_TRUE(Shown());
    // The object is gone as soon as this returns, so the target pointer must not be used again in
    // this test. The radar has to notice the loss on its next frame.
    scene.DestroyImmediate(target->gameObject());
    Step();
    EXPECT_FALSE(Shown());
}

TEST_F(RadarTest, ATargetOnThePlayersOwnPointShowsNoArrow) {
    player->SetPosition({0, 0, 0});
    // An orthographic view ignores depth, so player and target both project to (500, 500) and
    // there is no direction to turn an arrow to.
    target->SetPosition({0, 0, 50});  // behind the player along the view: the same screen point
    camera->transform().SetPosition({0, 0, -10});
    Step();
    EXPECT_FALSE(Shown());
}

TEST_F(RadarTest, TheTutorialBarFollowsItsSwitch) {
    radar->SetProgressBarForTutorialEnabled(true);
    EXPECT_TRUE(tutorialBar->activeSelf());
    radar->SetProgressBarForTutorialEnabled(false);
    EXPECT_FALSE(tutorialBar->activeSelf());
}

}  // namespace
}  // namespace kit::testing
