#pragma once
// A scene stepped at the fixed physics rate (one 0.02 s step per frame), helpers that build
// bodies and colliders, and a component that writes down every collision report it hears.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine::testing {

inline constexpr float kStep = 0.02f;

// "<own object> <- <other object>" for every OnCollisionEnter2D, in the order heard.
class ContactLog final : public Component {
    JELLY_COMPONENT(ContactLog)
public:
    ContactLog() = default;
    ContactLog(std::vector<std::string>* log) : log_(log) {}

    std::function<void(ContactLog&, const Collision2D&)> onEnter;
    std::vector<Collision2D> heard;

    void OnCollisionEnter2D(const Collision2D& c) override {
        heard.push_back(c);
        if (log_) log_->push_back(name() + " <- " + (c.gameObject ? c.gameObject->name() : std::string("?")));
        if (onEnter) onEnter(*this, c);
    }

private:
    std::vector<std::string>* log_ = nullptr;
};

class Physics2DTest : public ::testing::Test {
protected:
    Physics2DTest() { Time::Reset(); }
    ~Physics2DTest() override { Time::Reset(); }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) scene.Frame(kStep);
    }

    Physics2DWorld& world() { return scene.Service<Physics2DWorld>(); }

    GameObject& Object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject& o = scene.CreateGameObject(name, parent);
        o.transform().SetPosition({at.x, at.y, 0.0f});
        return o;
    }

    Rigidbody2D& Body(GameObject& o, RigidbodyType2D type = RigidbodyType2D::Dynamic, float mass = 1.0f) {
        Rigidbody2D& rb = o.AddComponent<Rigidbody2D>();
        rb.SetBodyType(type);
        rb.SetMass(mass);
        return rb;
    }

    BoxCollider2D& Box(GameObject& o, Vec2 size) {
        BoxCollider2D& b = o.AddComponent<BoxCollider2D>();
        b.SetSize(size);
        return b;
    }

    CircleCollider2D& Circle(GameObject& o, float radius) {
        CircleCollider2D& c = o.AddComponent<CircleCollider2D>();
        c.SetRadius(radius);
        return c;
    }

    // A static floor whose top face is at y = 0.
    GameObject& Floor(float width = 20.0f) {
        GameObject& f = Object("floor", {0.0f, -0.5f});
        Box(f, {width, 1.0f});
        return f;
    }

    // A ball of radius 0.25 falling from `height` (its centre).
    GameObject& Ball(const std::string& name, Vec2 at) {
        GameObject& b = Object(name, at);
        Body(b);
        Circle(b, 0.25f);
        return b;
    }

    std::vector<std::string> log;  // outlives the scene
    Scene scene;
};

}  // namespace engine::testing
