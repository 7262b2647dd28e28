#pragma once
// A scene with a main camera at the origin looking along +Z on a 1080 x 1920 portrait screen and
// the input service, stepped with a fixed frame delta (60 frames per second unless a test says).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

class PointerFixture : public ::testing::Test {
protected:
    PointerFixture() : input(scene.Service<engine::InputService>()) {
        engine::Time::Reset();
        scene.MakeActive();
        engine::Screen::Reset();
        input.SetScreenSize(1080, 1920);
        engine::GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
    }
    ~PointerFixture() override {
        engine::Time::Reset();
        engine::Screen::Reset();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(frameDelta);
    }

    // The screen pixel that shows the camera-local point (x, y) on the plane 20 units ahead.
    engine::Vec2 ScreenOf(float x, float y) const {
        const engine::Vec3 world = camera->transform().TransformPoint({x, y, 20});
        const engine::Vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    float frameDelta = 1.0f / 60.0f;
    engine::Scene scene;
    engine::InputService& input;
    engine::Camera* camera = nullptr;
};

inline void ExpectNear(engine::Vec3 got, engine::Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}
