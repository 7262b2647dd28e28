#pragma once
// NumberCountDemo (gallery): a line of numbers that grow by `_growthPerSecond` times a second,
// written minified ("999,999", "1.23M"), each `_spread` times the one before it.
//
// In a scene or prefab file:
//   {
//     "type": "NumberCountDemo",
//     "fields": {
//       "_label": {"ref": "numbersLabel"},
//       "_growthPerSecond": 4,
//       "_spread": 1000,
//       "_count": 4
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class NumberCountDemo final : public engine::Behaviour {
    JELLY_COMPONENT(NumberCountDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_label", _label);
        engine::Field(v, "_start", _start);
        engine::Field(v, "_growthPerSecond", _growthPerSecond);
        engine::Field(v, "_spread", _spread);
        engine::Field(v, "_count", _count, engine::Range{0, 10000});
    }

protected:
    void Update() override;

private:
    engine::Ref<engine::Text> _label;
    float _start = 1;
    float _growthPerSecond = 3;
    float _spread = 1000;
    int _count = 4;
    double _value = 0;
};
