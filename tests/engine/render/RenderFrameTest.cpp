// A real frame: a small scene drawn by SDL's software renderer onto a surface, checked at a few
// pixels. Orthographic camera of size 5 on a 108 x 192 target: 19.2 pixels per world unit, world
// (0, 0) at pixel (54, 96).
#include <gtest/gtest.h>

#include <SDL_image.h>
#include "SoftwareTarget.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <filesystem>

#include "engine/render/ArcGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine {
namespace {

using testing::Near;
using testing::SoftwareTarget;

// Draws small scenes through SDL's software renderer and compares single pixels with the colours
// expected there. The fixture gives one scene an orthographic camera and the target's renderer; a
// test adds its objects, runs a frame, and only then samples the result. World points pass through
// Px to a pixel position and through At to the colour stored there. Screen is shared by all scenes
// in the process, so the fixture resets it before and after each test. The last test does without
// the fixture and builds its own window, renderer and scene for each video driver.
const Color kSky = Color::FromHexRgb(0x2040A0);

// Made on the first call and shared from then on. Every pixel is opaque white, so the tint set on
// a sprite is the colour to expect on the target.
TexturePtr White() {
    static TexturePtr t =
        Texture::Create(100, 100, std::vector<Rgba8>(100 * 100, Rgba8{255, 255, 255, 255}), "white");
    return t;
}

// gtest builds a new fixture for each test, so objects, camera settings and drawn pixels do not
// carry over. Time and Screen are reached through static calls and outlive the fixture, hence
// their explicit resets.
class RenderFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Screen::Reset();
        // A fatal failure here leaves SetUp at once and gtest skips the test body, so the scene is
        // not run with a null renderer. TearDown still runs.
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

    // The position is the sprite's centre. Sprites left at order 0 are told apart by depth alone,
    // which the ordering test relies on.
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
    // The cast drops the fraction: world (-1.4, 0.4) is (27.12, 103.68) and reads pixel (27, 103).
    // Rows count upward from the bottom here, the same way as world y, so Px needs no flip.
    Rgba8 At(Vec2 p) const { return target.At(static_cast<int>(p.x), static_cast<int>(p.y)); }

    // Members are destroyed in reverse order, so the scene, which has been handed the target's
    // renderer, goes before the target. Keep the target declared first.
    SoftwareTarget target{108, 192};
    Scene scene;
    // Points to a component owned by the scene; null until SetUp has added the camera.
    Camera* camera = nullptr;
};

TEST_F(RenderFrameTest, DrawsSpritesAndMeshesWhereTheCameraPutsThem) {
    AddSprite("red", {-1, 0, 0}, Color::kRed);
    GameObject& quad = scene.CreateGameObject("green quad");
    quad.transform().SetPosition({1, 0, 0});
    // Two units wide around (1, 0), so it covers x from 0 to 2 and y from -1 to 1. The sample at
    // (1.5, -0.5) is inside it and the one at (1, 1.5) is just above.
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
    // In both pairs the sprite that must end up on top is created first, so drawing in creation
    // order would fail. The upper pair shares a depth and differs in sorting order; the lower pair
    // shares order 0 and differs in depth.
    AddSprite("yellow front", {0, 3, 0}, Color::kYellow, 1);
    AddSprite("magenta back", {0.4f, 3, 0}, Color::kMagenta, 0);
    AddSprite("cyan near", {0, -3, 0}, Color::kCyan);
    // The camera sits at z = -10, so this sprite is 15 units away and the cyan one 10. An
    // orthographic view keeps its place and size on screen whatever the depth.
    AddSprite("white far", {0.4f, -3, 5}, Color::kWhite);

    scene.Frame(1.0f / 60);

    // x = 0.2 lies where the two sprites overlap and x = 0.8 lies past the edge of the front one,
    // so the second sample proves that the back sprite was drawn at all.
    EXPECT_TRUE(Near(At(Px(0.2f, 3)), Color::kYellow));
    EXPECT_TRUE(Near(At(Px(0.8f, 3)), Color::kMagenta));
    EXPECT_TRUE(Near(At(Px(0.2f, -3)), Color::kCyan));
    EXPECT_TRUE(Near(At(Px(0.8f, -3)), Color::kWhite));
}

