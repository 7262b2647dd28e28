/*
 * Gathers bars and markers into two lists on creation, then polls the bars and moves a single mark
 * when the leader changes. The lists are matched by index alone, so the hierarchy must yield bars
 * and markers in the same order.
 */
#include "kit/ui/ProgressGroupFirstPlaceHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void ProgressGroupFirstPlaceHandler::Awake() {
    std::vector<LevelProgressController*> bars;
    gameObject().GetComponentsInChildren(bars);
    _progressControllers.assign(bars.begin(), bars.end());
    std::vector<ProgressFirstPlaceChanger*> markers;
    gameObject().GetComponentsInChildren(markers);
    _progressFirstPlaceChangers.assign(markers.begin(), markers.end());
}

void ProgressGroupFirstPlaceHandler::LateUpdate() {
    if (engine::Time::FrameCount() % kCheckEveryFrames != 0) return;
    // One pass, strictly greater: equal values leave the lead with the earlier bar.
    int leader = -1;
    float best = 0;
    for (std::size_t i = 0; i < _progressControllers.size(); ++i) {
        LevelProgressController* bar = _progressControllers[i].Get();
        // A skipped bar still uses up its index, so the bars after it keep their own markers.
        if (!bar) continue;
        const float value = bar->GetProgress();
        // The test for no leader yet admits the first bar found whatever its value, so the initial
        // 0 in `best` is not compared.
        if (leader < 0 || value > best) {
            leader = static_cast<int>(i);
            best = value;
        }
    }
    if (leader < 0 || !(best > kLeadThreshold) || leader == _currentFirstPlaceIndex) return;
    // Leaves before the old mark is cleared, so the previous leader stays marked.
    if (leader >= static_cast<int>(_progressFirstPlaceChangers.size())) return;  // a bar without a marker

    if (_currentFirstPlaceIndex != -1)
        _progressFirstPlaceChangers[static_cast<std::size_t>(_currentFirstPlaceIndex)]->SetFirstPlace(false);
    _currentFirstPlaceIndex = leader;
    _progressFirstPlaceChangers[static_cast<std::size_t>(leader)]->SetFirstPlace(true);
}
