// The developer components that run with the frame: manual tween stepping at a minimum interval,
// and the movement trail of DrawPath.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "FieldSetter.h"
#include "kit/utils/DrawPath.h"
#include "kit/utils/OrientedBoundingBoxBehavior.h"
#include "kit/utils/RaySphereIntersection.h"
#include "kit/utils/TweenManualUpdater.h"

namespace {

using engine::tween::Ease;
using engine::tween::UpdateType;

class TweenManualUpdaterTest : public ::testing::Test {
protected:
    TweenManualUpdaterTest() { engine::Time::Reset(); }
    ~TweenManualUpdaterTest() override { engine::Time::Reset(); }

    // A linear manual tween of `value` from 0 to 100 over 100 s: its value is the manual time.
    void StartManualTween(bool ignoreTimeScale = false) {
        engine::tween::Tweens::Of(scene)
            .To(&value, 100.0f, 100.0f)
            .SetEase(Ease::Linear)
            .SetUpdate(UpdateType::Manual, ignoreTimeScale)
            .OnUpdate([this] { ++steps; });
    }
    // The frames (1-based) after which the tween had moved.
    std::vector<int> RunFrames(int frames, float dt) {
        std::vector<int> stepped;
        for (int frame = 1; frame <= frames; ++frame) {
            const int before = steps;
            scene.Frame(dt);
            if (steps != before) stepped.push_back(frame);
        }
        return stepped;
    }

