#pragma once
// SlideMovement: moves a 3D rigid body along world +X by the change of the slide position in
// every physics step while the pointer is held, one to one: the velocity is set to (Δ ÷ step, 0, 0)
// (its y and z are zeroed too). The release stops the body at once.
//
// In a scene or prefab file:
//   {
//     "type": "SlideMovement",
//     "fields": {"_slideControl": {"ref": "slideC"}, "_body": {"ref": "sliderBody"}}
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/Rigidbody.h"
#include "kit/input/SlideControl.h"

class SlideMovement : public engine::Behaviour {
    JELLY_COMPONENT(SlideMovement)
public:
    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void OnTap(float slidePosition);
    void OnRelease(float slidePosition);

    engine::Ref<SlideControl> _slideControl;
    engine::Ref<engine::Rigidbody> _body;
    bool _shouldMove = false;
    float _previousSlidePosition = 0;
    float _currentSlidePosition = 0;
};
