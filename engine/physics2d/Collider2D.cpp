/*
 * Ties a collider's settings and Transform to Box2D fixtures, either on a Rigidbody2D's body or on
 * a static body made here. Enabling registers the collider with the scene's Physics2DWorld and
 * builds; later changes mark it dirty or show up as a different placement, and SyncFromTransform
 * then moves the static body or rebuilds. Build starts with Release, so old fixtures are gone
 * before new ones are made. Everything it owns at run time sits in live_, which the world and the
 * body also reach into.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Scene.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

using physics2d::PoseOf;
using physics2d::ToB2;

void Collider2D::Reflect(FieldVisitor& v) {
    Field(v, "_offset", offset_);
    Field(v, "_friction", friction_);
    Field(v, "_bounciness", bounciness_);
    Field(v, "_isTrigger", isTrigger_);
}

// The absolute values let a mirrored object keep a positive radius: 0.5 under scale (-3, 2) gives
// 1.5.
float Collider2D::ShapeFrame::Radius(float r) const {
    return r * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void Collider2D::MarkDirty() {
    live_.dirty = true;
    // Inside a step Box2D is locked and fixtures cannot be made or destroyed, so only the flag is
    // set and SyncFromTransform rebuilds later.
    if (live_.world && live_.serial != 0 && isActiveAndEnabled() && !live_.world->IsStepping()) Build();
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    MarkDirty();
}

void Collider2D::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    // Set on the live fixtures directly, so no rebuild is needed and contacts are not broken.
    for (b2Fixture* f : live_.fixtures) f->SetFriction(friction_);
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = std::clamp(bounciness, 0.0f, 1.0f);
    for (b2Fixture* f : live_.fixtures) f->SetRestitution(bounciness_);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : live_.fixtures) f->SetSensor(trigger);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return live_.attached;
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (const b2Fixture* f : live_.fixtures)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Collider2D::OnEnable() {
    Physics2DWorld& world = scene().Service<Physics2DWorld>();
    live_.world = &world;
    // Zero means no serial yet. Once given, it survives disabling, so a collider switched off and
    // on keeps its place in the report order.
    if (live_.serial == 0) live_.serial = world.NextSerial();
    world.Register(*this);
    Build();
}

void Collider2D::OnDisable() {
    if (!live_.world) return;
    Release();
    live_.world->Unregister(*this);
}

// ---- building ------------------------------------------------------------------------------------

Rigidbody2D* Collider2D::FindBody() const {
    // The search starts at the collider's own object. A Rigidbody2D that holds no b2Body at the
    // moment is passed over and the walk goes on to the parents.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body()) return rb;
    return nullptr;
}

Collider2D::Placement Collider2D::CurrentPlacement(const Rigidbody2D* body) const {
    const Transform& t = transform();
    Placement p;
    p.scale = t.lossyScale();
    if (!body) {
        p.position = t.position();
        p.rotation = t.rotation();
        return p;
    }
    // The locals between the collider's object and the body's, composed: exactly the same
    // numbers however the body itself moves, so only code moving the collider shows up.
    const Transform* stop = &body->transform();
    // Works from the collider outward. With no rotation, a collider at local (1, 0, 0) under an
    // object at (0, 2, 0) scaled by 2 first gives (1, 0, 0), then (0, 2, 0) + 2 * (1, 0, 0) = (2,
    // 2, 0).
    for (const Transform* c = &t; c && c != stop; c = c->parent()) {
        p.position = c->localPosition() + c->localRotation() * (c->localScale() * p.position);
        p.rotation = c->localRotation() * p.rotation;
    }
    return p;
}

void Collider2D::Build() {
    Physics2DWorld& world = *live_.world;
    // A rebuild is no new touch for whoever stays in contact with the new shapes.
    const bool wasHolding = world.holding_;
    // While this is set, EndContact leaves the pair in the world's touching list with count 0, and
    // the next BeginContact raises that count without a report. The previous value is put back
    // afterwards, so an outer hold stays in force.
    world.holding_ = true;
    Release();
    world.holding_ = wasHolding;
    Rigidbody2D* rb = FindBody();
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    ShapeFrame frame;
    frame.scale = {s.x, s.y};
    if (rb) {
        live_.attached = rb;
        live_.body = rb->body();
        rb->live_.colliders.push_back(this);
        // From the Transforms, not the body: a body moved by code only follows at the next sync.
        frame.transform = b2MulT(PoseOf(rb->transform()).ToB2(), PoseOf(t).ToB2());
    } else {
        const physics2d::PlanePose pose = PoseOf(t);
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = physics2d::ToRadians(pose.angle);
        live_.body = world.box2d().CreateBody(&def);
        live_.ownBody = true;
        frame.transform.SetIdentity();
    }
    // Recorded with the same function SyncFromTransform compares with, so an unmoved collider
    // matches exactly.
    live_.placement = CurrentPlacement(rb);
    BuildShapes(frame);
    if (rb) rb->RefreshMass();
    live_.dirty = false;
}

void Collider2D::AddShape(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1.0f;  // the body sets its own total mass from the spread
    def.friction = friction_;
    def.restitution = bounciness_;
    def.isSensor = isTrigger_;
    // Physics2DWorld reads this pointer back from the fixture to find the collider behind a
    // contact or query hit.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    live_.fixtures.push_back(live_.body->CreateFixture(&def));
}

void Collider2D::Release() {
    Physics2DWorld* world = live_.world;
    if (!world || !live_.body) return;
    for (b2Fixture* f : live_.fixtures) {
        // The soft world must drop the fixture while the pointer is still valid. Fixtures on the
        // collider's own body are freed with it by DestroyBody below, so they are not destroyed
        // one by one.
        world->ForgetFixture(f);
        if (!live_.ownBody) live_.body->DestroyFixture(f);
    }
    live_.fixtures.clear();
    if (live_.ownBody) world->box2d().DestroyBody(live_.body);
    if (Rigidbody2D* rb = live_.attached) {
        std::erase(rb->live_.colliders, this);
        rb->RefreshMass();
    }
    live_.attached = nullptr;
    live_.body = nullptr;
    live_.ownBody = false;
}

void Collider2D::SyncFromTransform() {
    if (live_.dirty || !live_.body) {
        Build();
        return;
    }
    const Placement now = CurrentPlacement(live_.attached);
    if (now == live_.placement) return;
    // On a Rigidbody2D the relative pose is baked into the fixtures' points, as scale is
    // everywhere, so those changes need the rebuild at the end.
    if (live_.ownBody && now.scale == live_.placement.scale) {
        // Moved or turned only: the body goes along, the shapes stay.
        const physics2d::PlanePose pose = PoseOf(transform());
        live_.body->SetTransform(ToB2(pose.position), physics2d::ToRadians(pose.angle));
        physics2d::WakeTouching(*live_.body);
        live_.placement = now;
        return;
    }
    Build();
}

}  // namespace engine
