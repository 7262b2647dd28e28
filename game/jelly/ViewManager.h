#pragma once
// Gives the ground a random colour from a palette on its first frame, and the ground material
// its authored colour back when it goes. The material is shared: every renderer using it follows.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Asset.h"
#include "engine/render/Material.h"
#include "game/jelly/LevelColors.h"

class ViewManager final : public engine::Behaviour {
    JELLY_COMPONENT(ViewManager)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // A random palette colour on the ground (also an editor button).
    void SetColors();

    engine::Material* ground() const { return _ground.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Asset<engine::Material> _ground;
    std::vector<LevelColors> _colors;
    engine::Color _initialColor;
    bool _hasInitialColor = false;  // nothing to give back before the first frame
};
