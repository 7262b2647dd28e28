#pragma once
// OnScreenJoystick: an on-screen stick on a UI element. A pointer pressed inside the element's
// area (a raycast-target graphic on it or its children) holds the stick; its deflection is the
// pointer's offset from the element's centre over `_handleRange`, in the element's own axes, kept
// within the unit circle: x to the right, y up, each -1..1, and (0, 0) while not held. A
// deflection shorter than `_deadZone` reads as (0, 0). The optional handle follows the stick.
//
// In a scene or prefab file:
//   {"type": "OnScreenJoystick", "fields": {"_handle": {"ref": "knobRect"}, "_deadZone": 0.1}}
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

class OnScreenJoystick final : public engine::Behaviour, public engine::IPointerHandler {
    JELLY_COMPONENT(OnScreenJoystick)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_handle", _handle);
        engine::Field(v, "_handleRange", _handleRange);
        engine::Field(v, "_deadZone", _deadZone);
    }

    // The deflection now; (0, 0) while not held.
    engine::Vec2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    bool IsHeld() const { return _held; }

    // Canvas units from the centre to full deflection; 0 or less: half the element's smaller side.
    float handleRange() const;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

protected:
    void OnDisable() override { Release(); }

private:
    void Follow(engine::Vec2 screen);
    void Release();

    // The knob drawn at the deflection (optional), a child of this element anchored at its centre.
    engine::Ref<engine::RectTransform> _handle;
    float _handleRange = 0;
    // 0..1 of full deflection.
    float _deadZone = 0;
    engine::Vec2 _direction{0, 0};
    bool _held = false;
    int _pointerId = -1;
};
