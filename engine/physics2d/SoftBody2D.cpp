/*
 * Keeps one blob in the world's soft-body solver in line with this component's fields and its
 * object's Transform. Enabling registers with the world and makes the blob, disabling drops it and
 * unregisters; in between, calls reach the solver only if HasBlob says the blob is there.
 * SyncFromTransform carries moves of the object to the blob and AfterStep carries the blob's
 * centre back. Both record the position they leave behind, which is how a move by code is told
 * from one by physics.
 */
#include "engine/physics2d/SoftBody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

namespace {
// The shape solver compares every pair of points that are not neighbours, so cost grows with the
// square of the count: 104 pairs at 16 points, 1952 at 64.
constexpr int kMinPoints = 6;
constexpr int kMaxPoints = 64;
}  // namespace

void SoftBody2D::Reflect(FieldVisitor& v) {
    Field(v, "_radius", radius_, Range{0.01, 100});
    Field(v, "_points", points_, Range{kMinPoints, kMaxPoints});
    Field(v, "_mass", mass_, Range{1e-6, 1e6});
    Field(v, "_softness", softness_);
    Field(v, "_friction", friction_);
    Field(v, "_damping", damping_);
    Field(v, "_gravityScale", gravityScale_);
}

void SoftBody2D::OnValidate() {
    radius_ = std::max(radius_, 1e-3f);
    points_ = std::clamp(points_, kMinPoints, kMaxPoints);
    // The blob divides its point count by the mass, so zero must not get through.
    mass_ = std::max(mass_, 1e-6f);
    softness_ = std::clamp(softness_, 0.0f, 1.0f);
    friction_ = std::max(friction_, 0.0f);
    damping_ = std::max(damping_, 0.0f);
    // Which field changed is not known here, so a live blob is made anew; without one this does
    // nothing.
    Remake();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void SoftBody2D::OnEnable() {
    Physics2DWorld& world = scene().Service<Physics2DWorld>();
    live_.world = &world;
    // Zero means no serial yet. Once given it is kept through disabling and enabling, so the
    // component keeps its place in the order.
    if (live_.serial == 0) live_.serial = world.NextSerial();
    world.Register(*this);
    Make({0.0f, 0.0f});
}

void SoftBody2D::OnDisable() {
    if (!live_.world) return;
    Drop();
    live_.world->Unregister(*this);
}

void SoftBody2D::Make(Vec2 velocity) {
    soft::SoftWorld& sw = live_.world->softWorld();
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 s = t.lossyScale();
    soft::BlobDef def;
    def.center = {p.x, p.y};
    // The absolute values let a mirrored object keep a positive radius: 0.5 under a scale of (2,
    // -3) gives 1.5.
    def.radius = std::max(radius_ * std::max(std::fabs(s.x), std::fabs(s.y)), 1e-3f);
    def.points = std::clamp(points_, kMinPoints, kMaxPoints);
    def.angle = physics2d::PlaneAngle(t.rotation());
    def.mass = std::max(mass_, 1e-6f);
    def.velocity = velocity;
    def.softness = std::clamp(softness_, 0.0f, 1.0f);
    def.friction = std::max(friction_, 0.0f);
    def.damping = std::max(damping_, 0.0f);
    def.gravityScale = gravityScale_;
    // The blob carries this component's address, so it must be dropped before the component goes
    // away.
    def.userData = reinterpret_cast<uint64_t>(this);
    live_.blob = sw.CreateBlob(def);
    // Noted so that SyncFromTransform does not take the starting placement for a move or a
    // rescale.
    live_.seenPosition = p;
    live_.seenScale = s;
}

void SoftBody2D::Drop() {
    if (live_.world && !live_.blob.IsNull()) live_.world->softWorld().DestroyBlob(live_.blob);
    live_.blob = {};
}

void SoftBody2D::Remake() {
    if (!HasBlob()) return;
    // Read before Drop, since velocity() gives zero without a blob. Only this mean motion is
    // carried over; spin and wobble are lost, and the angle comes from the Transform again.
    const Vec2 v = velocity();
    Drop();
    Make(v);
}

// ---- settings ----------------------------------------------------------------------------------

void SoftBody2D::SetRadius(float radius) {
    radius_ = std::max(radius, 1e-3f);
    Remake();
}

void SoftBody2D::SetPointCount(int points) {
    points_ = std::clamp(points, kMinPoints, kMaxPoints);
    Remake();
}

void SoftBody2D::SetMass(float kg) {
    mass_ = std::max(kg, 1e-6f);
    Remake();
}

void SoftBody2D::SetSoftness(float softness) {
    softness_ = std::clamp(softness, 0.0f, 1.0f);
    // Set on the live blob, so its shape and motion carry on, unlike the radius, point count and
    // mass, from which the ring's rest lengths and point masses are derived.
    if (HasBlob()) live_.world->softWorld().SetSoftness(live_.blob, softness_);
}

void SoftBody2D::SetFriction(float friction) {
    friction_ = std::max(friction, 0.0f);
    if (HasBlob()) live_.world->softWorld().SetFriction(live_.blob, friction_);
}

void SoftBody2D::SetDamping(float damping) {
    damping_ = std::max(damping, 0.0f);
    if (HasBlob()) live_.world->softWorld().SetDamping(live_.blob, damping_);
}

void SoftBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (HasBlob()) live_.world->softWorld().SetGravityScale(live_.blob, scale);
}

