/*
 * Keeps a collider's Bullet shape in step with its settings and its transform. Enabling registers
 * it with the scene's world and builds; Build finds the body above and either hands the shape to
 * it or, for triggers and colliders without a body, puts a collision object of its own in the
 * world. Setters and SyncFromTransform compare against what was last built and rebuild, move or
 * leave it. Release undoes either form, and everything that exists only while built sits in live_.
 */
#include "engine/physics3d/Collider.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Scene.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/PhysicsTags.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

using physics3d::ToBt;

Collider::Live::Live() = default;
// Copies nothing on purpose: a copied collider takes over the settings but starts with no world,
// shape, object or serial, and gets its own when enabled.
Collider::Live::Live(const Live&) {}
Collider::Live::~Live() = default;

Collider::Collider(const Collider&) = default;
Collider::~Collider() = default;

void Collider::Reflect(FieldVisitor& v) {
    Field(v, "_center", center_);
    Field(v, "_isTrigger", isTrigger_);
    Field(v, "_friction", friction_);
    Field(v, "_bounciness", bounciness_);
}

void Collider::MarkDirty() {
    // The flag stays set when no build can happen now, for instance during a step, and
    // SyncFromTransform picks it up later. live_.world outlasts OnDisable, which is why the
    // enabled state is tested as well.
    live_.dirty = true;
    if (live_.world && live_.serial != 0 && isActiveAndEnabled() && !live_.world->stepping_) Build();
}

void Collider::SetCenter(Vec3 center) {
    center_ = center;
    MarkDirty();
}

void Collider::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    MarkDirty();
}

void Collider::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    // Only a collider with an object of its own has something to update here; inside a body just
    // the field changes.
    if (live_.object) live_.object->setFriction(btScalar(friction_));
}

void Collider::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    if (live_.object) live_.object->setRestitution(btScalar(bounciness_));
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Collider::OnEnable() {
    Physics3DWorld& world = scene().Service<Physics3DWorld>();
    live_.world = &world;
    // The serial survives disabling and enabling again, so the collider keeps its place in the
    // report order.
    if (live_.serial == 0) live_.serial = world.NextSerial();
    world.Register(*this);
    Build();
}

void Collider::OnDisable() {
    if (!live_.world) return;
    Release();
    live_.world->Unregister(*this);
}

// ---- building ------------------------------------------------------------------------------------

Rigidbody* Collider::FindBody() const {
    // The search starts at the collider's own object. A Rigidbody whose body() is null is passed
    // over and the walk goes on upward.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->body()) return rb;
    return nullptr;
}

void Collider::WorldPose(Vec3& position, Quat& rotation) const {
    const Transform& t = transform();
    rotation = t.rotation();
    // The centre is scaled with its sign, so a mirrored object mirrors the offset, while the shape
    // itself is built from the absolute scale.
    position = t.position() + rotation * (t.lossyScale() * center_);
}

Collider::Placement Collider::CurrentPlacement(const Rigidbody* body) const {
    const Transform& t = transform();
    Placement p;
    p.scale = t.lossyScale();
    if (!body) {
        p.position = t.position();
        p.rotation = t.rotation();
        return p;
    }
    // The locals between the collider's object and the body's, composed: the same numbers however
    // the body moves, so that only code moving the collider shows up.
    const Transform* stop = &body->transform();
    // Stops short of the body's own transform. A collider at (1, 0, 0) under a parent at (0, 2, 0)
    // with scale 2 composes to (1, 0, 0), then (2, 2, 0). On the body's own object the loop does
    // not run and the pose stays the identity.
    for (const Transform* c = &t; c && c != stop; c = c->parent()) {
        p.position = c->localPosition() + c->localRotation() * (c->localScale() * p.position);
        p.rotation = c->localRotation() * p.rotation;
    }
    return p;
}