TEST_F(RenderFrameTest, AlphaBlendsOverTheBackground) {
    AddSprite("half red", {0, 0, 0}, Color(1, 0, 0, 0.5f));
    scene.Frame(1.0f / 60);
    // The sky is (32, 64, 160) in bytes, so halfway to red is about (143, 32, 80).
    const Color want = Lerp(kSky, Color::kRed, 0.5f);
    EXPECT_TRUE(Near(At(Px(0, 0)), want, 8));
}

TEST_F(RenderFrameTest, RingMaterialDrawsOnlyItsArc) {
    // "_Arc2" = 270 leaves a quarter: clockwise from 12 to 3 o'clock.
    GameObject& o = scene.CreateGameObject("ring");
    auto& r = o.AddComponent<SpriteRenderer>();
    r.SetSprite(Sprite::Whole(ProceduralArt::Ring(192, 0.3f), 48));  // 4 units across
    r.material().SetFloat("_Arc2", 270);
    r.material().SetColor(Color::kYellow);
    scene.Frame(1.0f / 60);
    const float mid = 2 - 0.3f;  // radius of the middle of the band
    // 1.7 * 0.7071 is about 1.2 on each axis, a point on the band at 45 degrees. The three samples
    // are the middles of the upper right quarter, which is kept, and of the lower left and upper
    // left ones, which are cut.
    EXPECT_TRUE(Near(At(Px(mid * 0.7071f, mid * 0.7071f)), Color::kYellow));
    EXPECT_TRUE(Near(At(Px(-mid * 0.7071f, -mid * 0.7071f)), kSky));
    EXPECT_TRUE(Near(At(Px(-mid * 0.7071f, mid * 0.7071f)), kSky));

    // Without a texture a mesh renderer builds the band itself.
    GameObject& m = scene.CreateGameObject("mesh ring");
    m.transform().SetPosition({0, -3, 0});
    auto& mr = m.AddComponent<MeshRenderer>();
    // There is no MeshFilter on this object, so the shape can come only from the material's arc
    // value.
    mr.SetSharedMaterial(Material::Create("bar", Color::kGreen));
    mr.material().SetFloat("_Arc2", 180);  // the right half
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(Near(At(Px(0.44f, -3)), Color::kGreen));
    EXPECT_TRUE(Near(At(Px(-0.44f, -3)), kSky));
}

TEST_F(RenderFrameTest, MeshesWithLooseTextureCoordinatesStillDraw) {
    // A jelly outline that bulges past its texture square: SDL refuses coordinates beyond 0..1.
    GameObject& o = scene.CreateGameObject("jelly");
    std::vector<Vec2> outline;
    // 32 points, 11.25 degrees apart, at radius 1.2. The last stands at 348.75 degrees, so the
    // first is not repeated.
    for (int i = 0; i < 32; ++i) {
        const float a = 2 * kPi * i / 32;
        outline.push_back(Vec2{std::cos(a), std::sin(a)} * 1.2f);
    }
    o.AddComponent<MeshFilter>().mesh().SetFan({0, 0}, outline, 1.0f);
    o.AddComponent<MeshRenderer>().SetSharedMaterial(
        Material::Create("skin", Color::kWhite, ProceduralArt::White()));
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(Near(At(Px(0, 0)), Color::kWhite));
    // Beyond radius 1 but inside the outline, so this pixel is filled only if the bulging part is
    // drawn too.
    EXPECT_TRUE(Near(At(Px(1.1f, 0)), Color::kWhite));
}

