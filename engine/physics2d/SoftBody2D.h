#pragma once
// A soft-body blob (a jelly) in the scene's Physics2DWorld: a ring of point masses that wobbles,
// squashes and keeps its area, colliding with the 2D colliders and with other blobs.
//
// The blob is made where the object is when the component is enabled, and dropped when it is
// disabled. Its centre is written to the object's position after every step (its rotation is
// left alone); moving the object by code moves the blob with it, shape and motion kept. Touches
// are reported like rigid ones: both parties get OnCollisionEnter2D after the step.
//
// Units: metres, kilograms, seconds; the radius is scaled by the larger of the object's X and Y
// scales.
#include <cstdint>
#include <span>

#include "engine/core/Component.h"
#include "engine/physics2d/softbody/BlobId.h"

namespace engine {

class Physics2DWorld;

class SoftBody2D final : public Component {
    JELLY_COMPONENT(SoftBody2D)
public:
    SoftBody2D() = default;
    void Reflect(FieldVisitor& v) override;
    void OnValidate() override;

    // Shape settings: changing them makes the blob anew (at rest, where it is).
    float radius() const { return radius_; }
    void SetRadius(float radius);
    int pointCount() const { return points_; }
    void SetPointCount(int points);  // 6..64
    float mass() const { return mass_; }
    void SetMass(float kg);

    // 0 firm .. 1 soft: how far the blob gives before its rest shape pulls it back.
    float softness() const { return softness_; }
    void SetSoftness(float softness);
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Rate (1/s) at which the wobble dies out.
    float damping() const { return damping_; }
    void SetDamping(float damping);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // The blob as it is; the object's placement while it has no blob (disabled, dormant).
    Vec2 center() const;
    float angle() const;  // degrees, the turn of the rest shape that fits the ring best
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);  // every point: spin and wobble stop
    void AddImpulse(Vec2 impulse);    // kg·m/s, spread over the whole blob
    // The ring in world space, counter-clockwise; valid until the next physics step. Empty
    // without a blob.
    std::span<const Vec2> outline() const;
    // The ring at rest as offsets from the centre, unturned (for texture coordinates).
    std::span<const Vec2> restOutline() const;
    float area() const;
    float restArea() const;

    bool HasBlob() const;
    soft::BlobId blob() const { return live_.blob; }
    // Order of creation among the scene's physics parties; reports are handed out in it.
    uint32_t serial() const { return live_.serial; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;

    struct Live {
        Live() = default;
        Live(const Live&) {}
        Live& operator=(const Live&) { return *this; }

        Physics2DWorld* world = nullptr;
        soft::BlobId blob;
        uint32_t serial = 0;
        std::size_t index = 0;  // in the world's blob list
        Vec3 seenPosition{0.0f, 0.0f, 0.0f};
        Vec3 seenScale{1.0f, 1.0f, 1.0f};
    };

    void Make(Vec2 velocity);
    void Drop();
    void Remake();
    void SyncFromTransform();
    void AfterStep();

    float radius_ = 0.5f;
    int points_ = 16;
    float mass_ = 1.0f;
    float softness_ = 0.5f;
    float friction_ = 0.4f;
    float damping_ = 2.0f;
    float gravityScale_ = 1.0f;
    Live live_;
};

}  // namespace engine
