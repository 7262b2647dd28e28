#pragma once
// ProgressFirstPlaceChanger: one race bar's first-place marker: one indicator while the bar leads,
// the other while it does not. It starts as not leading.
//
// In a scene or prefab file:
//   {
//     "type": "ProgressFirstPlaceChanger",
//     "fields": {"_firstPlaceIndicator": {"ref": "crown"}, "_otherPlaceIndicator": {"ref": "place"}}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ProgressFirstPlaceChanger final : public engine::Behaviour {
    JELLY_COMPONENT(ProgressFirstPlaceChanger)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_firstPlaceIndicator", _firstPlaceIndicator, engine::kRequired);
        engine::Field(v, "_otherPlaceIndicator", _otherPlaceIndicator, engine::kRequired);
    }

    void SetFirstPlace(bool isFirstPlace);

protected:
    void Awake() override { SetFirstPlace(false); }

private:
    engine::Ref<engine::Transform> _firstPlaceIndicator;
    engine::Ref<engine::Transform> _otherPlaceIndicator;
};
