#include "kit/ui/ToolsGallery.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "kit/utils/EditorMarkers.h"
#include "kit/utils/Profile.h"

void ToolsGallery::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_marked", _marked);
    engine::Field(v, "_capturer", _capturer);
    engine::Field(v, "_readout", _readout);
    engine::Field(v, "_status", _status);
}

void ToolsGallery::Start() {
    // The gallery plays at the game's own pace, as a phone shows it.
    engine::Time::SetTargetFrameRate(60);
    Profile::Reset();
    Profile::StartProfile(kFrameTag);
    if (_status) _status->SetText("Tap: run a marked operation");
}

void ToolsGallery::OnDestroy() {
    // Leaves the profiler as other scenes of the same run expect it: empty.
    Profile::Reset();
}

void ToolsGallery::Update() {
    using engine::Input;
    using engine::KeyCode;
    // One section from this frame's step to the next: the whole frame, as the player waits on it.
    Profile::EndProfile(kFrameTag);
    Profile::StartProfile(kFrameTag);
    if (++frames_ % kReadoutFrames == 0) ShowReadout();

    if (Input::GetMouseButtonDown(0) || Input::GetKeyDown(KeyCode::Space)) {
        const std::string name = PressNext();
        if (_status) _status->SetText(name.empty() ? "Nothing marked" : "Pressed " + name);
    }
    if (Input::GetKeyDown(KeyCode::C) && _capturer) {
        _capturer->shoot = true;
        if (_status)
            _status->SetText("Saving " + ScreenCapturer::FileName(_capturer->prefix, engine::Screen::width(),
                                                                  engine::Screen::height()));
    }
    if (Input::GetKeyDown(KeyCode::P)) Profile::PrintResults();
}

std::string ToolsGallery::PressNext() {
    // Every exposed method of the listed components, in list order, then registration order.
    std::vector<std::pair<engine::Component*, std::string>> buttons;
    for (const engine::Ref<engine::Component>& ref : _marked) {
        engine::Component* component = ref.Get();
        if (!component) continue;
        for (const EditorMarkerEntry* entry : EditorMarkers::For(component->Type().name))
            if (entry->invoke) buttons.emplace_back(component, entry->member);
    }
    if (buttons.empty()) return {};
    const auto& [component, method] = buttons[static_cast<std::size_t>(pressed_) % buttons.size()];
    ++pressed_;
    const std::string name = std::string(component->Type().name) + "." + method;
    EditorMarkers::Invoke(*component, method);
    engine::log::Infof("Tools gallery: {}", name);
    return name;
}

void ToolsGallery::ShowReadout() {
    const Profile::ProfilePoint* frame = Profile::Find(kFrameTag);
    if (!_readout || !frame || frame->totalCalls == 0) return;
    const double seconds = std::chrono::duration<double>(frame->totalTime).count();
    _readout->SetText(fmt::format("Profile: {} frames, {:.2f} ms each", frame->totalCalls,
                                  seconds * 1000.0 / frame->totalCalls));
}
