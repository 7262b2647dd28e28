/*
 * Records the local pose of the 3D bodies in this object's tree once, in Awake, and writes it back
 * on each Reset. The three vectors run in parallel: index i means the same body in all of them.
 */
#include "game/jelly/BodyResetter.h"

#include "engine/core/GameObject.h"
#include "kit/utils/ListUtility.h"

void BodyResetter::Awake() {
    std::vector<engine::Rigidbody*> found;
    gameObject().GetComponentsInChildren(found);
    _bodies.assign(found.begin(), found.end());
    // Sized up front because the lambda below assigns by index instead of appending.
    _localRotations.resize(_bodies.size());
    _localPositions.resize(_bodies.size());
    ListUtility::Iterate(_bodies, [this](const engine::Ref<engine::Rigidbody>& body, int i) {
        const engine::Transform& t = body->transform();
        _localRotations[static_cast<std::size_t>(i)] = t.localRotation();
        _localPositions[static_cast<std::size_t>(i)] = t.localPosition();
    });
}

void BodyResetter::Reset() {
    ListUtility::Iterate(_bodies, [this](const engine::Ref<engine::Rigidbody>& ref, int i) {
        engine::Rigidbody* body = ref.Get();
        if (!body) return;  // destroyed since: nothing to put back
        // Otherwise a restored body would carry its old motion on from the recorded pose.
        body->SetVelocity(engine::Vec3(0));
        body->SetAngularVelocity(engine::Vec3(0));
        body->transform().SetLocalPosition(_localPositions[static_cast<std::size_t>(i)]);
        body->transform().SetLocalRotation(_localRotations[static_cast<std::size_t>(i)]);
    });
}
