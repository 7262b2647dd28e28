#pragma once
// Stopwatch: elapsed time on the steady high-resolution clock. Tests replace that clock with an
// Override so that measured sections take exactly the time they say.
#include <chrono>
#include <functional>

class Stopwatch {
public:
    using Duration = std::chrono::nanoseconds;

    // A new stopwatch, running from now.
    static Stopwatch StartNew() { return Stopwatch(Now()); }
    // Monotonic time since an arbitrary origin: the steady clock, unless an Override is live.
    static Duration Now();

    Duration Elapsed() const { return Now() - started_; }
    void Restart() { started_ = Now(); }

    // Replaces the steady clock with `source` while it lives; overrides nest.
    class Override {
    public:
        explicit Override(std::function<Duration()> source);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        friend class Stopwatch;
        std::function<Duration()> source_;
        Override* previous_;
    };

private:
    explicit Stopwatch(Duration started) : started_(started) {}
    Duration started_;
};
