#pragma once
// Wall-clock time and the local calendar, behind an interface so that code which counts days (the
// retention checks) can be run against a clock a test sets. Frame time is not this: see engine Time.
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;

    virtual TimePoint Now() const = 0;
    // The local calendar fields of `t` in this clock's time zone, as <ctime> defines them.
    virtual std::tm ToLocal(TimePoint t) const = 0;
    // The instant a local calendar time names; out-of-range fields roll over as mktime rolls them.
    virtual TimePoint FromLocal(const std::tm& local) const = 0;

    // The local date and time of `t` to the second, in the current global C++ locale's own form:
    // its date, a space, its time ("%x %X").
    std::string FormatLocal(TimePoint t) const;
    // Reads back what FormatLocal wrote under the same locale; anything else (other text, a date that
    // does not exist, trailing characters) fails with a message quoting the text.
    StatusOr<TimePoint> ParseLocal(std::string_view text) const;

    // The clock the engine and the kit read: the system clock unless an Override names another.
    static const Clock& Current();

    class Override {
    public:
        explicit Override(const Clock& clock);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        const Clock* previous_;
    };
};

// The operating system's clock and time zone.
class SystemClock final : public Clock {
public:
    TimePoint Now() const override;
    std::tm ToLocal(TimePoint t) const override;
    TimePoint FromLocal(const std::tm& local) const override;
};

// A clock that stands still until told to move, in a fixed time zone (an offset from UTC, no
// daylight saving), so tests give the same dates on every machine.
class ManualClock final : public Clock {
public:
    explicit ManualClock(TimePoint now, std::chrono::minutes utcOffset = std::chrono::minutes(0))
        : now_(now), offset_(utcOffset) {}

    // The instant of a local calendar time in this clock's zone: month 1-12, day 1-31.
    TimePoint At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) const;

    void Set(TimePoint now) { now_ = now; }
    void Advance(std::chrono::seconds by) { now_ += by; }

    TimePoint Now() const override { return now_; }
    std::tm ToLocal(TimePoint t) const override;
    TimePoint FromLocal(const std::tm& local) const override;

private:
    TimePoint now_;
    std::chrono::minutes offset_;
};

}  // namespace engine
