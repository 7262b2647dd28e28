#include "kit/timers/TimerUpdater.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "kit/utils/ListUtility.h"

namespace AmbrelGames {

TimerUpdater::TimerUpdater() {
    _timers.reserve(5);
    _removeTimerRequests.reserve(5);
}

TimerUpdater::TimerUpdater(const TimerUpdater& other) : Singleton(other) {
    _timers.reserve(5);
    _removeTimerRequests.reserve(5);
}

TimerUpdater::~TimerUpdater() {
    ReleaseAll();
}

void TimerUpdater::RegisterTimer(const std::shared_ptr<AmbrelTimer>& timer) {
    if (!timer) return;
    if (timer->_updater == this) {
        // Withdraws a pending request; the stale entry is skipped when requests are handled.
        timer->_removalPending = false;
        return;
    }
    if (timer->_updater) {
        // Still listed by another updater (a scene on its way out): it stays there until dropped.
        timer->_updater->RegisterTimer(timer);
        return;
    }
    timer->_updater = this;
    timer->_removalPending = false;
    _timers.push_back(timer);
}

void TimerUpdater::UnregisterTimer(const std::shared_ptr<AmbrelTimer>& timer) {
    if (!timer || timer->_updater != this || timer->_removalPending) return;
    timer->_removalPending = true;
    _removeTimerRequests.push_back(timer);
}

void TimerUpdater::Update() {
    HandleRemoveRequests();
    UpdateTimers();
}

void TimerUpdater::HandleRemoveRequests() {
    if (_removeTimerRequests.empty()) return;
    bool removed = false;
    for (const auto& timer : _removeTimerRequests) {
        if (!timer->_removalPending) continue;
        timer->_removalPending = false;
        timer->_updater = nullptr;
        removed = true;
    }
    // One sweep for all requests keeps the order of the others and costs one pass over the list.
    if (removed)
        std::erase_if(_timers, [](const std::shared_ptr<AmbrelTimer>& t) { return t->_updater == nullptr; });
    _removeTimerRequests.clear();
}

void TimerUpdater::UpdateTimers() {
    const float scaled = engine::Time::DeltaTime();
    const float unscaled = engine::Time::UnscaledDeltaTime();
    ListUtility::Iterate(_timers, [scaled, unscaled](const std::shared_ptr<AmbrelTimer>& entry, int) {
        // The entry may move when a callback registers a timer; the timer itself stays put.
        AmbrelTimer& timer = *entry;
        timer.Update(timer.IsTimeScaleIndependent() ? unscaled : scaled);
    });
}

void TimerUpdater::ReleaseAll() {
    for (const auto& timer : _timers) {
        timer->_updater = nullptr;
        timer->_removalPending = false;
    }
    // Moved out first: releasing the last reference may run a callback's destructors, which must
    // find the lists in a consistent state.
    auto timers = std::move(_timers);
    auto requests = std::move(_removeTimerRequests);
    _timers.clear();
    _removeTimerRequests.clear();
}

}  // namespace AmbrelGames