void Collider::Build() {
    Release();
    Physics3DWorld& world = *live_.world;
    Rigidbody* rb = FindBody();
    live_.placement = CurrentPlacement(rb);
    live_.dirty = false;
    live_.shape = MakeShape(glm::abs(transform().lossyScale()));
    if (!live_.shape) return;  // nothing solid: inert until its settings change
    // Inside a body there is no own object to carry this pointer, so the shape carries it too.
    live_.shape->setUserPointer(this);

    if (rb && !isTrigger_) {
        live_.attached = rb;
        rb->Attach(*this);
        return;
    }
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(live_.shape.get());
    object->setUserPointer(this);
    object->setUserIndex(physics3d::kColliderTag);
    object->setFriction(btScalar(friction_));
    object->setRestitution(btScalar(bounciness_));
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    int group = btBroadphaseProxy::StaticFilter;
    // Bullet tests a pair only if each side's group is in the other's mask, so static colliders
    // and static triggers skip one another.
    int mask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
    if (rb) {
        // A trigger riding with a body: it moves, so it meets static colliders too, never its own body.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips pairs in which both objects are inactive; kept awake, the trigger is still
        // tested against static colliders and sleeping bodies.
        object->setActivationState(DISABLE_DEACTIVATION);
        object->setIgnoreCollisionCheck(rb->body(), true);
        group = btBroadphaseProxy::DefaultFilter;
        mask = btBroadphaseProxy::AllFilter;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    object->setCollisionFlags(flags);
    live_.object = std::move(object);
    // Placed before it is added, since the broadphase takes its first bounds from the transform.
    // There is no broadphase handle yet, so PlaceOwnObject leaves the bounds alone.
    PlaceOwnObject();
    world.world_->addCollisionObject(live_.object.get(), group, mask);
    if (rb) {
        live_.attached = rb;
        rb->Attach(*this);
    }
    world.WakeTouching(*live_.object);
}

void Collider::PlaceOwnObject() {
    Vec3 p;
    Quat q;
    WorldPose(p, q);
    const btTransform t = ToBt(p, q);
    live_.object->setWorldTransform(t);
    live_.object->setInterpolationWorldTransform(t);
    if (live_.object->getBroadphaseHandle()) live_.world->world_->updateSingleAabb(live_.object.get());
}

// Does nothing when already released, so Build can call it first every time. The order matters:
// the object leaves the world before it is freed, and the shape goes last because the object or
// the body's compound points to it.
void Collider::Release() {
    Physics3DWorld* world = live_.world;
    if (!world) return;
    if (live_.object) {
        world->WakeTouching(*live_.object);
        world->world_->removeCollisionObject(live_.object.get());
        live_.object.reset();
    }
    if (Rigidbody* rb = live_.attached) {
        live_.attached = nullptr;
        rb->Detach(*this);  // takes the shape out of the body's compound before it goes
    }
    live_.shape.reset();
}

void Collider::SyncFromTransform() {
    if (live_.dirty) {
        Build();
        return;
    }
    // Measured relative to the attached body, so a body that falls with its colliders at rest on
    // it changes nothing here.
    const Placement now = CurrentPlacement(live_.attached);
    if (now.scale != live_.placement.scale) {
        Build();
        return;
    }
    const bool moved = !(now == live_.placement);
    // Moved under another body (or out from under one): start afresh there.
    if (moved && FindBody() != live_.attached) {
        Build();
        return;
    }
    live_.placement = now;
    if (live_.object) {
        // A trigger riding with its body follows it every step; a static collider when moved.
        if (live_.attached || moved) PlaceOwnObject();
        if (moved && !live_.attached) live_.world->WakeTouching(*live_.object);
    } else if (moved && live_.attached) {
        // A solid collider in a body has no object to move; the body has to put its combined shape
        // together again with the new placement.
        live_.attached->RebuildShape();
    }
}

// ---- casts -------------------------------------------------------------------------------------

Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

}  // namespace engine
