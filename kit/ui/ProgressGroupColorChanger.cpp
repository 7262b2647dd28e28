/*
 * Pairs colours with bars by index, once on creation, and keeps the bars it found.
 */
#include "kit/ui/ProgressGroupColorChanger.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"

void ProgressGroupColorChanger::Awake() {
    std::vector<ProgressColorChanger*> changers;
    gameObject().GetComponentsInChildren(changers);
    _progressColorChangers.assign(changers.begin(), changers.end());
    if (_colors.size() < changers.size())
        engine::log::Errorf("ProgressGroupColorChanger on '{}': {} colours for {} bars; the rest keep theirs",
                            name(), _colors.size(), changers.size());
    // Stops at the shorter list: 3 colours for 5 bars colour bars 0 to 2, and spare colours go
    // unused.
    for (std::size_t i = 0; i < changers.size() && i < _colors.size(); ++i) changers[i]->SetColor(_colors[i]);
}
