#pragma once
// LevelText: the level label, "Lv. " and the level number.
//
// In a scene or prefab file:
//   {"type": "LevelText", "fields": {"_levelText": {"ref": "..."}}}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class LevelText final : public engine::Behaviour {
    JELLY_COMPONENT(LevelText)
public:
    static constexpr const char* kPrefix = "Lv. ";

    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_levelText", _levelText); }

    // The number as given, in plain decimal digits (the caller passes index + 1).
    void SetLevelIndex(int levelIndex);

private:
    engine::Ref<engine::Text> _levelText;
};
