#pragma once
// One blob's state inside a SoftWorld: its ring of points and the constraints that hold the ring
// in shape. Internal to the soft-body solver.
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/physics2d/softbody/BlobDef.h"
#include "engine/physics2d/softbody/BlobId.h"

class b2Body;
class b2Fixture;

namespace engine::soft::detail {

// A party touched during one step: a fixture, or another blob when fixture is null. The fixture
// is only compared, never followed, once its step is over.
struct Touch {
    const b2Fixture* fixture = nullptr;
    BlobId blob;
    Vec2 point{0.0f, 0.0f};
    Vec2 normal{0.0f, 0.0f};

    bool SameParty(const Touch& o) const { return fixture == o.fixture && blob == o.blob; }
};

struct Blob {
    void Init(const BlobDef& def, BlobId blobId);
    void SetSoftness(float s);

    // The stages of one sub-step of length h, in the order the world calls them.
    // Speeds relative to `frame` are limited to maxRelativeSpeed (0: no limit).
    void Predict(float h, Vec2 gravity, float maxRelativeSpeed);
    void ResetSubStep();
    // Everything of the ring's shape but its edges, which SolveRingEdges solves first.
    void SolveShape(float h, bool repairing);
    void UpdateVelocities(float h);
    void DampWobble(float h);

    // Box around the ring over the whole sub-step (start and current positions), grown by `grow`.
    void ComputeBounds(float grow);
    Vec2 Centroid() const;
    // Best-fit turn of the rest shape onto the ring, as (cos, sin).
    Vec2 FitRotation(Vec2 centroid) const;
    Vec2 FitRotation(const Vec2* points, Vec2 centroid) const;
    float Area() const;

    BlobId id;
    int count = 0;
    float radius = 0.0f;
    float mass = 0.0f;
    float pointInvMass = 0.0f;
    float friction = 0.0f;
    float damping = 0.0f;
    float gravityScale = 1.0f;
    float softness = 0.0f;
    float shapeCompliance = 0.0f;
    float restEdge = 0.0f;   // ring edge length at rest
    float restStrut = 0.0f;  // distance from a point to the one after next, at rest
    float restArea = 0.0f;
    float minRadius = 0.0f;  // no point comes closer than this to the centre
    BlobFilter filter;
    uint64_t userData = 0;

    std::vector<Vec2> x;     // positions, world
    std::vector<Vec2> prev;  // positions at the start of the sub-step
    std::vector<Vec2> v;     // velocities
    std::vector<Vec2> rest;  // offsets from the centre at rest, unturned

    // Multipliers of the compliant edges, gathered over the passes of one sub-step.
    std::vector<float> edgeLambda;

    // Each point's strongest fixture contact in this sub-step, for friction: the contact's index
    // in the fixture collider, its unit normal toward the point and the positional impulse.
    std::vector<int> contactProxy;
    std::vector<Vec2> contactNormal;
    std::vector<float> contactImpulse;

    // Each point's strongest contact with another ring in this sub-step, for friction: that
    // ring's index in the world (-1 for none), the edge and where along it, the unit normal
    // toward the point and the positional impulse.
    struct RingContact {
        int ring = -1;
        int edge = 0;
        float t = 0.0f;
        Vec2 normal{0.0f, 0.0f};
        float impulse = 0.0f;
    };
    std::vector<RingContact> ringContact;

    // Centre and fitted turn at the start of the sub-step.
    Vec2 startCentre{0.0f, 0.0f};
    Vec2 startRot{1.0f, 0.0f};

    Vec2 lo{0.0f, 0.0f};
    Vec2 hi{0.0f, 0.0f};
    int repairSteps = 0;
    // The kinematic body enclosing the blob during this step (relative speeds are limited
    // against it), or null.
    const b2Body* frame = nullptr;

    std::vector<Touch> touches;      // this step, in the order first found
    std::vector<Touch> lastTouches;  // the step before
};

// The ring edges of `count` blobs, each ring's in its own order, several rings at a time.
void SolveRingEdges(Blob* const* blobs, int count, float h);

}  // namespace engine::soft::detail
