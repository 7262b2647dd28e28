#include "kit/ui/CollectibleHUDCollector.h"

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

void CollectibleHUDCollector::Start() {
    _cameraProjector.Reset(CameraProjector::Instance());
    _scoreGroupUIController.Reset(ScoreGroupUIController::Instance());
}

void CollectibleHUDCollector::Collect() {
    engine::Transform* icon = _scoreGroupUIController->GetScoreTransform(type);
    if (!icon) {
        // Nowhere to fly to: the object stays as it is rather than flying to a made-up point.
        engine::log::Errorf("'{}' is collected as {}, which has no counter on the score HUD", name(),
                            engine::EnumNames<ScoreType>::names[static_cast<int>(type)]);
        return;
    }
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    CameraProjector& projector = *_cameraProjector;
    transform().SetParent(&projector.CameraTransform(), true);

    // The icon sits on an overlay canvas, so its world position is its place on screen in pixels.
    const engine::Vec3 end = projector.ConvertMousePositionToCameraSpace(icon->position(), 1);

    engine::tween::Tweens& tweens = engine::tween::Tweens::Of(scene());
    engine::tween::Sequence flight = tweens.NewSequence();
    flight.Append(tweens.LocalMove(transform(), end, kFlightDuration).SetEase(engine::tween::Ease::OutCubic))
        .Join(tweens.Scale(transform(), _newScale, kFlightDuration).SetEase(engine::tween::Ease::OutCubic))
        .OnComplete([this] {
            CollectedFinishedEvent.Invoke();
            scene().Destroy(gameObject());
        })
        .SetLink(*this);
}
