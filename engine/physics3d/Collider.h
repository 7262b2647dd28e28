#pragma once
// Base of the 3D colliders. A collider belongs to the nearest Rigidbody at or above its object
// (its shape is part of that body, placed where the collider's object sits relative to it), or,
// with none, is a static collider of its own that follows the object. The object's scale applies.
//
// A trigger is not solid: it reports bodies entering it through TriggerEnterEvent instead of
// OnCollisionEnter. A trigger under a Rigidbody follows it from step to step.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Physics3DWorld;
class Rigidbody;
struct Collision;

class Collider : public Component {
public:
    Event<const Collision&> TriggerEnterEvent;

    Collider() = default;
    Collider(const Collider& o);
    ~Collider() override;

    void Reflect(FieldVisitor& v) override;
    void OnValidate() override { MarkDirty(); }

    // In the collider's own space, before its object's scale.
    Vec3 center() const { return center_; }
    void SetCenter(Vec3 center);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Coulomb coefficient, mixed with the other's as the geometric mean.
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Restitution 0..1; the larger of the two applies.
    float bounciness() const { return bounciness_; }
    void SetBounciness(float bounciness);

    // The body this collider is part of (or, for a trigger, rides with); null for a static one.
    Rigidbody* attachedRigidbody() const { return live_.attached; }
    // Order of creation among the scene's colliders; reports are handed out in it.
    uint32_t serial() const { return live_.serial; }

protected:
    // The shape centred on its own origin, the object's absolute scale applied; null when the
    // settings give nothing solid (a zero size).
    virtual std::unique_ptr<btCollisionShape> MakeShape(Vec3 scale) const = 0;
    // Volume of that shape, m³ (it weighs the centre of mass of a body of several colliders).
    virtual float Volume(Vec3 scale) const = 0;
    // The shape settings changed: rebuild now (or, inside a step, at the next sync).
    void MarkDirty();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics3DWorld;
    friend class Rigidbody;

    struct Placement {
        Vec3 position{0.0f};
        Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 scale{1.0f};
        bool operator==(const Placement&) const = default;
    };
    struct Live {
        // Out of line: the Bullet types are only complete in the .cpp.
        Live();
        Live(const Live&);
        ~Live();
        Live& operator=(const Live&) { return *this; }

        Physics3DWorld* world = nullptr;
        Rigidbody* attached = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        // A static collider's or a trigger's own object; null while part of a body.
        std::unique_ptr<btCollisionObject> object;
        bool dirty = false;
        mutable uint32_t serial = 0;  // given on first enable, or when first named in an ignored pair
        std::size_t index = 0;        // in the world's list
        Placement placement;
    };

    void Build();
    void Release();
    void SyncFromTransform();
    Placement CurrentPlacement(const Rigidbody* body) const;
    Rigidbody* FindBody() const;
    // Where the shape sits in the world (the object's placement, moved by the scaled centre).
    void WorldPose(Vec3& position, Quat& rotation) const;
    void PlaceOwnObject();

    Vec3 center_{0.0f};
    bool isTrigger_ = false;
    float friction_ = 0.6f;
    float bounciness_ = 0.0f;
    Live live_;
};

}  // namespace engine
