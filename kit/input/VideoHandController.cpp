/*
 * Makes an object trail the pointer and answers presses with tweens. The two run independently:
 * Update moves this object's own transform every frame, while the tap and release events rotate
 * one referenced transform and scale another. Following therefore continues whether or not the
 * pointer is pressed.
 */
#include "kit/input/VideoHandController.h"

#include <cassert>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/SmoothDamp.h"
#include "engine/tween/Shortcuts.h"

void VideoHandController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_abstractInputController", _abstractInputController, engine::kRequired);
    engine::Field(v, "_view", _view);
    engine::Field(v, "_viewCircle", _viewCircle);
    engine::Field(v, "_tapAngle", _tapAngle);
    engine::Field(v, "_tapAngleAnimationDuration", _tapAngleAnimationDuration);
    engine::Field(v, "_smoothTime", _smoothTime);
    engine::Field(v, "_zDistance", _zDistance);
    engine::Field(v, "_camera", _camera);
    engine::Field(v, "_moveVelocity", _moveVelocity);
}

void VideoHandController::Awake() {
    // Replaces whatever _camera held; a null result is retried in MouseMove.
    _camera = engine::Camera::Main();
    assert(_abstractInputController && "VideoHandController needs an input controller");
    _abstractInputController->MouseTapEvent.Subscribe(this, &VideoHandController::OnTap);
    _abstractInputController->MouseReleaseEvent.Subscribe(this, &VideoHandController::OnRelease);
}

void VideoHandController::Update() {
    MouseMove();
}

void VideoHandController::MouseMove() {
    // A file may list the camera after the hand; it registers once the tree is awake.
    if (!_camera) _camera = engine::Camera::Main();
    assert(_camera && "VideoHandController needs a main camera");
    const engine::Vec3 pointer = engine::Input::mousePosition();
    // The pointer's own z is swapped for the depth: (400, 300) with a _zDistance of 5 is projected
    // as (400, 300, 5).
    const engine::Vec3 target = _camera->ScreenToWorldPoint({pointer.x, pointer.y, _zDistance});
    // _moveVelocity carries the smoothing speed from frame to frame, so clearing it between calls
    // would break the glide.
    transform().SetPosition(engine::SmoothDamp(transform().position(), target, _moveVelocity, _smoothTime,
                                               engine::Time::DeltaTime()));
}

void VideoHandController::MouseTap() {
    engine::tween::LocalRotate(*_view, {_tapAngle, 0, 0}, _tapAngleAnimationDuration);
    engine::tween::Scale(*_viewCircle, engine::Vec3{kCircleScale}, _tapAngleAnimationDuration);
}

// Returns to fixed values, not to a remembered pose: a _view authored with another local rotation,
// or a ring with a nonzero scale, does not get it back after the first press.
void VideoHandController::MouseRelease() {
    engine::tween::LocalRotate(*_view, {0, 0, 0}, _tapAngleAnimationDuration);
    engine::tween::Scale(*_viewCircle, engine::Vec3{0}, _tapAngleAnimationDuration);
}
