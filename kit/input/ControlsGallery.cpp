/*
 * Switches a demo scene between camera rigs with keys 1 to 4 and between pointer controllers with
 * Tab; Space triggers the shake if one is set. Start selects the first of each. A valid selection
 * stores its index, enables that entry, disables the others and rewrites the status text from both
 * stored indices.
 */
#include "kit/input/ControlsGallery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "kit/input/MouseInputController.h"

void ControlsGallery::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_rigs", _rigs);
    engine::Field(v, "_controllers", _controllers);
    engine::Field(v, "_shake", _shake);
    engine::Field(v, "_status", _status);
}

void ControlsGallery::Start() {
    // The gallery plays at the game's own pace, as a phone shows it.
    engine::Time::SetTargetFrameRate(60);
    SelectRig(0);
    SelectControls(0);
}

void ControlsGallery::Update() {
    using engine::Input;
    using engine::KeyCode;
    const KeyCode rigKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};
    for (int i = 0; i < 4; ++i)
        if (Input::GetKeyDown(rigKeys[i])) SelectRig(i);
    // The empty check also keeps the modulo from dividing by zero. With three controllers, index 2
    // wraps to 0.
    if (Input::GetKeyDown(KeyCode::Tab) && !_controllers.empty())
        SelectControls((controls_ + 1) % static_cast<int>(_controllers.size()));
    if (Input::GetKeyDown(KeyCode::Space) && _shake) _shake->AddBigTrauma();
}

void ControlsGallery::SelectRig(int index) {
    // Key 4 with only three rigs changes nothing. An empty slot within range is still selected,
    // which leaves the other rigs off.
    if (index < 0 || index >= static_cast<int>(_rigs.size())) return;
    rig_ = index;
    for (int i = 0; i < static_cast<int>(_rigs.size()); ++i)
        if (engine::Behaviour* r = _rigs[i].Get()) r->SetEnabled(i == index);
    if (engine::Behaviour* r = _rigs[index].Get()) engine::log::Infof("Camera rig: {}", r->Type().name);
    ShowStatus();
}

void ControlsGallery::SelectControls(int index) {
    if (index < 0 || index >= static_cast<int>(_controllers.size())) return;
    controls_ = index;
    for (int i = 0; i < static_cast<int>(_controllers.size()); ++i)
        if (AbstractInputController* c = _controllers[i].Get()) {
            // A drag in progress would never see its release once the input goes off.
            const bool dragging = c->IsInputEnabled && i != index && engine::Input::GetMouseButton(0);
            // The release is forced before the flag below is cleared, since a controller raises
            // nothing while its input is off.
            if (auto* mouse = dynamic_cast<MouseInputController*>(c); mouse && dragging)
                mouse->ForcedRelease();
            c->IsInputEnabled = i == index;
        }
    if (AbstractInputController* c = _controllers[index].Get()) engine::log::Infof("Controls: {}", c->name());
    ShowStatus();
}

void ControlsGallery::ShowStatus() {
    engine::Text* status = _status.Get();
    if (!status) return;
    // Checked again because SelectControls gets here even when the rig list is empty; the text
    // then reads "none".
    const engine::Behaviour* r = rig_ < static_cast<int>(_rigs.size()) ? _rigs[rig_].Get() : nullptr;
    const AbstractInputController* c =
        controls_ < static_cast<int>(_controllers.size()) ? _controllers[controls_].Get() : nullptr;
    status->SetText(fmt::format("Camera {}: {}\nPointer: {}", rig_ + 1, r ? r->Type().name : "none",
                                c ? c->name() : "none"));
}
