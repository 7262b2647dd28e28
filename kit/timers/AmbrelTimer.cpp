/*
 * Runs a single clock, _elapsedTimeWithDelay, through the delay and then the interval, firing
 * callbacks as it passes each stage. On a tick, the delay, update, repeat and completion steps are
 * tried in turn, and the first that applies takes the tick. A repeat winds the clock back by one
 * interval instead of starting another. The control methods only change flags and counters and
 * join or leave the updater's list, which is what makes ticks arrive.
 */
#include "kit/timers/AmbrelTimer.h"

#include "engine/platform/Log.h"
#include "kit/timers/TimerUpdater.h"

namespace AmbrelGames {

// The running count is filled here too, so IsInfiniteRepeat answers correctly before the first
// Start.
AmbrelTimer::AmbrelTimer(float interval, float delay, int repeatCount, float updateEventInterval,
                         bool isTimeScaleIndependent)
    : _interval(interval),
      _delay(delay),
      _repeatCount(repeatCount),
      _isTimeScaleIndependent(isTimeScaleIndependent),
      _updateEventInterval(updateEventInterval),
      _currentRepeatCount(repeatCount) {}

std::shared_ptr<AmbrelTimer> AmbrelTimer::Create(float interval, float delay, int repeatCount, bool autoStart,
                                                 float updateEventInterval) {
    auto timer = std::make_shared<AmbrelTimer>(interval, delay, repeatCount, updateEventInterval, false);
    // Has to follow make_shared: registration looks up the owning shared_ptr, which does not exist
    // yet inside the constructor.
    if (autoStart) timer->Start();
    return timer;
}

std::shared_ptr<AmbrelTimer> AmbrelTimer::Create(float interval) {
    return std::make_shared<AmbrelTimer>(interval, 0.0f, 0, 0.0f, false);
}

void AmbrelTimer::DelayedCallback(float delay, Callback callback) {
    auto timer = std::make_shared<AmbrelTimer>(0.0f, delay, 0, 0.0f, false);
    timer->OnComplete(std::move(callback)).Start();
}

// ---- configuration ---------------------------------------------------------------------------

AmbrelTimer& AmbrelTimer::SetDelay(float delay) {
    _delay = delay;
    return *this;
}
AmbrelTimer& AmbrelTimer::SetInterval(float interval) {
    _interval = interval;
    return *this;
}
AmbrelTimer& AmbrelTimer::SetTimeScaleIndependent(bool isTimeScaleIndependent) {
    _isTimeScaleIndependent = isTimeScaleIndependent;
    return *this;
}
AmbrelTimer& AmbrelTimer::SetRepeatCount(int repeatCount) {
    _repeatCount = repeatCount;
    return *this;
}
AmbrelTimer& AmbrelTimer::OnDelayComplete(Callback callback) {
    _delayCompleteCallback.Set(std::move(callback));
    return *this;
}
AmbrelTimer& AmbrelTimer::OnComplete(Callback callback) {
    _timerCompleteCallback.Set(std::move(callback));
    return *this;
}
AmbrelTimer& AmbrelTimer::OnRepeatStepComplete(Callback callback) {
    _repeatStepCompleteCallback.Set(std::move(callback));
    return *this;
}
AmbrelTimer& AmbrelTimer::OnUpdate(Callback callback) {
    _timerUpdateCallback.Set(std::move(callback));
    return *this;
}

// ---- control ---------------------------------------------------------------------------------

AmbrelTimer& AmbrelTimer::Start() {
    // The clock is left alone below, so a stopped timer resumes where it was. A completed one
    // needs Restart or Reset first.
    if (_isCompleted || _isStarted) return *this;
    _isStarted = true;
    _currentRepeatCount = _repeatCount;
    RegisterUpdateListening();
    return *this;
}

AmbrelTimer& AmbrelTimer::Stop() {
    if (!_isStarted || _isCompleted) return *this;
    _isStarted = false;
    UnregisterUpdateListening();
    return *this;
}

AmbrelTimer& AmbrelTimer::Restart() {
    UnregisterUpdateListening();
    _elapsedTimeWithDelay = 0;
    // From 0, the first update callback again waits a full _updateEventInterval after the delay.
    _lastUpdateCallElapsedTime = 0;
    _isStarted = true;
    _isCompleted = false;
    _isDelayCompleted = false;
    _currentRepeatCount = _repeatCount;
    RegisterUpdateListening();
    return *this;
}

AmbrelTimer& AmbrelTimer::Reset() {
    // Clears only the state of the run; settings and callbacks stay for the next Start.
    UnregisterUpdateListening();
    _elapsedTimeWithDelay = 0;
    _lastUpdateCallElapsedTime = 0;
    _isStarted = false;
    _isCompleted = false;
    _isDelayCompleted = false;
    _currentRepeatCount = _repeatCount;
    return *this;
}

// ---- state -----------------------------------------------------------------------------------

float AmbrelTimer::ElapsedTime() const {
    // Negative during the delay. Each repeat takes one interval off the clock, so this is the time
    // within the current interval, not the total over all repeats.
    const float elapsed = _elapsedTimeWithDelay - _delay;
    return elapsed < 0 ? 0 : elapsed;
}

float AmbrelTimer::NormalizedElapsedTime() const {
    const float elapsed = ElapsedTime();
    // Keeps a zero interval out of the division below.
    if (_interval <= 0) return elapsed > 0 ? 1.0f : 0.0f;
    const float t = elapsed / _interval;
    return t > 1 ? 1.0f : t;
}

engine::Routine AmbrelTimer::WaitForDelayComplete() {
    return WaitFor(shared_from_this(), [](const AmbrelTimer& t) { return t.IsDelayCompleted(); });
}

engine::Routine AmbrelTimer::WaitForComplete() {
    // A timer that repeats without end never completes, so it counts as done here; otherwise the
    // routine would wait forever.
    return WaitFor(shared_from_this(),
                   [](const AmbrelTimer& t) { return t.IsCompleted() || t.IsInfiniteRepeat(); });
}

// Static, with the shared_ptr taken by value, so the coroutine's own copy keeps the timer alive; a
// member coroutine would hold only a bare this.
engine::Routine AmbrelTimer::WaitFor(std::shared_ptr<const AmbrelTimer> timer,
                                     bool (*condition)(const AmbrelTimer&)) {
    // The condition is read before each frame's wait; the frame after it first held ends the wait.
    for (;;) {
        const bool done = condition(*timer);
        co_await engine::NextFrame{};
        if (done) co_return;
    }
}

// ---- one tick --------------------------------------------------------------------------------

void AmbrelTimer::Update(float deltaTime) {
    // Exactly one step acts per tick, in this order.
    if (!HandleDelayState(deltaTime) && !HandleUpdateEvent(deltaTime) && !HandleRepeat()) HandleComplete();
    // Read after the callbacks: a Restart inside the complete callback counts this tick in the
    // new run.
    if (!_isCompleted) _elapsedTimeWithDelay += deltaTime;
}

// The tick whose step would leave 0.._delay ends the delay. With a delay of 1 and ticks of 0.4,
// the third tick runs from 0.8 to 1.2 and fires the callback; the interval's steps begin with the
// fourth. A zero delay still uses up one tick, since 0 lies in the range.
bool AmbrelTimer::HandleDelayState(float deltaTime) {
    if (_isDelayCompleted || !IsInRange(_elapsedTimeWithDelay, 0, _delay)) return false;
    if (!IsInRange(_elapsedTimeWithDelay + deltaTime, 0, _delay)) {
        // Set before the callback, so that a Restart made inside it is not overwritten.
        _isDelayCompleted = true;
        _delayCompleteCallback.Fire();
    }
    return true;
}

bool AmbrelTimer::HandleUpdateEvent(float deltaTime) {
    // Both ends are included: a clock exactly at the end still belongs to the interval, and the
    // repeat or completion comes a tick later.
    const bool inWindow = IsInRange(_elapsedTimeWithDelay, _delay, _delay + _interval);
    // With _updateEventInterval 0.5 and ticks of 0.2, the counter reads 0, 0.2, 0.4, 0.6, so the
    // fourth tick fires and leaves 0.1.
    if (inWindow && _lastUpdateCallElapsedTime >= _updateEventInterval) {
        // The remainder carries over; at most one update per tick however much has piled up.
        _lastUpdateCallElapsedTime -= _updateEventInterval;
        _timerUpdateCallback.Fire();
    }
    // Also grows on the tick that repeats, so update spacing runs on across intervals.
    _lastUpdateCallElapsedTime += deltaTime;
    return inWindow;
}

bool AmbrelTimer::HandleRepeat() {
    // A count of -1 passes and is never lowered. A count of 2 gives two repeat steps, and the
    // third interval ends in completion.
    if (_currentRepeatCount != -1 && _currentRepeatCount < 1) return false;
    // The overshoot carries into the next interval; the delay is not run again.
    _elapsedTimeWithDelay -= _interval;
    // Lowered before the callback, so a Restart or Reset made there keeps its full count.
    if (_currentRepeatCount > 0) --_currentRepeatCount;
    _repeatStepCompleteCallback.Fire();
    return true;
}

void AmbrelTimer::HandleComplete() {
    // Leaving the list and setting the flag come before the callback, because it may call Restart;
    // done afterwards, they would undo the new run.
    UnregisterUpdateListening();
    _isCompleted = true;
    _timerCompleteCallback.Fire();
}

void AmbrelTimer::CallbackSlot::Fire() {
    if (!callback) return;
    // Called from a moved-out copy, so that the callback may replace or clear its own slot.
    const std::uint32_t before = version;
    // The slot is empty while the callback runs, so a nested Fire of the same slot does nothing.
    Callback running = std::move(callback);
    callback = nullptr;
    running();
    // Set raises the version, so a callback that replaced or cleared itself keeps that change;
    // otherwise the original goes back for the next call.
    if (version == before) callback = std::move(running);
}

// ---- updater ---------------------------------------------------------------------------------

void AmbrelTimer::RegisterUpdateListening() {
    // A timer still on a list goes back to that same updater; otherwise the scene's instance is
    // used.
    TimerUpdater* updater = _updater ? _updater : TimerUpdater::Instance();
    if (!updater) {
        engine::log::Error("AmbrelTimer: no TimerUpdater in the scene, the timer cannot run");
        return;
    }
    // Locking the weak pointer gives null for a timer without a shared owner, which can then be
    // logged, where shared_from_this would throw.
    std::shared_ptr<AmbrelTimer> self = weak_from_this().lock();
    if (!self) {
        engine::log::Error(
            "AmbrelTimer: a timer runs only when a std::shared_ptr owns it (Create, std::make_shared)");
        return;
    }
    updater->RegisterTimer(self);
}

void AmbrelTimer::UnregisterUpdateListening() {
    // Only a listed timer can have a removal to request, and a listed timer is shared-owned.
    if (_updater) _updater->UnregisterTimer(shared_from_this());
}

}  // namespace AmbrelGames
