#pragma once
// BotProgressGroupValueSetter: sets the bots' bars of a race display. The bars are the level
// progress bars on this object and below, in hierarchy order, without the first one, which is
// the player's: bot 0 is the group's second bar. Fixed on creation.
//
// In a scene or prefab file:
//   {"type": "BotProgressGroupValueSetter"}
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "kit/ui/LevelProgressController.h"

class BotProgressGroupValueSetter final : public engine::Singleton<BotProgressGroupValueSetter> {
    JELLY_COMPONENT(BotProgressGroupValueSetter)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_botProgressControllers", _botProgressControllers);
    }

    void SetProgress(int botIndex, float value, bool isWithAnimation);
    // Every bot bar back to 0.
    void Reset();

    int botCount() const { return static_cast<int>(_botProgressControllers.size()); }

protected:
    // Builds the list; the manager is left to Instance's search to find.
    void Awake() override;

private:
    // Read-only: rebuilt on creation.
    std::vector<engine::Ref<LevelProgressController>> _botProgressControllers;
};
