#include "kit/camera/IgnoreColliders.h"

#include "engine/physics3d/Physics3D.h"
#include "kit/utils/ListUtility.h"

void IgnoreColliders::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_groupA", _groupA);
    engine::Field(v, "_groupB", _groupB);
}

void IgnoreColliders::Awake() {
    if (_groupA.empty() || _groupB.empty()) return;
    ListUtility::Iterate(_groupA, [this](engine::Ref<engine::Collider>& a) {
        ListUtility::Iterate(_groupB, [&a](engine::Ref<engine::Collider>& b) {
            // An entry whose collider is gone (or was never set) has nothing to ignore.
            if (a && b) engine::Physics3D::IgnoreCollision(*a, *b);
        });
    });
}
