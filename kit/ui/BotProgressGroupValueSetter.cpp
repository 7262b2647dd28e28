/*
 * Awake fills one list of bar references, and SetProgress and Reset work from that list alone, so
 * a bar added under the object later is not picked up.
 */
#include "kit/ui/BotProgressGroupValueSetter.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "kit/utils/ListUtility.h"

void BotProgressGroupValueSetter::Awake() {
    std::vector<LevelProgressController*> bars;
    gameObject().GetComponentsInChildren(bars);
    _botProgressControllers.clear();
    // Starting at 1 leaves out the player's bar: four bars found give bots 0 to 2, and one bar or
    // none leaves the list empty.
    for (std::size_t i = 1; i < bars.size(); ++i) _botProgressControllers.emplace_back(bars[i]);
}

void BotProgressGroupValueSetter::SetProgress(int botIndex, float value, bool isWithAnimation) {
    if (botIndex < 0 || botIndex >= botCount()) {
        // A caller out of step with the scene; writing past the list would be worse than nothing.
        engine::log::Errorf("BotProgressGroupValueSetter on '{}': no bot {} among {}", name(), botIndex,
                            botCount());
        return;
    }
    _botProgressControllers[static_cast<std::size_t>(botIndex)]->SetProgress(value, isWithAnimation);
}

void BotProgressGroupValueSetter::Reset() {
    ListUtility::Iterate(_botProgressControllers, [](engine::Ref<LevelProgressController>& bar) {
        if (bar) bar->Reset();
    });
}
