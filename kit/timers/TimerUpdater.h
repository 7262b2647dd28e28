#pragma once
// TimerUpdater: the one scene component that ticks every registered AmbrelTimer once per frame,
// with the unscaled delta for time-scale-independent timers and the scaled delta for the rest.
//
// Removals wait for the start of the next pass, and a pass ticks only the timers listed when it
// began, so timers that start, stop or complete inside callbacks never disturb the pass in
// progress. For each timer the last of RegisterTimer and UnregisterTimer before a pass decides
// whether that pass ticks it. A pass allocates nothing.
//
// In a scene or prefab file:
//   {"type": "TimerUpdater"}
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Singleton.h"
#include "kit/timers/AmbrelTimer.h"

namespace AmbrelGames {

class TimerUpdater : public engine::Singleton<TimerUpdater> {
    JELLY_COMPONENT(TimerUpdater)
public:
    TimerUpdater();
    // A copy (a template instantiated) starts with no timers: a timer runs in one updater.
    TimerUpdater(const TimerUpdater& other);
    ~TimerUpdater() override;

    // Ticked once per pass from the next pass on; a pending removal of it is withdrawn. A timer
    // already listed keeps its place.
    void RegisterTimer(const std::shared_ptr<AmbrelTimer>& timer);
    // Not ticked from the next pass on.
    void UnregisterTimer(const std::shared_ptr<AmbrelTimer>& timer);

    // Timers in the list, pending removals included.
    std::size_t TimerCount() const { return _timers.size(); }

protected:
    void Update() override;
    void OnDestroySpecific() override { ReleaseAll(); }

private:
    void HandleRemoveRequests();
    void UpdateTimers();
    void ReleaseAll();

    std::vector<std::shared_ptr<AmbrelTimer>> _timers;               // registration order
    std::vector<std::shared_ptr<AmbrelTimer>> _removeTimerRequests;  // request order
};

}  // namespace AmbrelGames
