/*
 * Looks counters up by kind with a linear search over the list. Both public accessors go through
 * Find, which returns null for an absent kind.
 */
#include "kit/ui/ScoreGroupUIController.h"

#include "engine/core/GameObject.h"

void ScoreGroupUIController::CollectScoreUIs() {
    std::vector<ScoreUIController*> found;
    gameObject().GetComponentsInChildren(found);
    // Replaces the whole list, so running the tool again adds no duplicates.
    _scoreUIControllers.assign(found.begin(), found.end());
}

void ScoreGroupUIController::SetScoreText(ScoreType scoreType, std::string_view scoreText) {
    if (ScoreUIController* counter = Find(scoreType)) counter->SetText(scoreText);
}

engine::Transform* ScoreGroupUIController::GetScoreTransform(ScoreType scoreType) const {
    ScoreUIController* counter = Find(scoreType);
    return counter ? counter->ImageTransform() : nullptr;
}

ScoreUIController* ScoreGroupUIController::Find(ScoreType scoreType) const {
    // Empty references are skipped, so a gap in the list does no harm.
    for (const engine::Ref<ScoreUIController>& counter : _scoreUIControllers)
        if (counter && counter->type == scoreType) return counter.Get();
    return nullptr;
}
