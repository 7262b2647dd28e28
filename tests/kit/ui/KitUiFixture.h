#pragma once
// A scene with an overlay canvas on a 1080 x 1920 screen, stepped at 60 frames a second, with the
// settings store, haptics and analytics pointed at test doubles, and helpers that build UI
// elements in a line each. Components whose creation reads their fields are built on an
// inactive object, wired, then woken (Wake).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/HapticsRecorder.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "kit/feedback/VibrationManager.h"
#include "tests/kit/feedback/SetField.h"

namespace kit::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

class KitUiTest : public ::testing::Test {
protected:
    KitUiTest() {
        engine::Time::Reset();
        engine::Haptics::SetActive(true);
        SetScreen(1080, 1920);
        canvas = &scene.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
        scene.CreateGameObject("Haptics").AddComponent<VibrationManager>();
        Step();  // frees a haptics slot an earlier test may have left taken
    }
    ~KitUiTest() override {
        engine::Haptics::SetActive(true);
        engine::Time::Reset();
        engine::Screen::Reset();
    }

    void SetScreen(int w, int h) {
        engine::Screen::SetSize(w, h);
        scene.Service<engine::InputService>().SetScreenSize(w, h);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(kFrame);
    }
    // Frames for `seconds` of game time, rounded to the nearest frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::InputService& input() { return scene.Service<engine::InputService>(); }

    engine::Transform& Under(engine::Transform* parent) { return parent ? *parent : canvas->transform(); }

    // A centred element with an Image.
    engine::RectTransform& Box(const std::string& name, engine::Vec2 size, engine::Vec2 position = {0, 0},
                               engine::Transform* parent = nullptr) {
        engine::GameObject& o = scene.CreateGameObject(name, &Under(parent));
        engine::RectTransform& r = o.AddComponent<engine::RectTransform>();
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
        o.AddComponent<engine::Image>();
        return r;
    }
    engine::GameObject& Panel(const std::string& name, bool active = true) {
        engine::GameObject& o = Box(name, {200, 200}).gameObject();
        o.SetActive(active);
        return o;
    }
    engine::Slider& NewSlider(const std::string& name, engine::Transform* parent = nullptr) {
        engine::RectTransform& r = Box(name, {600, 40}, {0, 0}, parent);
        return r.gameObject().AddComponent<engine::Slider>();
    }
    // An inactive object for a component to be wired before it wakes.
    engine::GameObject& Sleeping(const std::string& name, engine::Transform* parent = nullptr) {
        engine::GameObject& o = scene.CreateGameObject(name, &Under(parent));
        o.AddComponent<engine::RectTransform>();
        o.SetActive(false);
        return o;
    }
    static void Wake(engine::GameObject& o) { o.SetActive(true); }

    engine::SettingsStore store;
    engine::SettingsStore::GlobalOverride storeOverride{store};
    engine::HapticsRecorder haptics;
    engine::Haptics::SinkOverride hapticsOverride{haptics};
    engine::Scene scene;
    engine::Canvas* canvas = nullptr;
};

}  // namespace kit::testing
