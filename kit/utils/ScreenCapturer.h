#pragma once
// ScreenCapturer: set `shoot` (from code or a scene) and at the end of that frame, after
// rendering, the screen is saved as "ScreenShots/<prefix>_<width>x<height>.png" in the game's
// data folder, at the screen's own resolution. The name has no counter, so a new capture of the
// same prefix and size replaces the last one. Failures (a headless run has no renderer, a prefix
// the data folder refuses, a full disk) are error lines.
//
// In a scene or prefab file:
//   {"type": "ScreenCapturer", "fields": {"prefix": "tools"}}
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"

class ScreenCapturer : public engine::Behaviour {
    JELLY_COMPONENT(ScreenCapturer)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // The name inside the data folder, e.g. "ScreenShots/level_1080x1920.png".
    static std::string FileName(std::string_view prefix, int width, int height);

    bool shoot = false;  // cleared when the capture starts
    std::string prefix;

protected:
    void Update() override;

private:
    engine::Routine Capture();
};