TEST_F(RenderFrameTest, PerspectiveClipsAtTheNearPlane) {
    camera->SetOrthographic(false);
    // A floor reaching from behind the camera to far ahead: only its front part is drawn.
    GameObject& o = scene.CreateGameObject("floor");
    o.transform().SetPosition({0, -1, 0});
    // A quarter turn about x lays the quad flat, its 40 units running along z from -20 to 20. With
    // the camera at z = -10 and one unit above, the floor starts 10 units behind it, so its
    // triangles cross the near plane.
    o.transform().SetRotation(glm::angleAxis(90.0f * kDeg2Rad, Vec3{1, 0, 0}));
    o.AddComponent<MeshFilter>().SetSharedMesh(Mesh::Quad({4, 40}));
    o.AddComponent<MeshRenderer>().SetSharedMaterial(Material::Create("floor", Color::kGreen));
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(Near(target.At(54, 20), Color::kGreen));  // below the horizon, in front
    EXPECT_TRUE(Near(target.At(54, 150), kSky));          // above the horizon
    EXPECT_GT(scene.Service<RenderService>().drawList().triangleCount(), 0);
}

TEST_F(RenderFrameTest, CameraRectsSplitTheScreen) {
    // Rects are fractions of the target: this half is pixels 0 to 54 and the other 54 to 108,
    // which puts their centres at x = 27 and x = 81.
    camera->SetRect(Rect{0, 0, 0.5f, 1});
    GameObject& o = scene.CreateGameObject("right camera");
    o.transform().SetPosition({0, 0, -10});
    Camera& right = o.AddComponent<Camera>();
    right.SetOrthographic(true);
    right.SetRect(Rect{0.5f, 0, 0.5f, 1});
    right.SetBackgroundColor(Color::kBlack);
    AddSprite("centre", {0, 0, 0}, Color::kRed);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(Near(target.At(10, 96), kSky));
    EXPECT_TRUE(Near(target.At(100, 96), Color::kBlack));
    // Each camera centres the sprite in its own half.
    EXPECT_TRUE(Near(target.At(27, 96), Color::kRed));
    EXPECT_TRUE(Near(target.At(81, 96), Color::kRed));
}

TEST_F(RenderFrameTest, LinesAndTrailsDrawRibbons) {
    GameObject& o = scene.CreateGameObject("line");
    LineRenderer& line = o.AddComponent<LineRenderer>();
    const Vec3 points[] = {{-2, 1, 0}, {2, 1, 0}};
    line.SetPositions(points);
    // Half the width lies on each side of the line, so the ribbon covers y from 0.75 to 1.25 and
    // the sample at 1.4 misses it. The sample at x = 2.4 shows that the ribbon ends near its last
    // point, x = 2.
    line.SetWidth(0.5f, 0.5f);
    line.SetColors(Color::kRed, Color::kRed);
    scene.Frame(1.0f / 60);
    EXPECT_TRUE(Near(At(Px(0, 1)), Color::kRed));
    EXPECT_TRUE(Near(At(Px(0, 1.4f)), kSky));
    EXPECT_TRUE(Near(At(Px(2.4f, 1)), kSky));

    // A trail keeps the recent path of its object and lets it go after its time.
    GameObject& mover = scene.CreateGameObject("mover");
    TrailRenderer& trail = mover.AddComponent<TrailRenderer>();
    trail.SetTime(0.25f);
    trail.SetWidth(0.4f, 0.4f);
    trail.SetColors(Color::kGreen, Color::kGreen);
    // Eleven frames of 1/60 s take about 0.18 s, less than the trail's 0.25 s, so no point has
    // expired yet and each move of 0.2 has left one.
    for (int i = 0; i <= 10; ++i) {
        mover.transform().SetPosition({-2.0f + i * 0.2f, -2, 0});
        scene.Frame(1.0f / 60);
    }
    EXPECT_EQ(trail.pointCount(), 11);
    EXPECT_TRUE(Near(At(Px(-1, -2)), Color::kGreen));
    // 20 / 60 is about 0.33 s, longer than the trail's time, so the whole path has aged out. At
    // most a point at the resting place may remain.
    for (int i = 0; i < 20; ++i) scene.Frame(1.0f / 60);  // standing still for a third of a second
    EXPECT_LE(trail.pointCount(), 1);
}

