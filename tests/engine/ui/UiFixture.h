#pragma once
// A scene with an overlay canvas on a screen of a chosen size, stepped by hand at 60 frames a
// second, and helpers to build UI elements in a line each.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::testing {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        Time::Reset();
        SetScreen(540, 960);
        canvas = &scene.CreateGameObject("Canvas").AddComponent<Canvas>();
    }
    ~UiTest() override {
        Time::Reset();
        Screen::Reset();
    }

    void SetScreen(int w, int h) {
        Screen::SetSize(w, h);
        scene.Service<InputService>().SetScreenSize(w, h);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
    }
    InputService& input() { return scene.Service<InputService>(); }
    EventSystem& events() { return scene.Service<EventSystem>(); }

    // An element under `parent` (the canvas by default) with an Image.
    RectTransform& Element(const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                           Vec2 sizeDelta, Vec2 anchoredPosition, RectTransform* parent = nullptr) {
        Transform* under = parent ? &parent->transform() : &canvas->transform();
        GameObject& o = scene.CreateGameObject(name, under);
        RectTransform& r = o.AddComponent<RectTransform>();
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(sizeDelta);
        r.SetAnchoredPosition(anchoredPosition);
        o.AddComponent<Image>();
        return r;
    }
    // A centred element of `size` at `position` from the canvas centre.
    RectTransform& Box(const std::string& name, Vec2 size, Vec2 position = {0, 0},
                       RectTransform* parent = nullptr) {
        return Element(name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position, parent);
    }

    Scene scene;
    Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace engine::testing
