#pragma once
// Blobs against each other: each point of one ring is kept a skin outside the other ring, the
// correction shared between the point and the nearest edge's two points. Internal to the solver.
#include <vector>

#include "engine/physics2d/softbody/Blob.h"

namespace engine::soft::detail {

class BlobCollider {
public:
    void Reserve(int blobs, int points, int pairs);
    // Pairs whose boxes overlap in this sub-step, in blob order.
    void FindPairs(const std::vector<Blob>& blobs);
    // One constraint pass over the pairs.
    void Solve(std::vector<Blob>& blobs, float skin, float touchSlop);
    // After the velocities are known: Coulomb friction between touching rings.
    void ApplyFriction(std::vector<Blob>& blobs, float h) const;
    // Adds the blobs touched in this sub-step to the earlier blob of each pair.
    void CollectTouches(std::vector<Blob>& blobs);

private:
    struct Pair {
        int a = 0;  // dense indices, a < b
        int b = 0;
        bool touched = false;
        Vec2 point{0.0f, 0.0f};
        Vec2 normal{0.0f, 0.0f};  // from b toward a
    };
    // A ring as seen from its centre, refreshed once a pass: most rings are star-shaped about
    // their centre, and then the edge facing a point is found by its angle alone.
    struct RingIndex {
        Vec2 centre{0.0f, 0.0f};
        float reach = 0.0f;  // no point is farther than this from the centre
        bool star = false;
        float origin = 0.0f;  // angle of point 0, which the angles are measured from
        int first = 0;        // into angles_
        bool used = false;
    };
    void Index(const Blob& blob, RingIndex& index);
    void PointsAgainstRing(Blob& points, Blob& ring, int ringIndex, float skin, float touchSlop, Pair& pair,
                           float normalSign) const;

    std::vector<Pair> pairs_;
    std::vector<RingIndex> rings_;  // per blob
    std::vector<float> angles_;     // each indexed ring's point angles, from its point 0
};

}  // namespace engine::soft::detail
