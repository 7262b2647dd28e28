#pragma once
// ToolsGallery: the switchboard of the developer-tools gallery scene. It times every frame with
// Profile and shows the figures on `_readout`; a tap (or Space) runs the next marked operation of
// the components in `_marked`, as editor tooling's button would, and names it on `_status`;
// C takes a screenshot through `_capturer` and P writes the profiler's summary to the log.
//
// In a scene or prefab file:
//   {
//     "type": "ToolsGallery",
//     "fields": {
//       "_marked": [{"ref": "emojiTooltip"}, {"ref": "bounds"}],
//       "_capturer": {"ref": "capturer"},
//       "_readout": {"ref": "readoutLabel"},
//       "_status": {"ref": "statusLabel"}
//     }
//   }
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "kit/utils/ScreenCapturer.h"

class ToolsGallery : public engine::Behaviour {
    JELLY_COMPONENT(ToolsGallery)
public:
    static constexpr const char* kFrameTag = "Gallery frame";
    static constexpr int kReadoutFrames = 30;  // the readout is rewritten this often

    void Reflect(engine::FieldVisitor& v) override;

    // Runs the next marked operation in turn; its "Type.Method" name, or empty when none is marked.
    std::string PressNext();
    int pressed() const { return pressed_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowReadout();

    std::vector<engine::Ref<engine::Component>> _marked;
    engine::Ref<ScreenCapturer> _capturer;
    engine::Ref<engine::Text> _readout;
    engine::Ref<engine::Text> _status;
    int pressed_ = 0;
    int frames_ = 0;
};
