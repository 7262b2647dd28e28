/*
 * Holds the shuffle's generator, which is seeded once and keeps its state between calls.
 */
#include "kit/utils/ListUtility.h"

#include <chrono>
#include <cstdint>

#include "engine/platform/Clock.h"

engine::Random& ListUtility::RandomNumberGenerator() {
    static engine::Random random(
        static_cast<std::uint64_t>(engine::Clock::Current().Now().time_since_epoch().count()));
    return random;
}
