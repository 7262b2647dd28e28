#include "kit/input/SlideMovement.h"

#include <cassert>

#include "engine/core/Time.h"

void SlideMovement::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_slideControl", _slideControl, engine::kRequired);
    engine::Field(v, "_body", _body);
    engine::Field(v, "_shouldMove", _shouldMove);
    engine::Field(v, "_previousSlidePosition", _previousSlidePosition);
    engine::Field(v, "_currentSlidePosition", _currentSlidePosition);
}

void SlideMovement::Awake() {
    assert(_slideControl && "SlideMovement needs a SlideControl");
    _slideControl->MouseTapEvent.Subscribe(this, &SlideMovement::OnTap);
    _slideControl->MouseReleaseEvent.Subscribe(this, &SlideMovement::OnRelease);
}

void SlideMovement::OnTap(float s) {
    _shouldMove = true;
    _previousSlidePosition = s;
}

void SlideMovement::OnRelease(float) {
    _shouldMove = false;
    _body->SetVelocity({0, 0, 0});
}

void SlideMovement::FixedUpdate() {
    if (!_shouldMove) return;
    // Sampled per step, not per drag event: the pointer is read afresh, so a frame with several
    // steps moves the body in its first step and holds it in the others.
    _currentSlidePosition = _slideControl->GetCurrentSlidePosition();
    const float delta = _currentSlidePosition - _previousSlidePosition;
    _body->SetVelocity({delta / engine::Time::FixedDeltaTime(), 0, 0});
    _previousSlidePosition = _currentSlidePosition;
}
