#pragma once
// ThirdPersonControl: samples the on-screen joystick widget whenever the pointer source reports a
// drag and keeps a stick in the same shape as the virtual joystick's: (x, 0, z) with the widget's
// sideways deflection as x and only its forward deflection as z, scaled by _maxDistance. The
// direction is turned by this object's own heading. Pointer events are re-raised after the update.
//
// In a scene or prefab file:
//   {
//     "type": "ThirdPersonControl",
//     "fields": {"_joystick": {"ref": "uiStick"}, "_inputController": {"ref": "tankInputC"}}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "kit/input/AbstractInputController.h"
#include "kit/ui/OnScreenJoystick.h"

class ThirdPersonControl : public engine::Behaviour {
    JELLY_COMPONENT(ThirdPersonControl)
public:
    engine::Event<engine::Vec3> MouseTapEvent;
    engine::Event<engine::Vec3> MouseMoveEvent;
    engine::Event<engine::Vec3> MouseReleaseEvent;

    void Reflect(engine::FieldVisitor& v) override;

    // The widget's y deflection is zero or forward.
    bool JoystickUpwards() const;
    // (widget x, widget y, 0) while the pointer source's input is on; zero otherwise.
    engine::Vec3 UIJoystickDirection() const;
    engine::Vec3 Direction() const { return _direction; }
    engine::Vec3 ArrowVector() const { return _arrowVector; }
    float DistanceFactor() const;
    bool HasMoved() const;

protected:
    void Awake() override;

private:
    void OnTap(engine::Vec3 position);
    void OnMove(engine::Vec3 position);
    void OnRelease(engine::Vec3 position);
    void Clear();
    void PlaceBase();

    engine::Ref<OnScreenJoystick> _joystick;  // deflection x right, y up, each −1..1
    engine::Ref<AbstractInputController> _inputController;
    float _maxDistance = 1.25f;
    float _minDistance = 0.1f;
    engine::Vec3 _arrowVector{0, 0, 0};
    engine::Vec3 _direction{0, 0, 0};
    engine::Vec3 _basePosition{0, 0, 0};
    engine::Vec3 _currentPosition{0, 0, 0};
};
