// Drawing order without a display (the null backend): renderers sort by sorting layer, then
// order in layer, then back to front along the camera's view, then by when they were enabled;
// cameras draw in increasing depth and overlays come last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Overlay.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// Builds small scenes in code, runs them for a frame and compares the names of the renderers
// drawn, in order, with an expected list. The fixture owns the scene and a main camera; one helper
// adds a white sprite with its sorting keys, and another advances the scene by a frame and reads
// back what was drawn. Reading the order is therefore not passive: pending destroys and state
// changes take effect in that same call. The draw list test at the end needs no scene and checks
// recorded batches, indices and coordinates directly.
class SortingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::Reset();
        scene.Service<RenderService>().SetRecordHeadless(true);
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        // The camera looks along +Z from here, so a larger z is farther away: z = 8 lies 18 units
        // off and z = -2 lies 8 units off.
        cam.transform().SetPosition({0, 0, -10});
    }

    // The scene owns the new object. The order of calls to this helper is the order of enabling,
    // which the tie-breaking tests rely on.
    SpriteRenderer& Add(std::string name, int layer, int order, float z, float x = 0) {
        GameObject& o = scene.CreateGameObject(std::move(name));
        o.transform().SetPosition({x, 0, z});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Whole(ProceduralArt::White()));
        r.SetSortingLayer(layer);
        r.SetSortingOrder(order);
        return r;
    }

    std::vector<std::string> Drawn() {
        scene.Frame(1.0f / 60);
        std::vector<std::string> names;
        // An entry is null when its renderer was destroyed at the end of the frame that drew it,
        // so the pointer is tested before its name is read.
        for (const Renderer* r : scene.Service<RenderService>().drawOrder())
            names.push_back(r ? r->gameObject().name() : "(gone)");
        return names;
    }

    Scene scene;
    Camera* camera = nullptr;
};

using Names = std::vector<std::string>;

// Each sprite would land elsewhere if a weaker key won: "background" has the highest order and is
// close to the camera, yet its layer -1 puts it first, and "ui" has the lowest order but layer 2
// puts it last.
TEST_F(SortingTest, LayerThenOrderThenBackToFront) {
    Add("ui", 2, -5, 0);
    Add("near", 0, 0, -2);
    Add("far", 0, 0, 8);
    Add("front", 0, 3, 9);
    Add("background", -1, 100, -9);
    EXPECT_EQ(Drawn(), (Names{"background", "far", "near", "front", "ui"}));
}

TEST_F(SortingTest, EqualKeysKeepTheOrderTheyWereEnabledIn) {
    // All three are 10 units deep and differ only in x; sorting by x would give a, c, b.
    Add("a", 0, 0, 0, -1);
    Add("b", 0, 0, 0, 1);
    Add("c", 0, 0, 0, 0);
    EXPECT_EQ(Drawn(), (Names{"a", "b", "c"}));
}

TEST_F(SortingTest, DepthIsAlongTheViewNotTheWorldZ) {
    // Turned to look along +X: x now decides what is far.
    camera->transform().SetPosition({-10, 0, 0});
    // The view distances are now 19 for x9, 15 for x5 and 11 for x1. World z alone (4, -3, 0)
    // would give x9, x1, x5.
    camera->transform().SetRotation(glm::angleAxis(90.0f * kDeg2Rad, Vec3{0, 1, 0}));
    Add("x5", 0, 0, -3, 5);
    Add("x9", 0, 0, 4, 9);
    Add("x1", 0, 0, 0, 1);
    EXPECT_EQ(Drawn(), (Names{"x9", "x5", "x1"}));
}

TEST_F(SortingTest, OnlyEnabledRenderersOnActiveObjectsInTheCullingMaskDraw) {
    SpriteRenderer& hidden = Add("hidden", 0, 0, 0);
    SpriteRenderer& off = Add("off", 0, 0, 0);
    SpriteRenderer& gone = Add("gone", 0, 0, 0);
    SpriteRenderer& ui = Add("on UI layer", 0, 0, 0);
    Add("kept", 0, 0, 0);
    hidden.gameObject().SetActive(false);
    off.SetEnabled(false);
    scene.Destroy(gone.gameObject());
    ui.gameObject().SetLayer(5);
    camera->SetCullingMask(~LayerMask::Of(5));
    EXPECT_EQ(Drawn(), (Names{"(gone)", "kept"}));  // drawn in its last frame, destroyed at its end...
    EXPECT_EQ(Drawn(), (Names{"kept"}));            // ...and is unregistered once destroyed
    // The two left are "kept" and the one on layer 5: the culling mask skips a renderer while
    // drawing but does not unregister it.
    EXPECT_EQ(scene.Service<RenderService>().renderers().size(), 2u);

    // Activating the object registers its renderer anew, behind "kept", although it was created
    // first.
    hidden.gameObject().SetActive(true);
    EXPECT_EQ(Drawn(), (Names{"kept", "hidden"}));
}

