#pragma once
// AmbrelTimer: a delay, then an interval that repeats a fixed or unlimited number of times,
// reporting through four callbacks. Configured fluently and driven by the scene's TimerUpdater:
//
//   auto blink = AmbrelTimer::Create(0.5f, 1.0f, -1);   // after 1 s, every 0.5 s, forever
//   blink->OnRepeatStepComplete([this] { Toggle(); });
//   AmbrelTimer::DelayedCallback(2.0f, [this] { ShowPopup(); });
//   co_await timer->WaitForComplete();                   // inside a routine
//
// Timers are shared objects: make them with Create or std::make_shared. The updater holds each
// running timer until its removal has been processed, so a timer nobody else keeps still runs to
// its end. Start, Stop, Restart and Reset may be called at any time, also from the timer's own
// callbacks; none of them fires a callback. All times are seconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

namespace AmbrelGames {

class TimerUpdater;

class AmbrelTimer : public std::enable_shared_from_this<AmbrelTimer> {
public:
    using Callback = std::function<void()>;

    // repeatCount: 0 one interval, n > 0 n + 1 intervals, -1 without end (other negatives as 0).
    // updateEventInterval: least time between two update callbacks, 0 for every tick.
    AmbrelTimer(float interval, float delay, int repeatCount = 0, float updateEventInterval = 0,
                bool isTimeScaleIndependent = false);
    AmbrelTimer(const AmbrelTimer&) = delete;
    AmbrelTimer& operator=(const AmbrelTimer&) = delete;

    // A scaled-time timer, started unless autoStart is false (note the order, unlike the
    // constructor's).
    static std::shared_ptr<AmbrelTimer> Create(float interval, float delay, int repeatCount = 0,
                                               bool autoStart = true, float updateEventInterval = 0);
    // A scaled-time timer with no delay and no repeat, not started.
    static std::shared_ptr<AmbrelTimer> Create(float interval);
    // Runs `callback` once `delay` seconds of scaled time have passed; the updater alone keeps
    // the timer.
    static void DelayedCallback(float delay, Callback callback);

    // Configuration: takes effect at the next tick and never touches the running state.
    AmbrelTimer& SetDelay(float delay);
    AmbrelTimer& SetInterval(float interval);
    AmbrelTimer& SetTimeScaleIndependent(bool isTimeScaleIndependent);
    // The running count follows at the next Start, Restart or Reset.
    AmbrelTimer& SetRepeatCount(int repeatCount);
    // One callback per slot; setting one replaces the previous.
    AmbrelTimer& OnDelayComplete(Callback callback);
    AmbrelTimer& OnComplete(Callback callback);
    AmbrelTimer& OnRepeatStepComplete(Callback callback);
    AmbrelTimer& OnUpdate(Callback callback);

    // Runs a stopped timer on from where it stopped, with the full repeat count again; nothing
    // when already started or completed.
    AmbrelTimer& Start();
    // Pauses a running timer; nothing when not started or completed.
    AmbrelTimer& Stop();
    // From the beginning, in any state, also after completion.
    AmbrelTimer& Restart();
    // Back to the beginning, stopped.
    AmbrelTimer& Reset();

    float ElapsedTimeWithDelay() const { return _elapsedTimeWithDelay < 0 ? 0 : _elapsedTimeWithDelay; }
    // Time since the delay ended, not below 0.
    float ElapsedTime() const;
    // ElapsedTime over the interval, 0..1; with a zero interval 1 once any time has passed.
    float NormalizedElapsedTime() const;
    bool IsStarted() const { return _isStarted; }
    bool IsCompleted() const { return _isCompleted; }
    bool IsDelayCompleted() const { return _isDelayCompleted; }
    bool IsTimeScaleIndependent() const { return _isTimeScaleIndependent; }
    // Of the running count, not the configured one.
    bool IsInfiniteRepeat() const { return _currentRepeatCount == -1; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // Routines that end one frame after the frame in which they first see the delay passed, or
    // the timer completed (or repeating without end); they always wait at least one frame.
    // Each keeps the timer alive while it runs.
    engine::Routine WaitForDelayComplete();
    engine::Routine WaitForComplete();

    // One tick of `deltaTime` seconds; the updater calls it once per pass.
    void Update(float deltaTime);
    // The delay step of a tick: true when the tick belongs to the delay.
    bool HandleDelayState(float deltaTime);

private:
    friend class TimerUpdater;

    // A callback slot that survives being replaced from inside its own call.
    struct CallbackSlot {
        Callback callback;
        std::uint32_t version = 0;
        void Set(Callback c) {
            callback = std::move(c);
            ++version;
        }
        void Fire();
    };

    bool HandleUpdateEvent(float deltaTime);
    bool HandleRepeat();
    void HandleComplete();
    static bool IsInRange(float value, float min, float max) { return min <= value && value <= max; }
    void RegisterUpdateListening();
    void UnregisterUpdateListening();
    static engine::Routine WaitFor(std::shared_ptr<const AmbrelTimer> timer,
                                   bool (*condition)(const AmbrelTimer&));

    std::string _name;
    float _interval = 0;
    float _delay = 0;
    int _repeatCount = 0;
    bool _isTimeScaleIndependent = false;
    float _updateEventInterval = 0;
    float _elapsedTimeWithDelay = 0;
    bool _isStarted = false;
    bool _isCompleted = false;
    bool _isDelayCompleted = false;
    CallbackSlot _delayCompleteCallback;
    CallbackSlot _timerCompleteCallback;
    CallbackSlot _repeatStepCompleteCallback;
    CallbackSlot _timerUpdateCallback;
    float _lastUpdateCallElapsedTime = 0;
    int _currentRepeatCount = 0;

    // Updater bookkeeping: the updater whose list holds this timer (null when none), and whether
    // a removal request is pending there. Lets registration run in constant time.
    TimerUpdater* _updater = nullptr;
    bool _removalPending = false;
};

}  // namespace AmbrelGames
