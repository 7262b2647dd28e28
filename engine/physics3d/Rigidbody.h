#pragma once
// A 3D rigid body in the scene's Physics3DWorld, placed where its object is. Colliders on the
// object and its children make up its shape; its centre of mass is their volume-weighted centre.
//
// Units: metres, kilograms, seconds; rotations as quaternions. Angular velocity is in radians
// per second (the physics engine's own unit, and the one exception to degrees at the API).
//
// The body follows its Transform when code moves the Transform (it teleports there at the next
// step or cast, keeping its velocity) and writes its placement back after every step. A kinematic
// body is moved only by code; its MovePosition and MoveRotation travel during the coming step,
// pushing dynamic bodies in the way.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics3d/ForceMode.h"
#include "engine/physics3d/RigidbodyConstraints.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class Physics3DWorld;

class Rigidbody final : public Component {
    JELLY_COMPONENT(Rigidbody)
public:
    Rigidbody() = default;
    ~Rigidbody() override;
    void Reflect(FieldVisitor& v) override;
    void OnValidate() override;

    float mass() const { return mass_; }
    void SetMass(float kg);
    // The velocity decays as e^(−drag·t) (likewise the angular velocity with angularDrag).
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    std::uint32_t constraints() const { return constraints_; }
    void SetConstraints(std::uint32_t constraints);  // RigidbodyConstraints bits

    // Placement of the body's object (not of its centre of mass).
    Vec3 position() const;
    void SetPosition(Vec3 position);  // teleports, the Transform with it
    Quat rotation() const;
    void SetRotation(Quat rotation);  // teleports, the Transform with it
    // Physics-driven moves for the coming step. A dynamic body simply goes there at the step.
    void MovePosition(Vec3 position);
    void MoveRotation(Quat rotation);

    Vec3 velocity() const;  // of the centre of mass, m/s
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vec3 radiansPerSecond);

    // A kinematic body ignores forces and torques.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vec3 localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vec3 localTorque, ForceMode mode = ForceMode::Force);

    Vec3 GetPointVelocity(Vec3 worldPoint) const;
    // The same as the body went into the last step (before its contacts were resolved).
    Vec3 GetPointVelocityBeforeStep(Vec3 worldPoint) const;
    Vec3 centerOfMass() const;  // in the object's frame, world units
    Vec3 worldCenterOfMass() const;
    Vec3 inertiaTensor() const;  // diagonal, kg·m², about the centre of mass
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The Bullet body; null until the component has woken (and for a dormant template).
    btRigidBody* body() const { return live_.body.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics3DWorld;
    friend class Collider;

    struct Live {
        // Out of line: the Bullet types are only complete in the .cpp.
        Live();
        Live(const Live&);
        ~Live();
        Live& operator=(const Live&) { return *this; }

        Physics3DWorld* world = nullptr;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        bool inWorld = false;
        std::vector<Collider*> colliders;  // solid ones in the compound, and riding triggers
        Vec3 com{0.0f};                    // centre of mass in the object's frame, world units
        Vec3 inertia{0.0f};
        // The Transform's placement as last seen, and the body's last written to it.
        Vec3 seenPosition{0.0f};
        Quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec3 seenScale{1.0f};
        Vec3 writtenPosition{0.0f};
        Quat writtenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        bool movePosition = false, moveRotation = false;
        Vec3 moveTarget{0.0f};
        Quat moveRotationTarget{1.0f, 0.0f, 0.0f, 0.0f};
        // Velocities going into the last step: how fast things met, once the step has resolved it.
        Vec3 stepVelocity{0.0f}, stepAngularVelocity{0.0f};
        // Forces and accelerations (linear, angular) gathered for the coming step.
        Vec3 force{0.0f}, acceleration{0.0f}, torque{0.0f}, angularAcceleration{0.0f};
    };

    void AddToWorld();
    void RemoveFromWorld();
    void ApplySettings();
    // Makes the compound from the attached colliders: centre of mass, inertia, child placements.
    void RebuildShape();
    void Attach(Collider& c);
    void Detach(Collider& c);
    void Teleport(Vec3 position, Quat rotation);
    void NoteTransform();
    void SyncFromTransform();
    void PrepareStep(float dt);
    void WriteTransform(bool always = false);
    bool Dynamic() const;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    std::uint32_t constraints_ = kConstraintsNone;
    Live live_;
};

}  // namespace engine
