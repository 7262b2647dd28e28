#pragma once
// ControlsGallery: the switchboard of the controls gallery scene. Keys 1 to 4 pick the camera rig
// (one of _rigs enabled, the others off), Tab passes the pointer to the next control scheme (one
// of _controllers has its input on), and Space shakes the camera (a big trauma on _shake). The
// optional _status label names the rig and the scheme in use.
//
// In a scene or prefab file:
//   {
//     "type": "ControlsGallery",
//     "fields": {
//       "_rigs": [{"ref": "rigLookAt"}, {"ref": "rigSimple"}],
//       "_controllers": [{"ref": "joyInputC"}, {"ref": "tankInputC"}],
//       "_shake": {"ref": "shake"},
//       "_status": {"ref": "status"}
//     }
//   }
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kit/camera/ShakeableTransform.h"
#include "kit/input/AbstractInputController.h"

class ControlsGallery : public engine::Behaviour {
    JELLY_COMPONENT(ControlsGallery)
public:
    void Reflect(engine::FieldVisitor& v) override;

    void SelectRig(int index);
    void SelectControls(int index);
    int rig() const { return rig_; }
    int controls() const { return controls_; }

protected:
    void Start() override;
    void Update() override;

private:
    void ShowStatus();

    std::vector<engine::Ref<engine::Behaviour>> _rigs;
    std::vector<engine::Ref<AbstractInputController>> _controllers;
    engine::Ref<ShakeableTransform> _shake;
    engine::Ref<engine::Text> _status;
    int rig_ = 0;
    int controls_ = 0;
};
