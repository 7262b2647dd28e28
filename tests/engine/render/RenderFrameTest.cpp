// A real frame: a small scene drawn by SDL's software renderer onto a surface, checked at a few
// pixels. Orthographic camera of size 5 on a 108 x 192 target: 19.2 pixels per world unit, world
// (0, 0) at pixel (54, 96).
#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using testing::Near;
using testing::SoftwareTarget;

const Color kSky = Color::FromHexRgb(0x2040A0);

TexturePtr White() {
    static TexturePtr t =
        Texture::Create(100, 100, std::vector<Rgba8>(100 * 100, Rgba8{255, 255, 255, 255}), "white");
    return t;
}

class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::Reset();
        ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5);
        camera->SetBackgroundColor(kSky);
        cam.transform().SetPosition({0, 0, -10});
        scene.Service<RenderService>().SetRenderer(target.renderer());
    }
    void TearDown() override { Screen::Reset(); }

    SpriteRenderer& AddSprite(const char* name, Vec3 position, Color color, int order = 0) {
        GameObject& o = scene.CreateGameObject(name);
        o.transform().SetPosition(position);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(Sprite::Whole(White()));
        r.SetColor(color);
        r.SetSortingOrder(order);
        return r;
    }
    // (x, y) world on the z = 0 plane to the target's pixel.
    static Vec2 Px(float x, float y) { return {54 + 19.2f * x, 96 + 19.2f * y}; }
    Rgba8 At(Vec2 p) const { return target.At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    SoftwareTarget target{108, 192};
    Scene scene;
    Camera* camera = nullptr;
};

TEST_F(RenderFrameTest, DrawsSpritesAndMeshesWhereTheCameraPutsThem) {
    AddSprite("red", {-1, 0, 0}, Color::kRed);
    GameObject& quad = scene.CreateGameObject("green quad");
    quad.transform().SetPosition({1, 0, 0});
    quad.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Quad({2, 2}));
    quad.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("green", Color::kGreen));

    scene.Frame(1.0f / 60);

    EXPECT_EQ(Screen::width(), 108);  // taken from the renderer's output
    EXPECT_TRUE(Near(At(Px(-1, 0)), Color::kRed));
    EXPECT_TRUE(Near(At(Px(-1.4f, 0.4f)), Color::kRed));
    EXPECT_TRUE(Near(At(Px(1.5f, -0.5f)), Color::kGreen));
    EXPECT_TRUE(Near(At(Px(-2, 2)), kSky));
    EXPECT_TRUE(Near(At(Px(1, 1.5f)), kSky));
    EXPECT_TRUE(Near(target.At(2, 2), kSky));
}

TEST_F(RenderFrameTest, HigherOrderDrawsOverLowerAndNearerOverFarther) {
    AddSprite("yellow front", {0, 3, 0}, Color::kYellow, 1);
    AddSprite("magenta back", {0.4f, 3, 0}, Color::kMagenta, 0);
    AddSprite("cyan near", {0, -3, 0}, Color::kCyan);
    AddSprite("white far", {0.4f, -3, 5}, Color::kWhite);

    scene.Frame(1.0f / 60);

    EXPECT_TRUE(Near(At(Px(0.2f, 3)), Color::kYellow));
    EXPECT_TRUE(Near(At(Px(0.8f, 3)), Color::kMagenta));
    EXPECT_TRUE(Near(At(Px(0.2f, -3)), Color::kCyan));
    EXPECT_TRUE(Near(At(Px(0.8f, -3)), Color::kWhite));
}

TEST_F(RenderFrameTest, AlphaBlendsOverTheBackground) {
    AddSprite("half red", {0, 0, 0}, Color(1, 0, 0, 0.5f));
    scene.Frame(1.0f / 60);
    const Color want = Lerp(kSky, Color::kRed, 0.5f);
    EXPECT_TRUE(Near(At(Px(0, 0)), want, 8));
}

}  // namespace
}  // namespace engine