TEST_F(RenderFrameTest, ScreenshotWritesTheFrameAsPng) {
    AddSprite("red", {-1, 0, 0}, Color::kRed);
    scene.Frame(1.0f / 60);
    const auto dir = std::filesystem::temp_directory_path() / "jelly-render-shots";
    // Clears what an earlier run may have left, so a stale picture cannot satisfy the checks. It
    // also means that Save has to create both folder levels itself.
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "ScreenShots" / "frame_108x192.png").string();
    const Status saved = Screenshot::Save(target.renderer(), path);
    ASSERT_TRUE(saved.ok()) << saved.message();
    // A finished save leaves no temporary file beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    // RGBA32 means the bytes r, g, b, a in memory order on any machine, so the indexing below does
    // not depend on the format the loader chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_EQ(rgba->w, 108);
    EXPECT_EQ(rgba->h, 192);
    const Vec2 p = Px(-1, 0);
    // The picture stores its top row first while Px counts from the bottom, hence 191 - y: world
    // (-1, 0) is pixel (34, 96), read from row 95. Rows are stepped by pitch, which may exceed
    // width * 4.
    const auto* px = static_cast<const Uint8*>(rgba->pixels) + (191 - static_cast<int>(p.y)) * rgba->pitch +
                     static_cast<int>(p.x) * 4;
    EXPECT_TRUE(Near(Rgba8{px[0], px[1], px[2], px[3]}, Color::kRed));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(png);
    std::filesystem::remove_all(dir);

    // Failures come back as a status: first for a null renderer, then for a scene that was never
    // given one, whose message must name the headless case.
    EXPECT_FALSE(Screenshot::Save(nullptr, path).ok());
    Scene headless;
    EXPECT_NE(headless.Service<RenderService>().SaveScreenshot(path).message().find("headless"),
              std::string::npos);
}

// The same through a real window under SDL's headless video drivers, the way end-to-end runs take
// their screenshots.
#if defined(__SANITIZE_ADDRESS__)
#define JELLY_RENDER_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test is nested because a preprocessor without __has_feature could not parse the call
// on the same line as the defined() check.
#define JELLY_RENDER_TEST_ASAN 1
#endif
#endif
#if defined(JELLY_RENDER_TEST_ASAN)
// The offscreen driver brings up the system's EGL stack, which keeps allocations LeakSanitizer
// reports; the software renderer never touches it, so the dummy driver stands for both there.
constexpr const char* kDrivers[] = {"dummy"};
#else
constexpr const char* kDrivers[] = {"dummy", "offscreen"};
#endif

TEST(ScreenshotWindowTest, WorksUnderTheHeadlessVideoDrivers) {
    for (const char* driver : kDrivers) {
        SCOPED_TRACE(driver);
        // SDL reads this hint when video starts, so it must be set before SDL_InitSubSystem.
        // Override priority makes it win over a driver named in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        SDL_Window* window = SDL_CreateWindow("shot", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        {
            // The inner block ends the scene before the renderer it draws with is destroyed below.
            Time::Reset();
            Scene scene;
            GameObject& cam = scene.CreateGameObject("cam");
            cam.SetTag("MainCamera");
            cam.AddComponent<Camera>().SetBackgroundColor(Color::kMagenta);
            scene.Service<RenderService>().SetRenderer(renderer);
            scene.Frame(1.0f / 60);
            EXPECT_EQ(Screen::width(), 64);
            std::vector<Rgba8> pixels;
            int w = 0, h = 0;
            ASSERT_TRUE(Screenshot::Read(renderer, pixels, w, h).ok());
            EXPECT_EQ(w * h, 64 * 48);
            // Nothing but the background is drawn, so any pixel will do; index 100 is column 36 of
            // the second row.
            EXPECT_TRUE(Near(pixels[100], Color::kMagenta));
            const auto path = std::filesystem::temp_directory_path() / "jelly-window-shot.png";
            EXPECT_TRUE(Screenshot::Save(renderer, path.string()).ok());
            EXPECT_GT(std::filesystem::file_size(path), 0u);
            std::filesystem::remove(path);
        }
        // The renderer goes before its window, and video is shut down last so that the next pass
        // can start it again with another driver.
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Drops the override so that later tests in this process get SDL's usual choice of driver.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    Screen::Reset();
}

}  // namespace
}  // namespace engine
