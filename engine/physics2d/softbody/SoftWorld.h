#pragma once
// Soft-body blobs (jellies) coupled with a Box2D world.
//
// Each blob is a ring of point masses held in shape by extended position-based dynamics: ring
// edges, struts against folding, shape matching toward its rest circle turned to fit (this gives
// the wobble; softness sets how far it gives), a floor on each point's distance to the centre and
// one hard area constraint. Blobs collide with every non-sensor fixture of the b2World (circles,
// polygons, edges, chains; static, kinematic and dynamic bodies: dynamic ones are pushed back)
// and with each other.
//
// SoftWorld::Step drives the b2World's own Step: per Step(dt) it runs SoftWorldDef::subSteps
// sub-steps, each stepping the b2World first and then the points against where the bodies went.
// So a game with blobs calls SoftWorld::Step in place of b2World::Step. Forces applied to bodies
// before a Step act over the whole of it (they are cleared once, at its end, if the b2World
// clears forces automatically). The b2World's contact listener hears every sub-step.
//
// Instant reversals of a fast-turning board crumple rings: walls and rings meet at well over
// 100 m/s. Each point's speed relative to the kinematic body that encloses its blob (the board:
// the smallest kinematic body whose fixtures' box holds the blob's centre) is therefore limited to
// SoftWorldDef::maxRelativeSpeed. That is a drag toward the board's motion only past normal play
// speeds (a fall across the whole board stays under it), it keeps the board turning exactly as it
// is driven, and it holds whatever drives the board.
//
// Units: world units (metres), seconds, kilograms; angles in degrees. Not thread-safe; one thread.
// Outputs are bit-identical for identical inputs: nothing is walked in pointer order.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics2d/softbody/BlobCollider.h"
#include "engine/physics2d/softbody/BlobDef.h"
#include "engine/physics2d/softbody/BlobId.h"
#include "engine/physics2d/softbody/BodyStates.h"
#include "engine/physics2d/softbody/ContactBegin.h"
#include "engine/physics2d/softbody/FixtureCollider.h"
#include "engine/physics2d/softbody/SoftProfile.h"
#include "engine/physics2d/softbody/SoftWorldDef.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine::soft {

// Decides per blob and fixture whether they may collide, after the filter bits agree. Called
// during Step for fixtures near the blob; it must not change the b2World.
using FixtureFilter = detail::FixtureFilter;

class SoftWorld {
public:
    // The b2World must outlive this SoftWorld.
    explicit SoftWorld(b2World& world, const SoftWorldDef& def = {});
    SoftWorld(const SoftWorld&) = delete;
    SoftWorld& operator=(const SoftWorld&) = delete;

    // Creating and destroying allocate; Step does not, once the blobs exist. A def with a
    // non-positive radius or mass, or fewer than 6 or more than 64 points, is a programmer error.
    BlobId CreateBlob(const BlobDef& def);
    void DestroyBlob(BlobId id);
    bool IsValid(BlobId id) const;
    int BlobCount() const { return int(blobs_.size()); }
    // Blobs in creation order, 0 .. BlobCount() - 1.
    BlobId BlobAt(int i) const { return blobs_[i].id; }
    // Room for this many blobs, so that creating them does not move the ones already made.
    void Reserve(int blobs);

    // One physics step of dt seconds; see the top of this file. dt <= 0 only clears the reports.
    void Step(float dt);

    // What touching began during the last Step, in blob order. Valid until the next Step: creating
    // and destroying blobs leave it be, so it may be walked while reacting to it (ids in it may go
    // stale on the way).
    std::span<const ContactBegin> ContactBegins() const { return begins_; }

    // The ring, world positions, counter-clockwise; empty for a stale id. Valid until the next
    // Step, create or destroy. Point i sits at angle Angle() + 360 i / count at rest.
    std::span<const Vec2> Outline(BlobId id) const;
    // The ring grown by the skin: the surface where the blob meets what it touches, for a mesh that
    // should show no gap. Writes min(out.size(), point count) points and returns how many.
    int SurfaceOutline(BlobId id, std::span<Vec2> out) const;
    // The ring at rest, as offsets from the centre at angle 0 (for texture coordinates).
    std::span<const Vec2> RestOutline(BlobId id) const;
    Vec2 Center(BlobId id) const;
    float Angle(BlobId id) const;  // degrees, the turn of the rest shape that fits the ring best
    Vec2 Velocity(BlobId id) const;
    float Area(BlobId id) const;
    float RestArea(BlobId id) const;
    float Radius(BlobId id) const;
    float Mass(BlobId id) const;
    uint64_t UserData(BlobId id) const;

    // Moves the blob as it is, shape and motion included, so that its centre is `center` and its
    // angle `angleDegrees` (a level being placed).
    void SetTransform(BlobId id, Vec2 center, float angleDegrees);
    // Every point gets this velocity: spin and wobble stop.
    void SetVelocity(BlobId id, Vec2 velocity);
    // Spread over the whole blob (kg m/s).
    void ApplyLinearImpulse(BlobId id, Vec2 impulse);
    void SetSoftness(BlobId id, float softness);
    void SetFriction(BlobId id, float friction);
    void SetDamping(BlobId id, float damping);
    void SetGravityScale(BlobId id, float scale);
    void SetFilter(BlobId id, const BlobFilter& filter);
    void SetUserData(BlobId id, uint64_t userData);

    void SetFixtureFilter(FixtureFilter filter) { filter_ = std::move(filter); }
    // Call before destroying a fixture (or from the b2DestructionListener) when blobs may touch
    // it: a new fixture at the same address must not inherit its touches.
    void ForgetFixture(const b2Fixture* fixture);

    const SoftWorldDef& Def() const { return def_; }
    void SetDef(const SoftWorldDef& def);
    // Where the last step's time went, filled only while profiling is on (off by default: the
    // clock reads cost a few per cent of a step).
    void SetProfiling(bool on) { profiling_ = on; }
    bool Profiling() const { return profiling_; }
    const SoftProfile& Profile() const { return profile_; }
    b2World& World() { return world_; }

private:
    detail::Blob* Find(BlobId id);
    const detail::Blob* Find(BlobId id) const;
    void ReserveScratch(int blobs);
    void FindFrames();
    void FinishStep();

    struct Slot {
        uint32_t generation = 1;
        int dense = -1;  // index in blobs_, -1 while free
    };
    struct Frame {
        const b2Body* body = nullptr;
        Vec2 lo{0.0f, 0.0f};
        Vec2 hi{0.0f, 0.0f};
    };

    b2World& world_;
    SoftWorldDef def_;
    FixtureFilter filter_;
    std::vector<detail::Blob> blobs_;  // creation order
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    detail::BodyStates bodies_;
    detail::FixtureCollider fixtures_;
    detail::BlobCollider pairs_;
    std::vector<Frame> frames_;
    std::vector<ContactBegin> begins_;       // reported
    std::vector<ContactBegin> spareBegins_;  // filled by the next Step
    std::vector<detail::Blob*> rings_;      // blobs_ as pointers, for the edge lanes
    SoftProfile profile_;
    bool profiling_ = false;
};

}  // namespace engine::soft