TEST_F(SortingTest, CamerasDrawInIncreasingDepthAndOverlaysLast) {
    struct Recorder : Overlay {
        Recorder(int o, std::vector<int>* l) : order(o), log(l) {}
        int order;
        std::vector<int>* log;
        int overlayOrder() const override { return order; }
        void DrawOverlay(DrawList& list) override {
            log->push_back(order);
            list.AddQuad(nullptr, Rect{0, 0, 10, 10}, Color::kRed);
        }
    };
    Add("sprite", 0, 0, 0);
    GameObject& second = scene.CreateGameObject("Overlay Camera");
    second.transform().SetPosition({0, 0, -10});
    Camera& top = second.AddComponent<Camera>();
    top.SetClearFlags(CameraClearFlags::DepthOnly);
    top.SetDepth(-1);  // draws first although enabled last
    std::vector<int> log;
    Recorder late(5, &log), early(-3, &log);
    RenderService& service = scene.Service<RenderService>();
    service.AddOverlay(late);
    service.AddOverlay(early);

    // The one sprite appears twice because each of the two cameras draws it.
    EXPECT_EQ(Drawn(), (Names{"sprite", "sprite"}));
    EXPECT_EQ(service.cameraCount(), 2);
    // Overlays run once per frame, not once per camera, and by their order value rather than the
    // order they were added in.
    EXPECT_EQ(log, (std::vector<int>{-3, 5}));
    // The main camera's clear comes after the first camera's sprite: it was drawn second.
    const auto batches = service.drawList().batches();
    ASSERT_GE(batches.size(), 3u);
    EXPECT_EQ(batches[0].kind, DrawList::Kind::Geometry);
    EXPECT_EQ(batches[1].kind, DrawList::Kind::Fill);
    // Both overlays live on this function's stack while the scene belongs to the fixture and
    // outlives them, so they are unregistered before they go.
    service.RemoveOverlay(late);
    service.RemoveOverlay(early);
}

TEST(DrawListTest, BatchesRunsOfOneTextureAndFlipsToSdlCoordinates) {
    DrawList list;
    list.Reset(100, 50);
    const TexturePtr a = ProceduralArt::White(4);
    const TexturePtr b = ProceduralArt::White(8);
    list.AddQuad(a.get(), Rect{0, 0, 10, 10}, Color::kWhite);
    list.AddQuad(a.get(), Rect{20, 0, 10, 10}, Color::kWhite);
    list.AddQuad(b.get(), Rect{40, 0, 10, 10}, Color::kWhite);
    list.PushClip(Rect{0, 0, 50, 25});
    list.AddQuad(b.get(), Rect{60, 0, 10, 10}, Color::kWhite);
    list.PopClip();
    const auto batches = list.batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].vertexCount, 8);
    EXPECT_EQ(batches[0].indexCount, 12);
    // Indices count from the batch's first vertex.
    EXPECT_EQ(list.indices()[6], 4);
    EXPECT_TRUE(batches[2].clipped);
    // The clip covers y 0 to 25 from the bottom of a 50 pixel screen, so its top edge is 50 - 25 =
    // 25 from the top.
    EXPECT_EQ(batches[2].clip.y, 25);  // the lower half, counted from the top
    EXPECT_EQ(batches[2].clip.h, 25);
    // Bottom-left origin in, top-left origin stored.
    EXPECT_FLOAT_EQ(list.vertices()[0].position.y, 50);
    // The quad's upper edge at y = 10 is stored as 50 - 10 = 40.
    EXPECT_FLOAT_EQ(list.vertices()[2].position.y, 40);
    EXPECT_EQ(list.triangleCount(), 8);
    // Texture coordinates outside 0..1 would make SDL refuse the whole draw.
    list.AddTriangles(nullptr,
                      std::vector<ScreenVertex>{{{0, 0}, Color::kWhite, {-0.2f, 1.3f}},
                                                {{1, 0}, Color::kWhite, {0.5f, 0.5f}},
                                                {{0, 1}, Color::kWhite, {0.5f, 0.5f}}},
                      std::vector<int>{0, 1, 2});
    EXPECT_FLOAT_EQ(list.vertices().back().tex_coord.x, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices()[list.vertices().size() - 3].tex_coord.x, 0.0f);
    // The given v of 1.3 is limited to 1 and, with the vertical flip, becomes 0.
    EXPECT_FLOAT_EQ(list.vertices()[list.vertices().size() - 3].tex_coord.y, 0.0f);
}

}  // namespace
}  // namespace engine
