#pragma once
// A 2D rigid body in the scene's Physics2DWorld, placed where its object is in the XY plane.
// Colliders on the object and its children ride on it.
//
// Units: metres, kilograms, seconds. Angles in degrees, counter-clockwise positive as seen by the
// camera (looking down +Z): the turn about +Z. Angles keep counting past a full turn, as Box2D's.
//
// The body follows its Transform when code moves the Transform (it teleports there at the next
// step or query) and writes its placement back to the Transform after every step. The Move calls
// are physics-driven instead: the body travels to the target during the coming step, with the
// velocity that takes, so that it carries and pushes what touches it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2DWorld;

class Rigidbody2D final : public Component {
    JELLY_COMPONENT(Rigidbody2D)
public:
    Rigidbody2D() = default;
    void Reflect(FieldVisitor& v) override;
    void OnValidate() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // Of the whole body, whatever its colliders' sizes (they only set the spread, i.e. inertia).
    float mass() const { return mass_; }
    void SetMass(float kg);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping, per second.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Continuous collision against other moving bodies too (fast small bodies).
    bool continuous() const { return continuous_; }
    void SetContinuous(bool continuous);

    // World placement of the body's origin (its object's position) and its angle.
    Vec2 position() const;
    void SetPosition(Vec2 position);  // teleports, the Transform with it
    float rotation() const;           // degrees
    void SetRotation(float degrees);  // teleports, the Transform with it

    Vec2 velocity() const;  // m/s
    void SetVelocity(Vec2 velocity);
    float angularVelocity() const;  // degrees per second, counter-clockwise positive
    void SetAngularVelocity(float degreesPerSecond);

    // Physics-driven moves for the coming step (see the top of this file); the last call before
    // the step wins. A static body teleports instead. Box2D turns a body at most a quarter turn
    // per step.
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N·m, counter-clockwise

    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    Vec2 worldCenterOfMass() const;
    float inertia() const;  // kg·m² about the centre of mass
    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // The Box2D body; null until the component has woken (and for a dormant template).
    b2Body* body() const { return live_.body; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2DWorld;
    friend class Collider2D;

    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }

        Physics2DWorld* world = nullptr;
        b2Body* body = nullptr;
        uint32_t serial = 0;
        std::size_t index = 0;  // in the world's body list
        std::vector<Collider2D*> colliders;
        // The Transform's world placement as last seen, and the body's placement last written
        // to it: a difference means code moved one of them.
        Vec3 seenPosition{0.0f, 0.0f, 0.0f};
        Quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vec2 writtenPosition{0.0f, 0.0f};
        float writtenAngle = 0.0f;
        bool movePosition = false, moveRotation = false;
        Vec2 moveTarget{0.0f, 0.0f};
        float moveAngle = 0.0f;
        bool restoreLinear = false, restoreAngular = false;
        Vec2 savedLinear{0.0f, 0.0f};
        float savedAngular = 0.0f;
    };

    void ApplySettings();
    void RefreshMass();
    void Teleport(Vec2 position, float degrees);
    void NoteTransform();
    void SyncFromTransform();
    void PrepareStep(float dt);
    void FinishStep();
    // Only when the body moved since the last write, unless `always`.
    void WriteTransform(bool always = false);

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    bool continuous_ = false;
    Live live_;
};

}  // namespace engine