    engine::Scene scene;
    float value = 0;
    int steps = 0;
};

TEST_F(TweenManualUpdaterTest, AtSixtyFramesASecondStepsEveryFrameFromTheSecond) {
    scene.CreateGameObject("updater").AddComponent<TweenManualUpdater>();
    StartManualTween();
    EXPECT_EQ(RunFrames(5, 1.0f / 60), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_NEAR(value, 4.0f / 60, 1e-5f) << "each step hands over the frame before";
}

TEST_F(TweenManualUpdaterTest, AtOneHundredTwentyStepsEveryOtherFrameWithTwoFramesOfTime) {
    scene.CreateGameObject("updater").AddComponent<TweenManualUpdater>();
    StartManualTween();
    EXPECT_EQ(RunFrames(7, 1.0f / 120), (std::vector<int>{3, 5, 7}));
    EXPECT_NEAR(value, 3 * (2.0f / 120), 1e-5f);
}

TEST_F(TweenManualUpdaterTest, GathersScaledTimeAndHandsOverThisFramesUnscaledDelta) {
    scene.CreateGameObject("updater").AddComponent<TweenManualUpdater>();
    engine::Time::SetTimeScale(0.5f);
    StartManualTween(/*ignoreTimeScale=*/true);
    // Half speed at 60 frames a second: 1/120 s of scaled time a frame, a step every other frame;
    // an unscaled tween moves by that frame's 1/60 s only.
    EXPECT_EQ(RunFrames(5, 1.0f / 60), (std::vector<int>{3, 5}));
    EXPECT_NEAR(value, 2.0f / 60, 1e-5f);
}

TEST_F(TweenManualUpdaterTest, ManualTweensStandStillWithoutItAndOthersRunWithout) {
    StartManualTween();
    float normal = 0;
    engine::tween::Tweens::Of(scene).To(&normal, 1.0f, 1.0f).SetEase(Ease::Linear);
    RunFrames(3, 1.0f / 60);
    EXPECT_EQ(value, 0);
    EXPECT_NEAR(normal, 3.0f / 60, 1e-5f);
}

// A trail in a scene seen by an orthographic camera of size 5 from z = -10.
class DrawPathTest : public ::testing::Test {
protected:
    DrawPathTest() {
        engine::Time::Reset();
        engine::GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5);
        camera.SetBackgroundColor(engine::Color::kBlack);
        cam.transform().SetPosition({0, 0, -10});
        mover = &scene.CreateGameObject("mover");
        mover->transform().SetPosition({-4, 0, 0});
        path = &mover->AddComponent<DrawPath>();
    }
    ~DrawPathTest() override {
        if (renderer) {
            scene.Service<engine::RenderService>().SetRenderer(nullptr);
            SDL_DestroyRenderer(renderer);
        }
        if (surface) SDL_FreeSurface(surface);
        engine::Time::Reset();
        engine::Screen::Reset();
    }

    // SDL's software renderer on a plain surface, 100 x 100 pixels: 10 pixels per unit.
    void DrawOnSurface() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        scene.Service<engine::RenderService>().SetRenderer(renderer);
    }
    SDL_Color At(int x, int yFromBottom) const {
        const int row = surface->h - 1 - yFromBottom;
        const auto* p = static_cast<const Uint8*>(surface->pixels) + row * surface->pitch + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    engine::Scene scene;
    engine::GameObject* mover = nullptr;
    DrawPath* path = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(DrawPathTest, EachFrameAddsALineFromTheLastPositionThatLastsOneHundredSeconds) {
    scene.Frame(0.25f);
    EXPECT_EQ(path->lineCount(), 0) << "standing still draws nothing";
    for (int i = 1; i <= 8; ++i) {
        mover->transform().SetPosition({-4.0f + i, 0, 0});
        scene.Frame(0.25f);
    }
    EXPECT_EQ(path->lineCount(), 8);

    // Still for a while: the lines stay until they are 100 s old, the oldest going first.
    const float drawnAt = engine::Time::TimeSinceStart();  // the last line
    while (engine::Time::TimeSinceStart() < drawnAt + 98.5f) scene.Frame(0.25f);
    EXPECT_EQ(path->lineCount(), 6) << "those drawn up to 1.5 s before the last";
    while (engine::Time::TimeSinceStart() < drawnAt + 100.5f) scene.Frame(0.25f);
    EXPECT_EQ(path->lineCount(), 0);

    // Moving again starts a new trail from where it stands.
    mover->transform().SetPosition({0, 3, 0});
    scene.Frame(0.25f);
    EXPECT_EQ(path->lineCount(), 1);
}

TEST_F(DrawPathTest, DrawsTheTrailInItsColourOnScreen) {
    DrawOnSurface();
    const auto at = [&](int x, int yFromBottom) { return At(x, yFromBottom); };

    scene.Frame(1.0f / 60);
    mover->transform().SetPosition({0, 0, 0});  // along y = 0, from x = -4 to 0
    scene.Frame(1.0f / 60);
    path->SetColor(engine::Color::kGreen);
    mover->transform().SetPosition({0, 4, 0});  // then up x = 0 to y = 4
    scene.Frame(1.0f / 60);

    EXPECT_EQ(at(20, 50).r, 255) << "the first line, red";
    EXPECT_EQ(at(20, 50).g, 0);
    EXPECT_EQ(at(50, 70).g, 255) << "the second keeps the colour it was drawn in";
    EXPECT_EQ(at(50, 70).r, 0);
    EXPECT_EQ(at(20, 60).r, 0) << "thin: a unit away is background";
    EXPECT_EQ(at(80, 50).r, 0) << "nothing where the object never went";

}

// The visual aids draw with the trail's lines, and only while their object is shown.
TEST_F(DrawPathTest, TheVisualAidsDrawWithTheSameLinesWhileTheirObjectIsShown) {
    DrawOnSurface();
    const auto at = [&](int x, int yFromBottom) { return At(x, yFromBottom); };
    // The brightest of one channel within a pixel of (x, y): lines and dots land within a pixel.
    const auto near = [&](int x, int y, Uint8 SDL_Color::*channel) {
        Uint8 best = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) best = std::max(best, at(x + dx, y + dy).*channel);
        return best;
    };
    mover->SetActive(false);  // no trail in this picture

    // A 4 x 4 box about (-2.5, 2.5): its outline runs along x = -4.5 and x = -0.5, 10 pixels a unit.
    scene.BeginBuild();
    engine::GameObject& box = scene.CreateGameObject("box");
    auto& obb = box.AddComponent<OrientedBoundingBoxBehavior>();
    kit::testing::FieldSetter fields;
    fields.vectors = {{"_center", {-2.5f, 2.5f, 0}}, {"_size", {4, 4, 4}}};
    fields.bools = {{"_drawGizmos", true}};
    obb.Reflect(fields);
    obb.OnValidate();  // as a file's load ends
    scene.EndBuild(box);
    // A circle of radius 1 about (2.5, -2.5) with a ray from (0.5, -2.5) along +x: the far meeting
    // point sits at (3.5, -2.5).
    scene.BeginBuild();
    engine::GameObject& ray = scene.CreateGameObject("ray");
    auto& aid = ray.AddComponent<RaySphereIntersection>();
    aid._center = {2.5f, -2.5f, 0};
    aid._rayOrigin = {0.5f, -2.5f, 0};
    aid._rayDirection = {1, 0, 0};
    scene.EndBuild(ray);

    scene.Frame(1.0f / 60);
    EXPECT_GT(near(5, 75, &SDL_Color::b), 200) << "the box's left edge, blue";
    EXPECT_EQ(at(25, 75).b, 0) << "its inside stays clear";
    EXPECT_GT(near(65, 25, &SDL_Color::b), 200) << "the circle's left side, blue";
    EXPECT_GT(near(55, 25, &SDL_Color::r), 200) << "the ray's origin, a yellow dot";
    EXPECT_GT(near(85, 25, &SDL_Color::g), 200) << "the far meeting point, a green dot";

    box.SetActive(false);
    ray.SetActive(false);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(near(5, 75, &SDL_Color::b), 0) << "nothing of a hidden box";
    EXPECT_EQ(near(65, 25, &SDL_Color::b), 0) << "nothing of a hidden circle";

    box.SetActive(true);
    fields.bools = {{"_drawGizmos", false}};
    obb.Reflect(fields);
    scene.Frame(1.0f / 60);
    EXPECT_EQ(near(5, 75, &SDL_Color::b), 0) << "its flag off, the box draws nothing";

}

}  // namespace
