#pragma once
// ProgressGroupFirstPlaceHandler: marks the bar of a race display that leads. Every fifth frame,
// after all per-frame updates, the bar with the greatest value (the first in hierarchy order among
// equals) takes the mark if its value is above 0.05. Once set, the mark moves only to another
// leader above 0.05; bars reset to 0 leave the last leader marked. Bar i carries marker i.
//
// In a scene or prefab file:
//   {"type": "ProgressGroupFirstPlaceHandler"}
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/ProgressFirstPlaceChanger.h"

class ProgressGroupFirstPlaceHandler final : public engine::Behaviour {
    JELLY_COMPONENT(ProgressGroupFirstPlaceHandler)
public:
    static constexpr int kCheckEveryFrames = 5;
    static constexpr float kLeadThreshold = 0.05f;

    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_progressControllers", _progressControllers);
        engine::Field(v, "_progressFirstPlaceChangers", _progressFirstPlaceChangers);
        engine::Field(v, "_currentFirstPlaceIndex", _currentFirstPlaceIndex);
    }

    // The bar marked first, or -1.
    int currentFirstPlaceIndex() const { return _currentFirstPlaceIndex; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    // Both rebuilt on creation from this object and below.
    std::vector<engine::Ref<LevelProgressController>> _progressControllers;
    std::vector<engine::Ref<ProgressFirstPlaceChanger>> _progressFirstPlaceChangers;
    int _currentFirstPlaceIndex = -1;
};
