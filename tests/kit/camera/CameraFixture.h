/*
 * Holds a scene with one target transform, adds camera components on demand and advances the scene
 * frame by frame. Rig poses the object and fills the component's fields before it ends the build,
 * so a goal taken on creation already sees the pose, the fields and the target. Tests therefore
 * place the target before Rig when the creation goal matters, and move it afterwards to exercise
 * following.
 */
#pragma once
// A scene with a target object and a camera rig built as a scene file builds it (fields, then
// wake), stepped at a fixed 60 frames per second.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "tests/kit/input/SetFields.h"

class CameraFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    CameraFixture() {
        engine::Time::Reset();
        scene.MakeActive();
        target = &scene.CreateGameObject("Target").transform();
    }
    ~CameraFixture() override { engine::Time::Reset(); }

    template <class T>
    T& Rig(nlohmann::json fields, engine::Vec3 at = {0, 0, 0}, engine::Quat rotation = engine::kIdentity,
           kittest::Ids ids = {}) {
        scene.BeginBuild();
        engine::GameObject& obj = scene.CreateGameObject("Camera");
        obj.transform().SetPositionAndRotation(at, rotation);
        T& t = obj.AddComponent<T>();
        if (fields.is_null()) fields = nlohmann::json::object();
        // The fixture's target is bound unless the caller names _target or focus, so a test may
        // pass its own reference through ids.
        if (!fields.contains("_target") && !fields.contains("focus"))
            fields["_target"] = kittest::Ref("target");
        ids.emplace("target", target);
        kittest::SetFields(t, fields, ids);
        scene.EndBuild(obj);
        return t;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(kDt);
    }

    engine::Scene scene;
    engine::Transform* target = nullptr;
};

inline void ExpectNear(engine::Vec3 got, engine::Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

inline float Heading(engine::Quat q) {
    return engine::ToEuler(q).y;
}
