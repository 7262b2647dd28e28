#pragma once
// Blobs against the fixtures of the b2World. Internal to the soft-body solver.
//
// A point is tested along its path over the sub-step in the fixture's own body frame, from where
// it was (old body pose) to where it is (new pose), so a wall that sweeps past a point faster
// than its own thickness per sub-step still catches it. Sharp corners of fixtures (thorn tips,
// bomb corners) and round fixtures are tested against the ring's edges too, since they can poke
// between two points without any point entering them.
#include <functional>
#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include "engine/physics2d/softbody/Blob.h"
#include "engine/physics2d/softbody/BodyStates.h"

class b2Fixture;
class b2PolygonShape;
class b2World;

namespace engine::soft::detail {

using FixtureFilter = std::function<bool(BlobId, const b2Fixture&)>;

// One child of one fixture near one blob during a sub-step.
struct Proxy {
    b2Fixture* fixture = nullptr;
    const b2Body* body = nullptr;
    int state = -1;  // in BodyStates; -1 for a static body
    b2Shape::Type type = b2Shape::e_circle;
    bool oneSided = false;
    const b2PolygonShape* polygon = nullptr;
    b2Vec2 a{0.0f, 0.0f};  // circle centre, or first edge end, body frame
    b2Vec2 b{0.0f, 0.0f};  // second edge end
    float reach = 0.0f;    // the shape's own radius plus the skin
    float friction = 0.0f;
    b2Vec2 lo{0.0f, 0.0f};  // body-frame box of the shape grown by reach
    b2Vec2 hi{0.0f, 0.0f};
    bool touched = false;
    Vec2 touchPoint{0.0f, 0.0f};
    Vec2 touchNormal{0.0f, 0.0f};
};

struct FixtureParams {
    float skin = 0.03f;
    float touchSlop = 0.01f;
    float h = 0.0f;  // sub-step length
};

class FixtureCollider {
public:
    void Reserve(int blobs, int proxies);
    // Finds the fixtures near each blob (over its bounds, grown by margin) for this sub-step.
    void Gather(b2World& world, std::vector<Blob>& blobs, const BodyStates& bodies,
                const FixtureFilter& filter, float skin, float margin);
    // One constraint pass: points out of fixtures, then fixture corners out of rings.
    void Solve(std::vector<Blob>& blobs, BodyStates& bodies, const FixtureParams& p);
    // After the velocities are known: Coulomb friction against each point's fixture contact,
    // relative to the fixture's own velocity there.
    void ApplyFriction(std::vector<Blob>& blobs, BodyStates& bodies, float h);
    // Adds the fixtures touched in this sub-step to each blob's touches.
    void CollectTouches(std::vector<Blob>& blobs);

    const Proxy& operator[](int i) const { return proxies_[i]; }

private:
    friend class FixtureQuery;
    void SolvePoints(Blob& blob, int first, int last, BodyStates& bodies, const FixtureParams& p);
    void SolveCorners(Blob& blob, int first, int last, BodyStates& bodies, const FixtureParams& p);

    std::vector<Proxy> proxies_;
    std::vector<int> begin_;  // per blob, then one past the last
};

}  // namespace engine::soft::detail
