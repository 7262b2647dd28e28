#pragma once
// CollectibleHUDCollector: a collectible in the world that, once collected, flies into the
// camera's view onto its counter's icon on the HUD (0.5 s, ease out-cubic) and is destroyed.
// Riding as the camera's child, it ends under the icon even if the camera moves meanwhile.
//
// In a scene or prefab file:
//   {
//     "type": "CollectibleHUDCollector",
//     "fields": {"type": "Coin", "_collider": {"ref": "coinCollider"}, "_newScale": [0.05, 0.05]}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Collider.h"
#include "kit/ui/CameraProjector.h"
#include "kit/ui/ScoreGroupUIController.h"
#include "kit/ui/ScoreType.h"

class CollectibleHUDCollector final : public engine::Behaviour {
    JELLY_COMPONENT(CollectibleHUDCollector)
public:
    static constexpr float kFlightDuration = 0.5f;

    // Raised when the flight has ended, just before the object is destroyed.
    engine::Event<> CollectedFinishedEvent;

    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "type", type);
        engine::Field(v, "_collider", _collider);
        engine::Field(v, "_newScale", _newScale);
    }

    // Starts the flight; the object no longer collides from here on. Every kind collected needs
    // a counter on the HUD.
    void Collect();

    ScoreType type = ScoreType::Coin;

protected:
    void Start() override;

private:
    engine::Ref<engine::Collider> _collider;
    // The object's local scale at the end of the flight.
    engine::Vec3 _newScale{1, 1, 1};
    engine::Ref<CameraProjector> _cameraProjector;
    engine::Ref<ScoreGroupUIController> _scoreGroupUIController;
};
