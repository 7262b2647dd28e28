#pragma once
// ProgressGroupColorChanger: gives each bar of a race display its colour on creation: the i-th
// colour to the i-th bar in hierarchy order (active bars on this object and below).
//
// In a scene or prefab file:
//   {"type": "ProgressGroupColorChanger", "fields": {"_colors": ["#4F8BFF", "#FF5C7A"]}}
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "kit/ui/ProgressColorChanger.h"

class ProgressGroupColorChanger final : public engine::Behaviour {
    JELLY_COMPONENT(ProgressGroupColorChanger)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_colors", _colors);
        engine::Field(v, "_progressColorChangers", _progressColorChangers);
    }

protected:
    void Awake() override;

private:
    // One per bar, in hierarchy order.
    std::vector<engine::Color> _colors;
    // Rebuilt on creation.
    std::vector<engine::Ref<ProgressColorChanger>> _progressColorChangers;
};
