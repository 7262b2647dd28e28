#pragma once
// SlideControl: the pointer's position along one screen axis as a scalar slide position,
// _sensitivity · (x of the camera-plane position, or its z for a vertical slide). Press, drag and
// release are re-raised with that scalar. It keeps no state.
//
// In a scene or prefab file:
//   {
//     "type": "SlideControl",
//     "fields": {"_inputController": {"ref": "slideInputC"}, "_sensitivity": 1.5}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "kit/input/MouseInputController.h"

class SlideControl : public engine::Behaviour {
    JELLY_COMPONENT(SlideControl)
public:
    engine::Event<float> MouseTapEvent;
    engine::Event<float> MouseMoveEvent;
    engine::Event<float> MouseReleaseEvent;

    void Reflect(engine::FieldVisitor& v) override;

    // The slide position of the pointer right now.
    float GetCurrentSlidePosition() const;

protected:
    void Awake() override;

private:
    float ToSlidePosition(engine::Vec3 p) const;
    void OnTap(engine::Vec3 p) { MouseTapEvent.Invoke(ToSlidePosition(p)); }
    void OnMove(engine::Vec3 p) { MouseMoveEvent.Invoke(ToSlidePosition(p)); }
    void OnRelease(engine::Vec3 p) { MouseReleaseEvent.Invoke(ToSlidePosition(p)); }

    engine::Ref<MouseInputController> _inputController;
    float _sensitivity = 1.0f;
    bool _isHorizontalSlide = true;
};
