/*
 * Keeps a Box2D body and the object's Transform in agreement, whichever of them moved. Settings
 * are stored in fields and pushed to the body, so they can be changed before it exists; Awake
 * creates it and OnDestroy destroys it. Around a step the order is SyncFromTransform, PrepareStep,
 * the Box2D step, FinishStep: Transform edits go in, Move requests become temporary velocities,
 * and the result is written back. The seen and written values in live_ tell an edit by code from
 * the body's own motion.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "engine/core/Scene.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

using physics2d::PlaneAngle;
using physics2d::PlaneRotation;
using physics2d::ToB2;
using physics2d::ToDegrees;
using physics2d::ToRadians;
using physics2d::ToVec2;

namespace {

// Overloads the vector ToB2 imported above, so the argument's type picks the function. A value
// outside the enum falls through to dynamic.
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

// A body without colliders still turns under torque: give it the inertia of a disc this wide.
constexpr float kBareRadius = 0.5f;

}  // namespace

// Only the settings are listed. Everything in live_ belongs to one running body and is built again
// by Awake.
void Rigidbody2D::Reflect(FieldVisitor& v) {
    Field(v, "_bodyType", bodyType_);
    Field(v, "_mass", mass_);
    Field(v, "_gravityScale", gravityScale_);
    Field(v, "_drag", drag_);
    Field(v, "_angularDrag", angularDrag_);
    Field(v, "_freezeRotation", freezeRotation_);
    Field(v, "_continuous", continuous_);
}

// Reflect can write any number into the fields, so the mass gets its floor here; ApplySettings
// clamps the two drags itself as it hands them over.
void Rigidbody2D::OnValidate() {
    mass_ = std::max(mass_, 1e-6f);
    ApplySettings();
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Rigidbody2D::Awake() {
    Physics2DWorld& world = scene().Service<Physics2DWorld>();
    live_.world = &world;
    const physics2d::PlanePose pose = physics2d::PoseOf(transform());
    b2BodyDef def;
    def.type = ToB2(bodyType_);
    def.position = ToB2(pose.position);
    def.angle = ToRadians(pose.angle);
    def.enabled = false;  // OnEnable switches it on
    // The body points back at this component, so the component must keep its address until
    // OnDestroy has destroyed the body.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    live_.body = world.box2d().CreateBody(&def);
    live_.serial = world.NextSerial();
    world.Register(*this);
    // Needs live_.body, and gives the still bare body a mass and inertia through RefreshMass.
    ApplySettings();
    // Records the starting placement on both sides, so that the first sync does not mistake it for
    // a move.
    NoteTransform();
    // Colliders already there rode on another body (or their own) until now.
    world.ReattachBelow(transform());
}

void Rigidbody2D::OnEnable() {
    if (live_.body) live_.body->SetEnabled(true);
}

void Rigidbody2D::OnDisable() {
    if (live_.body) live_.body->SetEnabled(false);
}

// Undoes Awake in reverse. The null check covers a component that never woke, and clearing the
// pointer at the end sends later calls down their no-body paths.
void Rigidbody2D::OnDestroy() {
    if (!live_.body) return;
    Physics2DWorld& world = *live_.world;
    // The colliders outlive the body: they move to the next body up (or their own) at the next sync.
    std::vector<Collider2D*> riders;
    // Emptying the member first lets the loop walk a list that nothing else can change, even if
    // releasing a collider edits the body's own list.
    riders.swap(live_.colliders);
    for (Collider2D* c : riders) {
        // Must come before DestroyBody, which frees every fixture still attached to the body.
        c->Release();
        c->live_.dirty = true;
    }
    world.Unregister(*this);
    world.box2d().DestroyBody(live_.body);
    live_.body = nullptr;
}

// ---- settings ----------------------------------------------------------------------------------

void Rigidbody2D::ApplySettings() {
    b2Body* b = live_.body;
    if (!b) return;
    // A type change makes Box2D recompute the mass from the fixtures, as SetFixedRotation does
    // below. That is why RefreshMass has to come last: before either of them, its total would be
    // lost.
    if (b->GetType() != ToB2(bodyType_)) b->SetType(ToB2(bodyType_));
    b->SetGravityScale(gravityScale_);
    b->SetLinearDamping(std::max(drag_, 0.0f));
    b->SetAngularDamping(std::max(angularDrag_, 0.0f));
    b->SetBullet(continuous_);
    if (b->IsFixedRotation() != freezeRotation_) b->SetFixedRotation(freezeRotation_);
    RefreshMass();
}

// Starts again from the fixtures on each call, so repeated calls do not compound the scaling.
// Needed after anything that makes Box2D recompute the mass.
void Rigidbody2D::RefreshMass() {
    b2Body* b = live_.body;
    if (!b) return;
    // Box2D sizes the mass from the fixtures' densities (all 1); keep their spread, set the total.
    b->ResetMassData();
    // Static and kinematic bodies have no mass in Box2D; mass_ waits in its field until the body
    // turns dynamic.
    if (b->GetType() != b2_dynamicBody) return;
    b2MassData md;
    b->GetMassData(&md);
    const float m = std::max(mass_, 1e-6f);
    if (md.mass > 0.0f) {
        // With fixtures adding up to 4 kg and an inertia of 2, a mass_ of 10 gives the factor 2.5:
        // inertia 5, mass 10, centre unchanged.
        md.I *= m / md.mass;  // about the body origin: scales with the density
        md.mass = m;
    } else {
        md.mass = m;
        md.center.SetZero();
        // A solid disc, half m r squared: 1 kg at radius 0.5 gives 0.125.
        md.I = 0.5f * m * kBareRadius * kBareRadius;
    }
    b->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    ApplySettings();
}

void Rigidbody2D::SetMass(float kg) {
    mass_ = std::max(kg, 1e-6f);
    RefreshMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (live_.body) live_.body->SetGravityScale(scale);
}

// The field keeps the number as given, and drag() returns it; only the copy handed to Box2D is
// held at zero or above.
void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (live_.body) live_.body->SetLinearDamping(std::max(drag, 0.0f));
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (live_.body) live_.body->SetAngularDamping(std::max(drag, 0.0f));
}

// Goes through ApplySettings rather than straight to the body because flipping the flag resets the
// mass data, which RefreshMass must then set again.
void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    ApplySettings();
}

void Rigidbody2D::SetContinuous(bool continuous) {
    continuous_ = continuous;
    if (live_.body) live_.body->SetBullet(continuous);
}

// ---- placement and motion ---------------------------------------------------------------------

Vec2 Rigidbody2D::position() const {
    // The body answers once it exists, so a Transform edit shows here only after SyncFromTransform
    // has carried it over.
    if (live_.body) return ToVec2(live_.body->GetPosition());
    return physics2d::PoseOf(transform()).position;
}

float Rigidbody2D::rotation() const {
    if (live_.body) return ToDegrees(live_.body->GetAngle());
    return physics2d::PoseOf(transform()).angle;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Teleport(p, rotation());
}
void Rigidbody2D::SetRotation(float degrees) {
    Teleport(position(), degrees);
}

// Places body and Transform together, without passing through the space between. Velocity is left
// as it was.
void Rigidbody2D::Teleport(Vec2 p, float degrees) {
    if (live_.body) {
        live_.body->SetTransform(ToB2(p), ToRadians(degrees));
        // SetTransform wakes no one, so bodies asleep against this one would not notice that it
        // left or arrived.
        physics2d::WakeTouching(*live_.body);
        // A Move request still waiting would otherwise pull the body away from here in the next
        // step.
        live_.movePosition = live_.moveRotation = false;
        // Forced, since the body may already have been at p while the Transform was not; skipping
        // the write would let the next sync undo the teleport.
        WriteTransform(true);
    } else {
        Transform& t = transform();
        Vec3 wp = t.position();
        t.SetPosition({p.x, p.y, wp.z});
        // Adds only the missing turn, in world space: from 30 to 90 degrees it turns by 60 about
        // +Z and keeps any tilt.
        t.SetRotation(PlaneRotation(degrees - PlaneAngle(t.rotation())) * t.rotation());
    }
}

Vec2 Rigidbody2D::velocity() const {
    return live_.body ? ToVec2(live_.body->GetLinearVelocity()) : Vec2{0, 0};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!live_.body) return;
    live_.body->SetLinearVelocity(ToB2(v));
    // When called between PrepareStep and FinishStep, this stops FinishStep from replacing the new
    // velocity with the saved one.
    live_.restoreLinear = false;
}

float Rigidbody2D::angularVelocity() const {
    return live_.body ? ToDegrees(live_.body->GetAngularVelocity()) : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!live_.body) return;
    live_.body->SetAngularVelocity(ToRadians(degreesPerSecond));
    live_.restoreAngular = false;
}

// Only records the target; PrepareStep turns it into a velocity.
void Rigidbody2D::MovePosition(Vec2 p) {
    live_.movePosition = true;
    live_.moveTarget = p;
    if (live_.body) live_.body->SetAwake(true);
}

void Rigidbody2D::MoveRotation(float degrees) {
    live_.moveRotation = true;
    live_.moveAngle = degrees;
    if (live_.body) live_.body->SetAwake(true);
}

// Acts at the centre of mass, so it adds no spin. On 2 kg, an impulse of 10 adds 5 m/s at once,
// while a force of 10 over a 0.02 s step adds 0.1 m/s.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!live_.body) return;
    if (mode == ForceMode2D::Impulse)
        live_.body->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        live_.body->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 localForce, ForceMode2D mode) {
    if (!live_.body) return;
    // GetWorldVector turns without translating: on a body at 90 degrees, (1, 0) becomes (0, 1).
    AddForce(ToVec2(live_.body->GetWorldVector(ToB2(localForce))), mode);
}

// Off the centre of mass this also turns the body: (0, 10) applied 2 m to its right is a torque of
// 20, counter-clockwise.
void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!live_.body) return;
    if (mode == ForceMode2D::Impulse)
        live_.body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else
        live_.body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!live_.body) return;
    if (mode == ForceMode2D::Impulse)
        live_.body->ApplyAngularImpulse(torque, true);
    else
        live_.body->ApplyTorque(torque, true);
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return live_.body ? ToVec2(live_.body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vec2{0, 0};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    return live_.body ? ToVec2(live_.body->GetWorldCenter()) : position();
}

float Rigidbody2D::inertia() const {
    if (!live_.body) return 0.0f;
    // Box2D answers about the body origin.
    const b2Vec2 c = live_.body->GetLocalCenter();
    // The parallel axis theorem: 5 about the origin, with 2 kg centred 1 m away, leaves 3 about
    // the centre of mass.
    return live_.body->GetInertia() - live_.body->GetMass() * b2Dot(c, c);
}

bool Rigidbody2D::IsAwake() const {
    return live_.body && live_.body->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (live_.body) live_.body->SetAwake(true);
}
// Box2D also zeroes the velocities and pending forces of a body put to sleep.
void Rigidbody2D::Sleep() {
    if (live_.body) live_.body->SetAwake(false);
}

// ---- step --------------------------------------------------------------------------------------

void Rigidbody2D::NoteTransform() {
    // Moves nothing, only takes both placements as the new baseline. The body must exist.
    const Transform& t = transform();
    live_.seenPosition = t.position();
    live_.seenRotation = t.rotation();
    live_.writtenPosition = ToVec2(live_.body->GetPosition());
    live_.writtenAngle = live_.body->GetAngle();
}

void Rigidbody2D::SyncFromTransform() {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // Exact comparison is enough because the seen values were read from this same Transform.
    if (p == live_.seenPosition && q == live_.seenRotation) return;
    // Keep the body's angle count: the Transform only knows -180..180.
    const float near = ToDegrees(live_.body->GetAngle());
    // With the body at 370 degrees and the Transform turned to 20, the body goes to 380 rather
    // than back by a full turn.
    const float angle = physics2d::UnwrapNear(PlaneAngle(q), near);
    live_.body->SetTransform(ToB2(Vec2{p.x, p.y}), ToRadians(angle));
    physics2d::WakeTouching(*live_.body);
    live_.seenPosition = p;
    live_.seenRotation = q;
    live_.writtenPosition = ToVec2(live_.body->GetPosition());
    live_.writtenAngle = live_.body->GetAngle();
}

void Rigidbody2D::PrepareStep(float dt) {
    b2Body& b = *live_.body;
    if (!live_.movePosition && !live_.moveRotation) return;
    // A static body takes no velocity, and a step of no length would divide by zero. Teleport
    // clears both requests.
    if (b.GetType() == b2_staticBody || dt <= 0.0f) {
        Teleport(live_.movePosition ? live_.moveTarget : position(),
                 live_.moveRotation ? live_.moveAngle : rotation());
        return;
    }
    // The velocity that lands the body on the target at the end of the step; the body's own
    // velocity comes back after it.
    if (live_.movePosition) {
        // Half a metre to go in 0.02 s gives 25 m/s. FinishStep must run before the next driven
        // step, or this would save the driving velocity as the body's own.
        live_.savedLinear = ToVec2(b.GetLinearVelocity());
        live_.restoreLinear = true;
        b.SetLinearVelocity(ToB2((live_.moveTarget - ToVec2(b.GetPosition())) / dt));
    }
    if (live_.moveRotation) {
        live_.savedAngular = b.GetAngularVelocity();
        live_.restoreAngular = true;
        // Angles are not wrapped: from 350 degrees, a target of 370 turns 20 forward, while a
        // target of 10 turns 340 back.
        b.SetAngularVelocity((ToRadians(live_.moveAngle) - b.GetAngle()) / dt);
    }
    b.SetAwake(true);
    live_.movePosition = live_.moveRotation = false;
}

void Rigidbody2D::FinishStep() {
    b2Body& b = *live_.body;
    // Whatever the step did to a driven velocity, through contacts or gravity, is dropped here.
    if (live_.restoreLinear) b.SetLinearVelocity(ToB2(live_.savedLinear));
    if (live_.restoreAngular) b.SetAngularVelocity(live_.savedAngular);
    live_.restoreLinear = live_.restoreAngular = false;
    WriteTransform();
}

void Rigidbody2D::WriteTransform(bool always) {
    const b2Body& b = *live_.body;
    const Vec2 p = ToVec2(b.GetPosition());
    const float a = b.GetAngle();
    // A resting body costs no Transform write, and the seen values stay as they are, so an edit
    // made by code meanwhile still counts at the next sync.
    if (!always && p == live_.writtenPosition && a == live_.writtenAngle) return;
    Transform& t = transform();
    const Vec3 wp = t.position();
    if (always || p != live_.writtenPosition) t.SetPosition({p.x, p.y, wp.z});
    if (always || a != live_.writtenAngle) {
        // Turn about +Z only: a tilt the object has out of the plane stays.
        const Quat q = t.rotation();
        t.SetRotation(PlaneRotation(ToDegrees(a) - PlaneAngle(q)) * q);
    }
    live_.writtenPosition = p;
    live_.writtenAngle = a;
    // Read back rather than copied from p, so that rounding on the way through the Transform is
    // not taken for a move by code.
    live_.seenPosition = t.position();
    live_.seenRotation = t.rotation();
}

}  // namespace engine
