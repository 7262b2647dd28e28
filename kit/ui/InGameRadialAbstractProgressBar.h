#pragma once
// InGameRadialAbstractProgressBar: a ring drawn by a sprite whose material cuts out an arc. The
// fill is the arc: the material's "_Arc2" (degrees) is (1 - value) x 360, so 360 at 0 and 0 at 1.
// The bar rises and grows when shown and sinks back and shrinks away when hidden; each show or
// hide first stops the one before it.
//
// In a scene or prefab file:
//   {
//     "type": "InGameRadialAbstractProgressBar",
//     "fields": {
//       "_progressBar": {"ref": "ringSprite"},
//       "_moveUpAmount": 0.3,
//       "_scaleUpFactor": 0.55,
//       "_currentValue": 0.3
//     }
//   }
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "kit/ui/AbstractProgressBar.h"
#include "kit/ui/NotCopied.h"

namespace AmbrelGames {

class InGameRadialAbstractProgressBar final : public AbstractProgressBar {
    JELLY_COMPONENT(InGameRadialAbstractProgressBar)
public:
    // The material property id of "_Arc2", looked up once.
    static int Arc2PropertyIn();

    void Reflect(engine::FieldVisitor& v) override;

    // Writes the arc at once; a fill still running is not stopped.
    void SetValueImmediately(float value) override;
    // Stops the running fill and animates the arc at _fillSpeed degrees per second.
    void SetValue(float value) override;
    float GetValue() override { return _currentValue; }
    engine::tween::Tween Show() override;
    engine::tween::Tween Hide(bool withoutAnimation) override;
    void Reset() override { SetValueImmediately(0); }

    // The ring's own material (made on creation).
    engine::Material* material() const { return _progressBarMaterial.get(); }

protected:
    void Awake() override;

private:
    float CalculateProgressAngle() const { return (1 - _currentValue) * 360.0f; }

    engine::Ref<engine::SpriteRenderer> _progressBar;
    // Degrees per second (360: a full ring in a second).
    float _fillSpeed = 360;
    // Local units the bar rises when shown.
    float _moveUpAmount = 1;
    float _scaleUpFactor = 1;
    // Seconds, for show and hide.
    float _showDuration = 0.15f;
    bool _hideAtStart = false;
    // The target value, 0..1.
    float _currentValue = 0;
    // This ring's own copy, so that filling it changes no other ring.
    NotCopied<engine::MaterialPtr> _progressBarMaterial;
    // The resting (hidden) place, captured on creation.
    engine::Vec3 _initialLocalPosition{0, 0, 0};
};

}  // namespace AmbrelGames
