/*
 * Couples an object's Transform to a Bullet rigid body whose origin is the centre of mass, so
 * poses are converted through live_.com in both directions. Attached colliders are gathered into
 * one compound shape, from which the centre of mass and inertia are computed, and a single method
 * pushes the settings to Bullet. Around each step the body takes over a Transform moved by code,
 * turns gathered forces into velocity, and afterwards writes its new pose back. The seen values
 * hold the Transform and the written values the Bullet pose as last exchanged, which is how each
 * side notices that the other has moved.
 */
#include "engine/physics3d/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Scene.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/PhysicsTags.h"

namespace engine {

using physics3d::ToBt;
using physics3d::ToQuat;
using physics3d::ToVec3;

namespace {

// A body without colliders still turns under torque: give it the inertia of a ball this wide.
constexpr float kBareRadius = 0.5f;

// Bullet damps by (1 − d)^dt per step; e^(−drag·dt) is what the drag promises.
btScalar Damping(float drag) {
    // Solving (1 - d)^dt = e^(-drag·dt) gives d = 1 - e^(-drag), whatever the step length. Drag 1
    // gives about 0.632, and half a second then leaves 0.368^0.5, about 0.607 of the speed, which
    // is e^(-0.5). Negative drag counts as zero.
    return btScalar(1.0f - std::exp(-std::max(drag, 0.0f)));
}

// Multiplies axis by axis: factor (1, 0, 1) turns (2, 3, 4) into (2, 0, 4), so a frozen axis gets
// nothing.
Vec3 Mul(const btVector3& factor, Vec3 v) {
    return ToVec3(factor) * v;
}

}  // namespace

Rigidbody::Live::Live() = default;
// Copies nothing on purpose: a copied component must not share the Bullet body or the registration
// of its source. It starts without a body until its own Awake.
Rigidbody::Live::Live(const Live&) {}
Rigidbody::Live::~Live() = default;

Rigidbody::~Rigidbody() = default;

void Rigidbody::Reflect(FieldVisitor& v) {
    Field(v, "_mass", mass_);
    Field(v, "_drag", drag_);
    Field(v, "_angularDrag", angularDrag_);
    Field(v, "_useGravity", useGravity_);
    Field(v, "_isKinematic", isKinematic_);
    // The bits pass through a signed int for the visitor and are masked on the way back, so
    // unknown bits in stored data are dropped.
    int constraints = int(constraints_);
    Field(v, "_constraints", constraints);
    constraints_ = std::uint32_t(constraints) & kFreezeAll;
}

void Rigidbody::OnValidate() {
    // Bullet takes a mass of zero to mean a body that cannot move, hence the small floor.
    mass_ = std::max(mass_, 1e-6f);
    ApplySettings();
}

bool Rigidbody::Dynamic() const {
    return !isKinematic_;
}

// ---- lifecycle ----------------------------------------------------------------------------------

void Rigidbody::Awake() {
    Physics3DWorld& world = scene().Service<Physics3DWorld>();
    live_.world = &world;
    live_.compound = std::make_unique<btCompoundShape>();
    // There is no motion state (the null argument): poses are read straight from the body after
    // the step by WriteTransform.
    btRigidBody::btRigidBodyConstructionInfo info(btScalar(mass_), nullptr, live_.compound.get());
    live_.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *live_.body;
    // The pointer and the tag belong together: contact and ray lookups cast the pointer according
    // to the tag.
    b.setUserPointer(this);
    b.setUserIndex(physics3d::kRigidbodyTag);
    // Without this flag Bullet would not call the contact hook for the body's contacts, and the
    // friction and bounciness of each collider would be lost.
    b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    const Transform& t = transform();
    b.setCenterOfMassTransform(ToBt(t.position(), t.rotation()));
    world.Register(*this);
    ApplySettings();
    RebuildShape();
    // Records the present pose as already exchanged, so the first sync does not take it for a
    // move.
    NoteTransform();
    // Colliders already there belonged to another body (or stood alone) until now.
    world.ReattachBelow(transform());
}

void Rigidbody::OnEnable() {
    AddToWorld();
}
void Rigidbody::OnDisable() {
    RemoveFromWorld();
}

void Rigidbody::OnDestroy() {
    // Nothing to undo if Awake never ran.
    if (!live_.body) return;
    // The colliders outlive the body: they find the next body up (or stand alone) at the next sync.
    std::vector<Collider*> riders;
    // The list is emptied before the loop. A Detach arriving meanwhile finds nothing, so it
    // neither changes the vector being walked nor rebuilds a shape about to go.
    riders.swap(live_.colliders);
    for (Collider* c : riders) {
        c->Release();
        c->live_.dirty = true;
    }
    // The world holds plain pointers to the body, so it is taken out and unregistered before it is
    // freed. The compound goes last because the body points to it.
    RemoveFromWorld();
    live_.world->Unregister(*this);
    live_.body.reset();
    live_.compound.reset();
}

void Rigidbody::AddToWorld() {
    // Repeated calls do nothing, so OnEnable and a re-add from ApplySettings cannot add the body
    // twice.
    if (!live_.body || live_.inWorld) return;
    // Bullet files a body as dynamic or not (its broadphase filter) when it is added.
    live_.world->bullet().addRigidBody(live_.body.get());
    live_.inWorld = true;
    live_.body->activate(true);
}

// The Bullet body and its velocity are kept, ready for AddToWorld.
void Rigidbody::RemoveFromWorld() {
    if (!live_.body || !live_.inWorld) return;
    live_.world->bullet().removeRigidBody(live_.body.get());
    live_.inWorld = false;
}

// ---- settings ----------------------------------------------------------------------------------

void Rigidbody::ApplySettings() {
    // Pushes all settings at once and can be called at any time. Before Awake it returns, and the
    // fields wait until Awake calls it.
    btRigidBody* b = live_.body.get();
    if (!b) return;
    // Bullet files a body as dynamic or not when it is added: a change of kind re-adds it.
    const bool kinematicNow = (b->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    // A disabled body only has its flags changed; it is filed correctly when it is next added.
    const bool refile = kinematicNow != isKinematic_ && live_.inWorld;
    if (refile) RemoveFromWorld();
    if (isKinematic_) {
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        b->setActivationState(DISABLE_DEACTIVATION);
        // Zero mass means an infinite one to the solver, so contacts cannot push the body.
        b->setMassProps(0, btVector3(0, 0, 0));
        // Velocity is cleared only at the switch to kinematic. Later settings calls leave the
        // velocity of its current move alone.
        if (!kinematicNow) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
        }
    } else {
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // The plain setter does not leave DISABLE_DEACTIVATION, so the state has to be forced, or
        // the body could never sleep again.
        if (kinematicNow) b->forceActivationState(ACTIVE_TAG);
        b->setMassProps(btScalar(std::max(mass_, 1e-6f)), ToBt(live_.inertia));
    }
    // setMassProps changes only the local inertia. The world-space inverse, which PrepareStep uses
    // for torque, is refreshed here.
    b->updateInertiaTensor();
    b->setDamping(Damping(drag_), Damping(angularDrag_));
    if (useGravity_) {
        b->setFlags(b->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(ToBt(live_.world->gravity()));
    } else {
        // The flag stops Bullet from giving the body the world's gravity when it is added again;
        // the zero clears what it had.
        b->setFlags(b->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    const std::uint32_t c = constraints_;
    // A factor of 0 blocks a world axis: freezing only Y gives (1, 0, 1).
    b->setLinearFactor(
        btVector3(c & kFreezePositionX ? 0 : 1, c & kFreezePositionY ? 0 : 1, c & kFreezePositionZ ? 0 : 1));
    b->setAngularFactor(
        btVector3(c & kFreezeRotationX ? 0 : 1, c & kFreezeRotationY ? 0 : 1, c & kFreezeRotationZ ? 0 : 1));
    if (refile) AddToWorld();
    // Any settings change wakes the body, so that a sleeping one reacts, for instance to gravity
    // being switched on.
    b->activate(true);
}

void Rigidbody::SetMass(float kg) {
    // Before Awake only the field changes. Afterwards RebuildShape recomputes the inertia and
    // passes both on through ApplySettings.
    mass_ = std::max(kg, 1e-6f);
    RebuildShape();  // the inertia goes with the mass
}

void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    ApplySettings();
}

void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    ApplySettings();
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    ApplySettings();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    ApplySettings();
}

void Rigidbody::SetConstraints(std::uint32_t constraints) {
    constraints_ = constraints & kFreezeAll;
    ApplySettings();
}

// ---- shape ---------------------------------------------------------------------------------------

void Rigidbody::Attach(Collider& c) {
    live_.colliders.push_back(&c);
    // Triggers are listed as well, so that they follow scale changes and are released with the
    // body, but they add neither shape nor mass.
    if (!c.isTrigger()) RebuildShape();
}

void Rigidbody::Detach(Collider& c) {
    auto it = std::find(live_.colliders.begin(), live_.colliders.end(), &c);
    // A collider that is not attached is ignored. An attached one leaves the list before the
    // rebuild, which would otherwise include it again.
    if (it == live_.colliders.end()) return;
    live_.colliders.erase(it);
    if (!c.isTrigger()) RebuildShape();
}

// Rebuilds the compound from scratch: it collects the solid colliders, finds their common centre
// of mass, places each child relative to it, sums the inertia and puts the body back where the
// Transform is.
void Rigidbody::RebuildShape() {
    btRigidBody* b = live_.body.get();
    if (!b) return;
    btCompoundShape& compound = *live_.compound;
    // The compound only points to its children, so the colliders' own shapes survive their
    // removal.
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);

    // Each solid collider's placement in the object's frame (world units), and its volume.
    struct Part {
        btCollisionShape* shape;
        Vec3 position;
        Quat rotation;
        float volume;
    };
    std::vector<Part> parts;
    const Transform& self = transform();
    // Takes world poses into the object's unscaled frame: with an unturned object at (10, 0, 0), a
    // collider at (12, 0, 0) lands at (2, 0, 0).
    const Quat selfInv = glm::inverse(self.rotation());
    const Vec3 selfPos = self.position();
    Vec3 com{0.0f};
    float volume = 0.0f;
    for (Collider* c : live_.colliders) {
        if (c->isTrigger() || !c->live_.shape) continue;
        Vec3 p;
        Quat q;
        c->WorldPose(p, q);
        // A mirrored object has negative scale; the absolute value keeps the volume from turning
        // negative.
        const Vec3 s = glm::abs(c->transform().lossyScale());
        Part part{c->live_.shape.get(), selfInv * (p - selfPos), selfInv * q, std::max(c->Volume(s), 0.0f)};
        com += part.volume * part.position;
        volume += part.volume;
        parts.push_back(part);
    }
    // An average weighted by volume: volume 1 at x = 0 and volume 3 at x = 4 give x = 3. Without
    // any volume the object's origin serves.
    com = volume > 0.0f ? com / volume : Vec3{0.0f};

    // Inertia about the centre of mass, the mass spread as the volume is; the diagonal of the
    // summed tensor (a body of colliders turned against each other loses its products of inertia).
    const float m = std::max(mass_, 1e-6f);
    Vec3 inertia{0.0f};
    for (const Part& part : parts) {
        const Vec3 d = part.position - com;
        // Children are stored relative to the centre of mass, as that is the body's origin. Their
        // order sets the index by which contacts and rays name a collider.
        compound.addChildShape(ToBt(d, part.rotation), part.shape);
        // In the example of volumes 1 and 3, a mass of 8 splits into 2 and 6. Parts without volume
        // share the mass equally.
        const float mi = volume > 0.0f ? m * part.volume / volume : m / float(parts.size());
        btVector3 local;
        part.shape->calculateLocalInertia(btScalar(mi), local);
        // Bullet gives the inertia along the shape's own axes; r · I · rᵀ expresses it along the
        // object's.
        const glm::mat3 r = glm::mat3_cast(part.rotation);
        const glm::mat3 tensor =
            r *
            glm::mat3(glm::vec3(local.x(), 0, 0), glm::vec3(0, local.y(), 0), glm::vec3(0, 0, local.z())) *
            glm::transpose(r);
        const float dd = glm::dot(d, d);
        // Parallel axis theorem: a part off the centre adds its mass times the squared distance
        // from axis k. With masses 2 and 6 at x offsets of -3 and 1, that is 18 + 6 = 24 about y
        // and z, and nothing about x.
        for (int k = 0; k < 3; ++k) inertia[k] += tensor[k][k] + mi * (dd - d[k] * d[k]);
    }
    // A solid ball has 2/5·m·r², so a mass of 1 gives 0.1 on each axis.
    if (parts.empty()) inertia = Vec3{0.4f * m * kBareRadius * kBareRadius};
    // Stored before ApplySettings, which hands live_.inertia to Bullet.
    live_.com = com;
    live_.inertia = inertia;

    b->setCollisionShape(&compound);
    ApplySettings();
    // The body's frame sits on the centre of mass, which may just have moved.
    const btVector3 v = b->getLinearVelocity();
    const btVector3 w = b->getAngularVelocity();
    // The pose comes from the Transform, not from the body: the object stays put while the centre
    // of mass shifts inside it.
    b->setCenterOfMassTransform(ToBt(self.position() + self.rotation() * com, self.rotation()));
    b->setLinearVelocity(v);
    b->setAngularVelocity(w);
    // Noting the shifted pose keeps WriteTransform from mistaking it for motion.
    live_.writtenPosition = ToVec3(b->getWorldTransform().getOrigin());
    live_.writtenRotation = ToQuat(b->getWorldTransform().getRotation());
    if (live_.inWorld) {
        // The bounds changed with the children, and the broadphase finds pairs by them.
        live_.world->bullet().updateSingleAabb(b);
        live_.world->ForgetContacts(*b);  // its cached contacts name children that changed
    }
}

// ---- placement and motion ---------------------------------------------------------------------

Vec3 Rigidbody::position() const {
    if (!live_.body) return transform().position();
    const btTransform& t = live_.body->getWorldTransform();
    // Undoes the offset to the centre of mass; the result is the object's position, not the body's
    // origin.
    return ToVec3(t.getOrigin()) - ToQuat(t.getRotation()) * live_.com;
}

Quat Rigidbody::rotation() const {
    if (!live_.body) return transform().rotation();
    return ToQuat(live_.body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(Vec3 p) {
    Teleport(p, rotation());
}
void Rigidbody::SetRotation(Quat q) {
    Teleport(position(), q);
}

// Moves the object at once, keeping its velocity. The Transform follows in the same call, so code
// reading it next sees the new place.
void Rigidbody::Teleport(Vec3 p, Quat q) {
    q = glm::normalize(q);
    if (!live_.body) {
        transform().SetPositionAndRotation(p, q);
        return;
    }
    btRigidBody& b = *live_.body;
    // Both the pose and the one the step starts from: a kinematic body gets no velocity from a jump.
    const btVector3 v = b.getLinearVelocity();
    const btVector3 w = b.getAngularVelocity();
    b.setCenterOfMassTransform(ToBt(p + q * live_.com, q));
    b.setLinearVelocity(v);
    b.setAngularVelocity(w);
    b.activate(true);
    if (live_.inWorld) {
        live_.world->bullet().updateSingleAabb(&b);
        // Bodies that rested on this one would otherwise sleep on in mid-air.
        live_.world->WakeTouching(b);
    }
    // A move requested earlier would pull the body away again at the next step.
    live_.movePosition = live_.moveRotation = false;
    // Forced, because the Transform may have been moved by code while the Bullet pose still equals
    // the last one written.
    WriteTransform(true);
}

// Only notes the target; PrepareStep carries it out in the next step. A later call before then
// replaces it.
void Rigidbody::MovePosition(Vec3 p) {
    live_.movePosition = true;
    live_.moveTarget = p;
}

void Rigidbody::MoveRotation(Quat q) {
    live_.moveRotation = true;
    live_.moveRotationTarget = glm::normalize(q);
}

Vec3 Rigidbody::velocity() const {
    return live_.body ? ToVec3(live_.body->getLinearVelocity()) : Vec3{0.0f};
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (!live_.body) return;
    live_.body->setLinearVelocity(ToBt(v));
    // Setting zero velocity does not wake a sleeping body.
    if (glm::dot(v, v) > 0.0f) live_.body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return live_.body ? ToVec3(live_.body->getAngularVelocity()) : Vec3{0.0f};
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
    if (!live_.body) return;
    live_.body->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0.0f) live_.body->activate(true);
}

// Force and Acceleration are gathered and act over the whole next step; Impulse and VelocityChange
// alter the velocity at once. Kinematic bodies ignore all four.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    btRigidBody* b = live_.body.get();
    if (!b || !Dynamic()) return;
    switch (mode) {
        case ForceMode::Force:
            live_.force += f;
            break;
        case ForceMode::Acceleration:
            live_.acceleration += f;
            break;
        case ForceMode::Impulse:
            b->applyCentralImpulse(ToBt(f));
            break;
        case ForceMode::VelocityChange:
            // Writing the velocity directly bypasses the frozen axes, so the factor is applied by
            // hand. applyCentralImpulse does this itself.
            b->setLinearVelocity(b->getLinearVelocity() + ToBt(Mul(b->getLinearFactor(), f)));
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeForce(Vec3 f, ForceMode mode) {
    AddForce(rotation() * f, mode);
}

void Rigidbody::AddForceAtPosition(Vec3 f, Vec3 point, ForceMode mode) {
    btRigidBody* b = live_.body.get();
    if (!b || !Dynamic()) return;
    // The lever arm runs from the centre of mass, in world axes, as applyImpulse expects.
    const Vec3 r = point - worldCenterOfMass();
    switch (mode) {
        case ForceMode::Acceleration:
            // Multiplying by mass turns the acceleration into a force, which then falls through.
            // VelocityChange becomes an impulse in the same way.
            f *= mass_;
            [[fallthrough]];
        case ForceMode::Force:
            live_.force += f;
            // A force of (0, 0, 3) at an arm of (1, 0, 0) gives a torque of (0, -3, 0).
            live_.torque += glm::cross(r, f);
            break;
        case ForceMode::VelocityChange:
            f *= mass_;
            [[fallthrough]];
        case ForceMode::Impulse:
            b->applyImpulse(ToBt(f), ToBt(r));
            break;
    }
    b->activate(true);
}

void Rigidbody::AddTorque(Vec3 t, ForceMode mode) {
    btRigidBody* b = live_.body.get();
    if (!b || !Dynamic()) return;
    switch (mode) {
        case ForceMode::Force:
            live_.torque += t;
            break;
        case ForceMode::Acceleration:
            // Kept apart from torque because it is not divided by the inertia.
            live_.angularAcceleration += t;
            break;
        case ForceMode::Impulse:
            b->applyTorqueImpulse(ToBt(t));
            break;
        case ForceMode::VelocityChange:
            b->setAngularVelocity(b->getAngularVelocity() + ToBt(Mul(b->getAngularFactor(), t)));
            break;
    }
    b->activate(true);
}

void Rigidbody::AddRelativeTorque(Vec3 t, ForceMode mode) {
    AddTorque(rotation() * t, mode);
}

Vec3 Rigidbody::GetPointVelocity(Vec3 p) const {
    if (!live_.body) return Vec3{0.0f};
    // Bullet adds the spin about the centre of mass, so the point is passed relative to it, in
    // world axes.
    return ToVec3(live_.body->getVelocityInLocalPoint(ToBt(p) - live_.body->getCenterOfMassPosition()));
}

Vec3 Rigidbody::GetPointVelocityBeforeStep(Vec3 p) const {
    if (!live_.body) return Vec3{0.0f};
    // Uses the velocities saved before the solver changed them, but the centre of mass as it is
    // now, after the step, which is also when the contact point was read.
    return live_.stepVelocity + glm::cross(live_.stepAngularVelocity, p - worldCenterOfMass());
}

Vec3 Rigidbody::centerOfMass() const {
    return live_.com;
}

Vec3 Rigidbody::worldCenterOfMass() const {
    return live_.body ? ToVec3(live_.body->getCenterOfMassPosition()) : transform().position();
}

Vec3 Rigidbody::inertiaTensor() const {
    return live_.inertia;
}

bool Rigidbody::IsSleeping() const {
    return live_.body && live_.body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::WakeUp() {
    if (live_.body) live_.body->activate(true);
}

void Rigidbody::Sleep() {
    // A kinematic body is held in a state that rules out sleep.
    if (!live_.body || isKinematic_) return;
    // Velocity is cleared first, or the body would carry on with it when woken.
    live_.body->setLinearVelocity(btVector3(0, 0, 0));
    live_.body->setAngularVelocity(btVector3(0, 0, 0));
    live_.body->setActivationState(ISLAND_SLEEPING);
}

// ---- step --------------------------------------------------------------------------------------

void Rigidbody::NoteTransform() {
    // Needs live_.body. Called once both sides agree, it sets the baseline for the comparisons in
    // SyncFromTransform and WriteTransform.
    const Transform& t = transform();
    live_.seenPosition = t.position();
    live_.seenRotation = t.rotation();
    live_.seenScale = t.lossyScale();
    const btTransform& bt = live_.body->getWorldTransform();
    live_.writtenPosition = ToVec3(bt.getOrigin());
    live_.writtenRotation = ToQuat(bt.getRotation());
}

void Rigidbody::SyncFromTransform() {
    const Transform& t = transform();
    const Vec3 s = t.lossyScale();
    if (s != live_.seenScale) {
        live_.seenScale = s;
        // Shapes and placements are in world units, so a new scale makes them stale; each collider
        // sees to its own at its next sync.
        for (Collider* c : live_.colliders) c->live_.dirty = true;
    }
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    // Exact comparison works because the seen values were read from this same Transform, so an
    // untouched one gives equal numbers.
    if (p == live_.seenPosition && q == live_.seenRotation) return;
    btRigidBody& b = *live_.body;
    const btVector3 v = b.getLinearVelocity();
    const btVector3 w = b.getAngularVelocity();
    b.setCenterOfMassTransform(ToBt(p + q * live_.com, q));
    b.setLinearVelocity(v);
    b.setAngularVelocity(w);
    b.activate(true);
    if (live_.inWorld) {
        live_.world->bullet().updateSingleAabb(&b);
        live_.world->WakeTouching(b);
    }
    // Both baselines move along, so the teleport is neither repeated at the next sync nor written
    // back as motion.
    live_.seenPosition = p;
    live_.seenRotation = q;
    live_.writtenPosition = ToVec3(b.getWorldTransform().getOrigin());
    live_.writtenRotation = ToQuat(b.getWorldTransform().getRotation());
}

void Rigidbody::PrepareStep(float dt) {
    btRigidBody& b = *live_.body;
    // A body outside the world keeps its pending targets and forces until it is back.
    if (!live_.inWorld) return;
    if (live_.movePosition || live_.moveRotation) {
        // The half that was not requested stays at the body's present pose.
        const Quat q = live_.moveRotation ? live_.moveRotationTarget : rotation();
        const Vec3 p = live_.movePosition ? live_.moveTarget : position();
        const btTransform target = ToBt(p + q * live_.com, q);
        if (isKinematic_) {
            // The step starts from where the body was: Bullet gives it the velocity of the move.
            b.setWorldTransform(target);
        } else {
            const btVector3 v = b.getLinearVelocity();
            const btVector3 w = b.getAngularVelocity();
            // A dynamic body jumps to the target with its velocity unchanged, so the move itself
            // adds no speed.
            b.setCenterOfMassTransform(target);
            b.setLinearVelocity(v);
            b.setAngularVelocity(w);
        }
        b.activate(true);
        live_.world->bullet().updateSingleAabb(&b);
        live_.movePosition = live_.moveRotation = false;
    }
    if (Dynamic()) {
        const Vec3 zero{0.0f};
        if (live_.force != zero || live_.acceleration != zero) {
            // Force 10 on mass 2 with an acceleration of 1 and dt 0.02 gives (5 + 1)·0.02 = 0.12.
            const Vec3 dv = (live_.force / std::max(mass_, 1e-6f) + live_.acceleration) * dt;
            b.setLinearVelocity(b.getLinearVelocity() + ToBt(Mul(b.getLinearFactor(), dv)));
        }
        if (live_.torque != zero || live_.angularAcceleration != zero) {
            // Torque goes through the inverse inertia in world space; angular acceleration is
            // added as it is.
            const btVector3 alpha =
                b.getInvInertiaTensorWorld() * ToBt(live_.torque) + ToBt(live_.angularAcceleration);
            b.setAngularVelocity(b.getAngularVelocity() + b.getAngularFactor() * alpha * btScalar(dt));
        }
    }
    // Cleared even for a kinematic body, so that each push counts for one step and none is left
    // over if the body turns dynamic.
    live_.force = live_.acceleration = live_.torque = live_.angularAcceleration = Vec3{0.0f};
    // Taken after the gathered forces but before Bullet applies gravity and resolves contacts: the
    // velocity the body enters the step with.
    live_.stepVelocity = ToVec3(b.getLinearVelocity());
    live_.stepAngularVelocity = ToVec3(b.getAngularVelocity());
}

void Rigidbody::WriteTransform(bool always) {
    if (isKinematic_) {
        // Contacts never change a kinematic body's velocity: the step's own is the one it met with.
        live_.stepVelocity = ToVec3(live_.body->getLinearVelocity());
        live_.stepAngularVelocity = ToVec3(live_.body->getAngularVelocity());
    }
    const btTransform& bt = live_.body->getWorldTransform();
    const Vec3 bp = ToVec3(bt.getOrigin());
    const Quat bq = ToQuat(bt.getRotation());
    // A resting body leaves its Transform untouched, unless the caller insists, as Teleport does.
    if (!always && bp == live_.writtenPosition && bq == live_.writtenRotation) return;
    Transform& t = transform();
    t.SetPositionAndRotation(bp - bq * live_.com, bq);
    live_.writtenPosition = bp;
    live_.writtenRotation = bq;
    // Read back from the Transform instead of reusing the values just set, so that rounding inside
    // it does not look like a move at the next sync.
    live_.seenPosition = t.position();
    live_.seenRotation = t.rotation();
}

}  // namespace engine
