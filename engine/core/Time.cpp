/*
 * Clamps clock settings before storing them: both durations to at least 0.0001 seconds, the time
 * scale to at least zero, even with asserts compiled out.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>

namespace engine {

void Time::SetFixedDeltaTime(float seconds) {
    assert(seconds > 0 && "the fixed step must be positive");
    state_.fixedDeltaTime = std::max(seconds, 0.0001f);
}

void Time::SetTimeScale(float scale) {
    assert(scale >= 0 && "time scale cannot be negative");
    state_.timeScale = std::max(scale, 0.0f);
}

void Time::SetMaximumDeltaTime(float seconds) { state_.maximumDeltaTime = std::max(seconds, 0.0001f); }

}  // namespace engine
