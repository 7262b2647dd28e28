#pragma once
// ScoreGroupUIController: the score HUD's counters, found by kind. Where two counters share a
// kind, the first in the list is the one used.
//
// In a scene or prefab file:
//   {
//     "type": "ScoreGroupUIController",
//     "fields": {"_scoreUIControllers": [{"ref": "coinCounter"}, {"ref": "gemCounter"}]}
//   }
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "kit/ui/ScoreType.h"
#include "kit/ui/ScoreUIController.h"

class ScoreGroupUIController final : public engine::Singleton<ScoreGroupUIController> {
    JELLY_COMPONENT(ScoreGroupUIController)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_scoreUIControllers", _scoreUIControllers);
    }

    // Editor tool: refills the list with the active counters on this object and below, in
    // hierarchy order.
    void CollectScoreUIs();
    // The first counter of that kind gets the text; no such counter, nothing happens.
    void SetScoreText(ScoreType scoreType, std::string_view scoreText);
    // The first counter of that kind's icon, or null.
    engine::Transform* GetScoreTransform(ScoreType scoreType) const;

private:
    ScoreUIController* Find(ScoreType scoreType) const;

    std::vector<engine::Ref<ScoreUIController>> _scoreUIControllers;
};
