#pragma once
// ScoreHudDemo (gallery): a click on a collectible in the world collects it; when it lands, its
// counter on the HUD counts one more, minified ("1.5K" past a thousand).
//
// In a scene or prefab file:
//   {
//     "type": "ScoreHudDemo",
//     "fields": {"_camera": {"ref": "cam"}, "_scoreGroup": {"ref": "scores"}}
//   }
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "kit/ui/CollectibleHUDCollector.h"
#include "kit/ui/ScoreGroupUIController.h"

class ScoreHudDemo final : public engine::Behaviour {
    JELLY_COMPONENT(ScoreHudDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_camera", _camera, engine::kRequired);
        engine::Field(v, "_scoreGroup", _scoreGroup, engine::kRequired);
    }

    // Collects the collectible under a screen point, if there is one; true when one was hit.
    bool ClickAt(engine::Vec2 screen);

protected:
    void Start() override;
    void Update() override;

private:
    void Landed(ScoreType type);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<ScoreGroupUIController> _scoreGroup;
    std::array<double, 5> _scores{};
};
