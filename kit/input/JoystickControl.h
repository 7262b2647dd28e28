#pragma once
// JoystickControl: a floating virtual joystick made of plain pointer drags. The press point is the
// base, the drag from it the stick (on the input plane, x right and z up the screen), and the
// stick's direction is turned by the main camera's heading, so that dragging up the screen means
// moving away from the camera. Pulled past _maxDistance, the base slides after the finger.
//
// It re-raises each pointer event after updating itself, so its subscribers read the state of the
// same event.
//
// In a scene or prefab file:
//   {"type": "JoystickControl", "fields": {"_inputController": {"ref": "joyInputC"}}}
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "kit/input/AbstractInputController.h"

class JoystickControl : public engine::Behaviour {
    JELLY_COMPONENT(JoystickControl)
public:
    engine::Event<engine::Vec3> MouseTapEvent;
    engine::Event<engine::Vec3> MouseMoveEvent;
    engine::Event<engine::Vec3> MouseReleaseEvent;

    void Reflect(engine::FieldVisitor& v) override;

    // Unit stick direction in world space (y = 0), or zero.
    engine::Vec3 Direction() const { return _direction; }
    // Pointer − base on the input plane (y = 0).
    engine::Vec3 ArrowVector() const { return _arrowVector; }
    // Stick length ÷ reach; not clamped: above 1 on the drag that pulls the base along.
    float DistanceFactor() const;
    // The stick reaches past the dead zone (strictly).
    bool HasMoved() const;
    engine::Vec3 BasePosition() const { return _basePosition; }

protected:
    void Awake() override;

private:
    void OnTap(engine::Vec3 position);
    void OnMove(engine::Vec3 position);
    void OnRelease(engine::Vec3 position);
    void Clear();
    void CalculateTapPosition();
    const engine::Transform& CameraTransform();

    engine::Ref<AbstractInputController> _inputController;
    float _maxDistance = 1.25f;
    float _minDistance = 0.1f;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Vec3 _arrowVector{0, 0, 0};
    engine::Vec3 _direction{0, 0, 0};
    engine::Vec3 _basePosition{0, 0, 0};
    engine::Vec3 _currentPosition{0, 0, 0};
};
