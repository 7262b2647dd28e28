#pragma once
#include <cstdint>

namespace engine::soft {

// Which fixtures and blobs a blob collides with, by the same rule as b2Filter: the same non-zero
// group always collides (positive) or never does (negative); otherwise both sides must accept
// the other's category. The defaults collide with everything that keeps Box2D's defaults.
struct BlobFilter {
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xFFFF;
    int16_t groupIndex = 0;
};

inline bool FiltersCollide(const BlobFilter& a, uint16_t category, uint16_t mask, int16_t group) {
    if (a.groupIndex == group && group != 0) return group > 0;
    return (a.maskBits & category) != 0 && (mask & a.categoryBits) != 0;
}

}  // namespace engine::soft
