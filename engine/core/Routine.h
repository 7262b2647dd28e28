#pragma once
// Routines: frame-stepped C++20 coroutines run by the scene for a Behaviour.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.5f};   // scaled time
//       co_await NextFrame{};
//       co_await EndOfFrame{};           // after rendering, this frame
//       co_await OtherRoutine();         // advanced frame by frame until it finishes
//   }
//   StartRoutine(Blink());
//
// A routine runs at once up to its first wait. Waiting routines resume after the per-frame
// steps (EndOfFrame ones after rendering). Starting one allocates its coroutine frame; waiting
// and resuming allocate nothing.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
// Resumes on the first frame step at which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

using RoutineId = std::uint32_t;

class Routine {
public:
    enum class WaitKind : std::uint8_t { None, Seconds, Realtime, NextFrame, EndOfFrame, Until, Child };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;  // Seconds: Time::FrameClock; Realtime: Time::UnscaledClock
        int frame = 0;     // the frame in which the wait began
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;  // awaited routine, owned by this frame

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(EndOfFrame);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Advances the routine if its wait is over; returns true once it has finished.
    // `endOfFrame` selects which waits may resume: EndOfFrame ones only then.
    static bool Step(Handle h, bool endOfFrame);
    static void DestroyChain(Handle h);

private:
    void Destroy() {
        if (handle_) DestroyChain(handle_);
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace engine
