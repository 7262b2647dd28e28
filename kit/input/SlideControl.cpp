/*
 * A camera-plane position is reduced to one scaled number, offered both through events and on
 * demand. Both routes use ToSlidePosition, so their values can be subtracted from each other.
 */
#include "kit/input/SlideControl.h"

#include <cassert>

#include "engine/input/Input.h"

void SlideControl::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_inputController", _inputController, engine::kRequired);
    engine::Field(v, "_sensitivity", _sensitivity);
    engine::Field(v, "_isHorizontalSlide", _isHorizontalSlide);
}

void SlideControl::Awake() {
    assert(_inputController && "SlideControl needs a MouseInputController");
    _inputController->MouseTapEvent.Subscribe(this, &SlideControl::OnTap);
    _inputController->MouseMoveEvent.Subscribe(this, &SlideControl::OnMove);
    _inputController->MouseReleaseEvent.Subscribe(this, &SlideControl::OnRelease);
}

// Reads the pointer at the time of the call, which lets SlideMovement sample it in physics steps.
float SlideControl::GetCurrentSlidePosition() const {
    return ToSlidePosition(
        _inputController->ConvertMousePositionToCameraSpace(engine::Input::mousePosition()));
}

float SlideControl::ToSlidePosition(engine::Vec3 p) const {
    // With sensitivity 1.5, x = 2 gives 3.
    return _sensitivity * (_isHorizontalSlide ? p.x : p.z);
}
