#pragma once
#include "engine/math/Types.h"
#include "engine/physics2d/softbody/BlobId.h"

class b2Fixture;

namespace engine::soft {

// A blob started touching another party during the last SoftWorld::Step: it touches it in this
// step and did not in the step before. The other party is a Box2D fixture or, when `fixture` is
// null, another blob; a blob pair gives one report, naming the earlier-created blob as `blob`.
// `fixture` is valid until the caller destroys it; no report outlives the next Step.
struct ContactBegin {
    BlobId blob;
    b2Fixture* fixture = nullptr;
    BlobId otherBlob;
    Vec2 point{0.0f, 0.0f};   // world position where the touch was first found
    Vec2 normal{0.0f, 0.0f};  // world unit vector from the other party toward `blob`
};

}  // namespace engine::soft
