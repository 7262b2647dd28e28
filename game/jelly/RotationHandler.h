#pragma once
// Turns the board with the finger: while a drag lasts, every physics step turns the board's body
// by the tangential part of the latest pointer movement around the board's centre, in the
// direction the finger travels.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "kit/camera/LookAtCameraFollower.h"
#include "kit/input/MouseInputController.h"

class RotationHandler final : public engine::Behaviour {
    JELLY_COMPONENT(RotationHandler)
public:
    // The fastest the board turns, degrees per second: 14.4° per physics step at the default
    // 0.02 s. A hard flick asks for more, and jellies would be thrown through the walls.
    static constexpr float kMaxDegreesPerSecond = 720.0f;
    // The largest turn of one physics step of `fixedDeltaTime` seconds.
    static float MaxStepDegrees(float fixedDeltaTime) { return kMaxDegreesPerSecond * fixedDeltaTime; }

    void Reflect(engine::FieldVisitor& v) override;

    engine::Rigidbody2D* RotationTarget() const { return _rotationTarget.Get(); }
    void SetRotationTarget(engine::Ref<engine::Rigidbody2D> target) { _rotationTarget = std::move(target); }
    MouseInputController* GetMouseInputController() const { return _mouseInputController.Get(); }
    void SetMouseInputController(MouseInputController* controller) { _mouseInputController = controller; }
    float rotateSpeed() const { return _rotateSpeed; }
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }
    bool isRotating() const { return _shouldRotate; }

    // Switches the pointer events on or off; off also ends any drag.
    void EnableInput(bool isEnabled);

    // Raised at the first physics step of each drag that turns the board: the player has
    // learned to turn it (the game stores that and retires the tutorial).
    engine::Event<> DragTurnedEvent;

    // Working values of the last physics step (the editor shows them).
    engine::Vec3 crossOfVectorsFromCenter{0, 0, 0};
    engine::Vec3 leftPerpendicular{0, 0, 0};
    engine::Vec3 projectOnLeftPerpendicular{0, 0, 0};
    float projectOnLeftPerpendicularMagnitude = 0;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void OnTap(engine::Vec3 position);
    void OnMove(engine::Vec3 position);
    void OnRelease(engine::Vec3 position);

    engine::Ref<MouseInputController> _mouseInputController;
    int _tableLayerMask = 0;
    engine::Ref<LookAtCameraFollower> _cameraMain;
    engine::Ref<engine::Rigidbody2D> _rotationTarget;
    float _rotateSpeed = 0;
    engine::Ref<engine::Camera> _main;
    engine::Vec3 _previousMousePosition{0, 0, 0};
    engine::Vec3 _currentMousePosition{0, 0, 0};
    engine::Vec3 _mouseDiffVector{0, 0, 0};
    bool _shouldRotate = false;
    bool _diffApplied = false;  // a physics step has turned the board by _mouseDiffVector
    bool _dragHasTurned = false;
    float _mouseMoveDiff = 0;
};
