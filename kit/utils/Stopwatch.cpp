/*
 * Supplies the stopwatch's time readings: live overrides form a stack linked through previous_,
 * and a reading asks the top one before the steady clock.
 */
#include "kit/utils/Stopwatch.h"

#include <utility>

namespace {
Stopwatch::Override*& Current() {
    static Stopwatch::Override* current = nullptr;
    return current;
}
}  // namespace

Stopwatch::Override::Override(std::function<Duration()> source)
    : source_(std::move(source)), previous_(Current()) {
    Current() = this;
}

Stopwatch::Override::~Override() {
    // Overrides must end in reverse order of creation, because each puts back the one it found.
    Current() = previous_;
}

Stopwatch::Duration Stopwatch::Now() {
    // An override with an empty source falls through to the steady clock, not to the override
    // beneath it.
    if (const Override* o = Current(); o && o->source_) return o->source_();
    return std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now().time_since_epoch());
}
