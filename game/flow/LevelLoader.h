#pragma once
// Copies a level template under the level container and removes the loaded one.
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

class LevelLoader final : public engine::Behaviour {
    JELLY_COMPONENT(LevelLoader)
public:
    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_levelContainer", _levelContainer); }

    // The root of the new copy, or null when there is no template.
    engine::Transform* LoadLevel(const engine::Transform* levelTemplate);
    // Destroys the container's first child at the end of the frame.
    void UnloadCurrentLevel();

    void SetLevelContainer(engine::Transform* container) { _levelContainer = container; }

private:
    engine::Ref<engine::Transform> _levelContainer;
};
