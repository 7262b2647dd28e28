// Flat-shaded primitives for scenes without art: faces lit by one light from above, back faces
// left out, the rest drawn far to near.
//
//   PrimitiveRenderer { "_shape": "Capsule", "_size": [1, 2, 1], "_color": "#F28C38" }
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "kit/camera/PrimitiveRenderer.h"

using engine::Vec3;

namespace {

// The triangle list is flat, three corners to a triangle, hence the division by 3. The renderer is
// used without a scene, since its geometry is ready straight after SetShape.
TEST(PrimitiveShapeTest, TriangleCounts) {
    PrimitiveRenderer r;
    struct Case {
        PrimitiveShape shape;
        Vec3 size;
        std::size_t triangles;
    };
    // The 5 × 1 × 1 box has four long faces of 3 tiles and two ends of 1, so 14 tiles and 28
    // triangles. The sphere has 16 segments and 8 rings; the two rings at the poles need one
    // triangle a segment instead of two, giving 16 · 14 = 224.
    const Case cases[] = {
        {PrimitiveShape::Box, {1, 1, 1}, 12},
        {PrimitiveShape::Plane, {2, 0, 2}, 2},
        // Large faces come in tiles of at most 2 units a side: 5 × 1 faces make 3 tiles.
        {PrimitiveShape::Box, {5, 1, 1}, 2 * (3 + 3 + 1 + 1 + 3 + 3)},
        {PrimitiveShape::Plane, {4, 0, 6}, 2 * 2 * 3},
        {PrimitiveShape::Sphere, {1, 1, 1}, 16 * (2 * 8 - 2)},
    };
    for (const Case& c : cases) {
        // The same renderer takes one shape after another, so the counts also show that a new
        // shape replaces the old triangles and is not added to them.
        r.SetShape(c.shape, c.size);
        EXPECT_EQ(r.triangles().size() / 3, c.triangles);
    }
    // The height of 3 includes the round ends: the capsule must reach from −1.5 to 1.5, not 3 plus
    // the caps.
    r.SetShape(PrimitiveShape::Capsule, {1, 3, 1});
    float top = -1e9f, bottom = 1e9f;
    for (const Vec3& p : r.triangles()) {
        top = std::max(top, p.y);
        bottom = std::min(bottom, p.y);
    }
    EXPECT_NEAR(top, 1.5f, 1e-4f);
    EXPECT_NEAR(bottom, -1.5f, 1e-4f);
}

class PrimitiveDrawTest : public ::testing::Test {
protected:
    PrimitiveDrawTest() {
        engine::Time::Reset();
        engine::Screen::SetSize(200, 200);
        // RGBA32 puts the bytes in memory in the order red, green, blue, alpha on any platform,
        // which the pixel reads below depend on.
        surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
        sdl = SDL_CreateSoftwareRenderer(surface);
        scene.MakeActive();
        scene.Service<engine::RenderService>().SetRenderer(sdl);
        engine::GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->SetBackgroundColor({0, 0, 0, 1});
    }
    ~PrimitiveDrawTest() override {
        // `scene` is a member and outlives this destructor body, so its service must let go of the
        // renderer first. The renderer goes before the surface because it draws into it.
        scene.Service<engine::RenderService>().SetRenderer(nullptr);
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        engine::Screen::Reset();
        engine::Time::Reset();
    }

    // Brightness 0..765 of the pixel that shows `world` (−1 off the screen).
    int BrightnessAt(Vec3 world) {
        const Vec3 s = camera->WorldToScreenPoint(world);
        return Brightness(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    // Of the pixel (x, y) counted from the bottom-left.
    int Brightness(int x, int y) {
        if (x < 0 || x >= 200 || y < 0 || y >= 200) return -1;
        // SDL's row 0 is at the top, while screen points count from the bottom: y = 2 is row 197.
        y = 199 - y;
        SDL_LockSurface(surface);
        // Rows are `pitch` bytes apart, which may be more than 200 · 4, so the row offset must not
        // be worked out from the width.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        const int sum = p[0] + p[1] + p[2];
        SDL_UnlockSurface(surface);
        return sum;
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    engine::Scene scene;
    engine::Camera* camera = nullptr;
};

TEST_F(PrimitiveDrawTest, TopFacesAreLitMoreThanSideFaces) {
    // Looking at a white box from above and in front: its top and front faces show.
    camera->transform().SetPositionAndRotation({0, 3, -4}, engine::LookRotation(Vec3{0, -3, 4}));
    auto& r = scene.CreateGameObject("Box").AddComponent<PrimitiveRenderer>();
    r.SetShape(PrimitiveShape::Box, {2, 2, 2});
    scene.Frame(0.02f);
    // Both sample points lie well inside their faces, so an edge pixel can't decide the result.
    const int top = BrightnessAt({0, 1, 0.2f});
    const int front = BrightnessAt({0, 0, -1});
    // The margin is on the 0..765 scale of the three channels added up.
    EXPECT_GT(top, front + 60);
    EXPECT_GT(front, 200) << "no face is left black";
    EXPECT_EQ(Brightness(2, 197), 0) << "background where there is no box";
}

TEST_F(PrimitiveDrawTest, ANearerShapeOfTheSameObjectOrderIsDrawnOverAFartherOne) {
    // From z = −6 the ball's nearest point at −2.5 is 3.5 units away and the wall's face at −0.25
    // is 5.75, and the two overlap in the middle of the picture.
    camera->transform().SetPosition({0, 0, -6});
    auto& far = scene.CreateGameObject("Far").AddComponent<PrimitiveRenderer>();
    far.SetShape(PrimitiveShape::Box, {3, 3, 0.5f});
    far.SetColor({0, 0, 1, 1});
    auto& nearBall = scene.CreateGameObject("Near").AddComponent<PrimitiveRenderer>();
    nearBall.SetShape(PrimitiveShape::Sphere, {1, 1, 1});
    nearBall.SetColor({1, 0, 0, 1});
    nearBall.transform().SetPosition({0, 0, -2});
    scene.Frame(0.02f);
    const Vec3 s = camera->WorldToScreenPoint({0, 0, -2.5f});
    // The pixel is read directly below, without the range check in Brightness, so a point off the
    // screen has to end the test here, before the surface is locked.
    ASSERT_TRUE(s.x >= 0 && s.x < 200 && s.y >= 0 && s.y < 200);
    SDL_LockSurface(surface);
    const auto* p =
        static_cast<const Uint8*>(surface->pixels) + (199 - int(s.y)) * surface->pitch + int(s.x) * 4;
    // Compares channels instead of exact colours, because lighting changes how bright the red
    // comes out.
    EXPECT_GT(p[0], p[2]) << "red ball over the blue wall";
    SDL_UnlockSurface(surface);
}

}  // namespace
