#pragma once
#include <cstdint>

namespace engine::soft {

// Handle to a blob of a SoftWorld. Once its blob is destroyed the id is stale for good: every
// call with it is a no-op and queries give empty or zero values. A reused slot gets a new
// generation, so an old id never reaches the new blob.
struct BlobId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 only in the null id

    bool IsNull() const { return generation == 0; }
    friend bool operator==(BlobId, BlobId) = default;
};

}  // namespace engine::soft
