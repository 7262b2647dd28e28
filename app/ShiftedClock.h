#pragma once
// The system clock moved to another day: it reads a chosen local date and time at launch and runs
// on in real time from there, in the system's time zone. The hidden --clock option sets it, so
// that the days counted by the retention checks can be tried without waiting for them.
#include <string_view>

#include "engine/platform/Clock.h"
#include "engine/platform/Status.h"

class ShiftedClock final : public engine::Clock {
public:
    // `localStart` is "YYYY-MM-DD HH:MM:SS" (or "YYYY-MM-DD", at midnight) in local time.
    static engine::StatusOr<ShiftedClock> Parse(std::string_view localStart);

    TimePoint Now() const override;
    std::tm ToLocal(TimePoint t) const override { return system_.ToLocal(t); }
    TimePoint FromLocal(const std::tm& local) const override { return system_.FromLocal(local); }

private:
    explicit ShiftedClock(TimePoint::duration shift) : shift_(shift) {}

    engine::SystemClock system_;
    TimePoint::duration shift_;
};
