#pragma once
// IgnoreColliders: on creation, every collider of _groupA stops colliding with every collider of
// _groupB (nothing when either list is empty). Nothing is undone later.
//
// In a scene or prefab file:
//   {
//     "type": "IgnoreColliders",
//     "fields": {"_groupA": [{"ref": "ghostC"}], "_groupB": [{"ref": "glassC"}]}
//   }
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Collider.h"

class IgnoreColliders : public engine::Behaviour {
    JELLY_COMPONENT(IgnoreColliders)
public:
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;

private:
    std::vector<engine::Ref<engine::Collider>> _groupA;
    std::vector<engine::Ref<engine::Collider>> _groupB;
};