// ---- state -------------------------------------------------------------------------------------

bool SoftBody2D::HasBlob() const {
    return live_.world && live_.world->softWorld().IsValid(live_.blob);
}

Vec2 SoftBody2D::center() const {
    if (HasBlob()) return live_.world->softWorld().Center(live_.blob);
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

float SoftBody2D::angle() const {
    if (HasBlob()) return live_.world->softWorld().Angle(live_.blob);
    return physics2d::PlaneAngle(transform().rotation());
}

Vec2 SoftBody2D::velocity() const {
    return HasBlob() ? live_.world->softWorld().Velocity(live_.blob) : Vec2{0, 0};
}

void SoftBody2D::SetVelocity(Vec2 v) {
    if (HasBlob()) live_.world->softWorld().SetVelocity(live_.blob, v);
}

void SoftBody2D::AddImpulse(Vec2 impulse) {
    if (HasBlob()) live_.world->softWorld().ApplyLinearImpulse(live_.blob, impulse);
}

std::span<const Vec2> SoftBody2D::outline() const {
    return HasBlob() ? live_.world->softWorld().Outline(live_.blob) : std::span<const Vec2>{};
}

std::span<const Vec2> SoftBody2D::restOutline() const {
    return HasBlob() ? live_.world->softWorld().RestOutline(live_.blob) : std::span<const Vec2>{};
}

float SoftBody2D::area() const {
    return HasBlob() ? live_.world->softWorld().Area(live_.blob) : 0.0f;
}
float SoftBody2D::restArea() const {
    return HasBlob() ? live_.world->softWorld().RestArea(live_.blob) : 0.0f;
}

// ---- step --------------------------------------------------------------------------------------

void SoftBody2D::SyncFromTransform() {
    if (!HasBlob()) return;
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    // A change on any axis, even Z, remakes the blob. Make reads the position too, so a move made
    // together with the rescale needs no further handling. Turning the object alone is not noticed
    // here.
    if (s != live_.seenScale) {
        Remake();
        return;
    }
    const Vec3 p = t.position();
    if (p == live_.seenPosition) return;
    soft::SoftWorld& sw = live_.world->softWorld();
    // Moved by code: the blob goes by the same offset, as it is.
    const Vec2 shift{p.x - live_.seenPosition.x, p.y - live_.seenPosition.y};
    // Seen at (1, 2) and now at (4, 2), the centre shifts by (3, 0) and the angle stays.
    sw.SetTransform(live_.blob, sw.Center(live_.blob) + shift, sw.Angle(live_.blob));
    live_.seenPosition = p;
}

void SoftBody2D::AfterStep() {
    if (!HasBlob()) return;
    const Vec2 c = live_.world->softWorld().Center(live_.blob);
    Transform& t = transform();
    const Vec3 p = t.position();
    t.SetPosition({c.x, c.y, p.z});
    // Read back rather than taken from the centre: the comparison in SyncFromTransform is exact,
    // and any rounding inside the Transform would otherwise look like a move by code.
    live_.seenPosition = t.position();
}

}  // namespace engine
