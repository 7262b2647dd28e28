#pragma once
// A scene stepped at the fixed physics rate (one 0.02 s step per frame), helpers that build
// bodies and colliders, and a component that writes down every collision report it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine::testing {

inline constexpr float kStep = 0.02f;

// "<own object> <- <other object>" for every OnCollisionEnter, in the order heard.
class HitLog final : public Component {
    JELLY_COMPONENT(HitLog)
public:
    HitLog() = default;
    HitLog(std::vector<std::string>* log) : log_(log) {}

    std::function<void(HitLog&, const Collision&)> onEnter;
    std::vector<Collision> heard;

    void OnCollisionEnter(const Collision& c) override {
        heard.push_back(c);
        if (log_) log_->push_back(name() + " <- " + (c.gameObject ? c.gameObject->name() : std::string("?")));
        if (onEnter) onEnter(*this, c);
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

class Physics3DTest : public ::testing::Test {
protected:
    Physics3DTest() {
        Time::Reset();
        scene.MakeActive();
    }
    ~Physics3DTest() override { Time::Reset(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Frame(kStep);
    }

    Physics3DWorld& world() { return scene.Service<Physics3DWorld>(); }

    GameObject& Object(const std::string& name, Vec3 at, Transform* parent = nullptr) {
        GameObject& o = scene.CreateGameObject(name, parent);
        o.transform().SetPosition(at);
        return o;
    }

    Rigidbody& Body(GameObject& o, float mass = 1.0f) {
        Rigidbody& rb = o.AddComponent<Rigidbody>();
        rb.SetMass(mass);
        return rb;
    }

    BoxCollider& Box(GameObject& o, Vec3 size) {
        BoxCollider& b = o.AddComponent<BoxCollider>();
        b.SetSize(size);
        return b;
    }

    SphereCollider& Sphere(GameObject& o, float radius) {
        SphereCollider& s = o.AddComponent<SphereCollider>();
        s.SetRadius(radius);
        return s;
    }

    // A static floor whose top face is at y = 0.
    GameObject& Floor() {
        GameObject& f = Object("floor", {0.0f, -0.5f, 0.0f});
        Box(f, {40.0f, 1.0f, 40.0f});
        return f;
    }

    GameObject& Ball(const std::string& name, Vec3 at, float radius = 0.25f) {
        GameObject& b = Object(name, at);
        Body(b);
        Sphere(b, radius);
        return b;
    }

    std::vector<std::string> log;  // outlives the scene
    Scene scene;
};

}  // namespace engine::testing
