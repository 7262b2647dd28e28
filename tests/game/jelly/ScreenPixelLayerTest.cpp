// A layer in screen pixels inside a scaled canvas: its children keep their authored place and
// size at every screen, and their world position reads as their anchored position, which is
// what the tutorial hand's swing takes it for.
#include "game/jelly/ScreenPixelLayer.h"

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace {

TEST(ScreenPixelLayer, ChildrenKeepTheirPlaceAndTheirWorldPositionIsTheirAnchoredOne) {
    struct Case {
        int w, h;
    };
    // Two portrait screens of the same shape at different sizes, then a landscape one, so the
    // result cannot depend on one scale or one aspect ratio.
    for (const Case c : {Case{1080, 1920}, Case{540, 960}, Case{1280, 720}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Time::Reset();
        engine::Screen::SetSize(c.w, c.h);
        engine::Scene scene;
        auto& canvas = scene.CreateGameObject("Canvas").AddComponent<engine::Canvas>();
        canvas.SetMatchWidthOrHeight(0.7f);
        engine::GameObject& panel = scene.CreateGameObject("Panel", &canvas.transform());
        auto& panelRect = panel.AddComponent<engine::RectTransform>();
        // Anchors at opposite corners with no size delta stretch the panel over the whole canvas,
        // which puts its centre at the screen's centre.
        panelRect.SetAnchors({0, 0}, {1, 1});
        panelRect.SetSizeDelta({0, 0});

        scene.BeginBuild();
        engine::GameObject& layer = scene.CreateGameObject("Layer", &panel.transform());
        layer.AddComponent<engine::RectTransform>();
        engine::GameObject& hand = scene.CreateGameObject("Hand", &layer.transform());
        auto& handRect = hand.AddComponent<engine::RectTransform>();
        handRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handRect.SetSizeDelta({230, 230});
        // Authored as an offset from the centre in canvas units. The layer component is added only
        // after the hand has its place and size.
        handRect.SetAnchoredPosition({120, 200});
        layer.AddComponent<ScreenPixelLayer>();
        scene.EndBuild(layer);
        scene.Frame(1.0f / 60);

        canvas.UpdateLayout();
        // The expected values use the canvas's own factor: were it 0.5 at 540 x 960, the hand
        // would stand at (270 + 60, 480 + 100) = (330, 580).
        const float s = canvas.scaleFactor();
        const engine::Vec3 world = hand.transform().position();
        EXPECT_NEAR(world.x, c.w * 0.5f + 120 * s, 0.01f) << "right of the centre by 120 canvas units";
        EXPECT_NEAR(world.y, c.h * 0.5f + 200 * s, 0.01f);
        // The anchored position no longer reads (120, 200) but the pixel position itself.
        EXPECT_NEAR(handRect.anchoredPosition().x, world.x, 0.01f);
        EXPECT_NEAR(handRect.anchoredPosition().y, world.y, 0.01f);
        EXPECT_NEAR(hand.transform().lossyScale().x, s, 1e-4f) << "drawn at its authored size";
    }
    // The screen size is shared static state, so it is put back for the tests that follow.
    engine::Screen::Reset();
}

}  // namespace
