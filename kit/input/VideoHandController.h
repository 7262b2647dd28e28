#pragma once
// VideoHandController: an on-screen hand cursor for recording demonstration videos. It glides
// after the pointer at _zDistance in front of the camera (smooth time _smoothTime seconds), tilts
// the hand by _tapAngle degrees and shows a press ring on a press, and undoes both on release,
// each over _tapAngleAnimationDuration seconds.
//
// In a scene or prefab file:
//   {
//     "type": "VideoHandController",
//     "fields": {
//       "_abstractInputController": {"ref": "handInputC"},
//       "_view": {"ref": "handView"},
//       "_viewCircle": {"ref": "handRing"},
//       "_zDistance": 5
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "kit/input/AbstractInputController.h"

class VideoHandController : public engine::Behaviour {
    JELLY_COMPONENT(VideoHandController)
public:
    // The press ring's scale while pressed.
    static constexpr float kCircleScale = 0.058f;

    void Reflect(engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void MouseMove();
    void MouseTap();
    void MouseRelease();
    void OnTap(engine::Vec3) { MouseTap(); }
    void OnRelease(engine::Vec3) { MouseRelease(); }

    engine::Ref<AbstractInputController> _abstractInputController;
    engine::Ref<engine::Transform> _view;
    engine::Ref<engine::Transform> _viewCircle;
    float _tapAngle = 30;
    float _tapAngleAnimationDuration = 0.2f;
    float _smoothTime = 0.2f;
    float _zDistance = 5;  // 1 to 20
    engine::Ref<engine::Camera> _camera;
    engine::Vec3 _moveVelocity{0, 0, 0};
};
