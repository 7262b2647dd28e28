#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D at or above its object
// (its shapes ride on that body, placed where the collider's object sits relative to it), or,
// with none, to a static body of its own that follows the object. The object's scale applies.
//
// Shapes are built when the collider is enabled and rebuilt when its settings, its place under
// its body or its scale change (the next step or query picks that up).
#include <cstdint>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/physics2d/Box2DConvert.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace engine {

class Physics2DWorld;
class Rigidbody2D;
struct Collision2D;

class Collider2D : public Component {
public:
    // Raised on a trigger collider when another collider starts overlapping it, after the step
    // (the report names the other party, as OnCollisionEnter2D's do). Triggers give no
    // OnCollisionEnter2D.
    Event<const Collision2D&> TriggerEnterEvent;

    void Reflect(FieldVisitor& v) override;
    void OnValidate() override { MarkDirty(); }

    // In the collider's own space, before its object's scale.
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);
    // Coulomb coefficient; mixed with the other's as the geometric mean.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Restitution 0..1; the larger of the two applies.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);
    // A trigger is passed through and reports through TriggerEnterEvent.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);

    // The body the shapes ride on; null for a collider with a static body of its own or none yet.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    // The Box2D fixtures made for this collider (several for a concave polygon or an edge).
    const std::vector<b2Fixture*>& fixtures() const { return live_.fixtures; }
    // Order of creation among the scene's physics parties; reports are handed out in it.
    uint32_t serial() const { return live_.serial; }

protected:
    Collider2D() = default;

    // Maps the collider's own points (offset included) into its body's frame, scale applied.
    struct ShapeFrame {
        b2Transform transform;  // the collider's object in the body's frame
        Vec2 scale{1.0f, 1.0f};

        b2Vec2 Point(Vec2 local) const { return b2Mul(transform, physics2d::ToB2(local * scale)); }
        // A radius: the larger of the two scales, as a circle cannot stretch.
        float Radius(float r) const;
    };
    // Adds the collider's shapes through AddShape.
    virtual void BuildShapes(const ShapeFrame& frame) = 0;
    void AddShape(const b2Shape& shape);
    // The collider's shape settings changed: rebuild now (or, inside a step, at the next sync).
    void MarkDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    friend class Rigidbody2D;

    // Placement the shapes were built for: relative to the body's object (or in the world for a
    // collider with a body of its own), and the object's lossy scale.
    struct Placement {
        Vec3 position{0.0f, 0.0f, 0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f, 1.0f, 1.0f};
        bool operator==(const Placement&) const = default;
    };
    // Runtime state: never copied with the component.
    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }

        Physics2DWorld* world = nullptr;
        Rigidbody2D* attached = nullptr;
        b2Body* body = nullptr;
        bool ownBody = false;
        bool dirty = false;
        uint32_t serial = 0;
        std::size_t index = 0;  // in the world's collider list
        std::vector<b2Fixture*> fixtures;
        Placement placement;
    };

    void Build();
    // Destroys the fixtures, and the collider's own body if it has one.
    void Release();
    void SyncFromTransform();
    Placement CurrentPlacement(const Rigidbody2D* body) const;
    Rigidbody2D* FindBody() const;

    Vec2 offset_{0.0f, 0.0f};
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    bool isTrigger_ = false;
    Live live_;
};

}  // namespace engine
