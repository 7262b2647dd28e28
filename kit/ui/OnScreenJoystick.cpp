/*
 * Turns pointer events into a stick deflection. A press claims the stick for one pointer id, drags
 * from that id update it, and its release, or disabling the component, centres it again.
 */
#include "kit/ui/OnScreenJoystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

float OnScreenJoystick::handleRange() const {
    if (_handleRange > 0) return _handleRange;
    const engine::Vec2 size = GetComponent<engine::RectTransform>()->size();
    // At least 1, because Follow divides by this and an element may have no size.
    return std::max(1.0f, std::min(size.x, size.y) * 0.5f);
}

void OnScreenJoystick::OnPointerDown(const engine::PointerEventData& e) {
    // A second finger on a held stick is ignored: the stick follows the finger that took it.
    if (_held) return;
    _held = true;
    _pointerId = e.pointerId;
    Follow(e.position);
}

void OnScreenJoystick::OnDrag(const engine::PointerEventData& e) {
    if (_held && e.pointerId == _pointerId) Follow(e.position);
}

void OnScreenJoystick::OnPointerUp(const engine::PointerEventData& e) {
    // Other fingers lifting must not drop the stick.
    if (e.pointerId == _pointerId) Release();
}

void OnScreenJoystick::Follow(engine::Vec2 screen) {
    const engine::RectTransform& rect = *GetComponent<engine::RectTransform>();
    engine::Vec2 local;
    // Scaled flat: nothing can be read, the stick keeps what it had.
    if (!rect.ScreenPointToLocal(screen, local)) return;
    const float range = handleRange();
    engine::Vec2 stick = (local - rect.rect().center()) / range;
    const float length = glm::length(stick);
    // With a range of 50, an offset of (60, 80) gives (1.2, 1.6), of length 2, and is cut to (0.6,
    // 0.8).
    if (length > 1) stick /= length;
    _direction = length < _deadZone ? engine::Vec2{0, 0} : stick;
    // The handle uses the stick before the dead zone, so it still moves while the direction reads
    // zero.
    if (engine::RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition(stick * range);
}

void OnScreenJoystick::Release() {
    _held = false;
    _pointerId = -1;
    _direction = {0, 0};
    if (engine::RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition({0, 0});
}
