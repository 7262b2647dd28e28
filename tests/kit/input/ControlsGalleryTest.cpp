// The controls gallery scene, loaded from its file as the game loads it and run headless for two
// seconds at 60 frames per second, with a drag on the virtual joystick, then a frame drawn by the
// software renderer (set JELLY_GALLERY_SHOT to a .png path to keep the picture).
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/animation/AnimationComponents.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "kit/camera/KitCameraComponents.h"
#include "kit/input/ControlsGallery.h"
#include "kit/input/KitInputComponents.h"
#include "kit/input/SnakeMovement.h"
#include "kit/ui/KitUiComponents.h"

namespace {

// Plays one scripted session through the loaded scene and ends on a pixel. The fixture registers
// the component types the scene file needs; the test then attaches a software renderer, loads the
// file and steps 120 frames with an injected drag. Key presses, one more second of frames and a
// colour check at the runner's projected position follow. Screen, input service and surface share
// the size 540 by 960, so pointer positions, projected points and pixels are in the same units.
constexpr float kFrame = 1.0f / 60.0f;

class ControlsGalleryTest : public ::testing::Test {
protected:
    ControlsGalleryTest() {
        engine::Time::Reset();
        engine::Screen::SetSize(540, 960);
        registry.Add<engine::Rigidbody>();
        registry.Add<engine::BoxCollider>();
        registry.Add<engine::SphereCollider>();
        registry.Add<engine::CapsuleCollider>();
        registry.Add<engine::Camera>();
        engine::RegisterUiComponents(registry);
        engine::RegisterAnimationComponents(registry);
        RegisterKitInputComponents(registry);
        RegisterKitCameraComponents(registry);
        RegisterKitUiComponents(registry);
    }
    // Clock and screen size are static and would otherwise carry over into the next test of the
    // process.
    ~ControlsGalleryTest() override {
        engine::Time::Reset();
        engine::Screen::Reset();
    }

    engine::ComponentRegistry registry;
    // Declared after registry because its constructor takes it, and members are built in
    // declaration order.
    engine::AssetLibrary assets{std::string(JELLY_SOURCE_DIR) + "/assets", registry};
};

TEST_F(ControlsGalleryTest, LoadsAndRunsTwoSecondsWithADrag) {
    engine::Scene scene;
    scene.MakeActive();
    scene.Service<engine::InputService>().SetScreenSize(540, 960);
    // RGBA32 fixes the bytes in memory as red, green, blue, alpha on either byte order, which the
    // pixel read at the end relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    scene.Service<engine::RenderService>().SetRenderer(sdl);

    const engine::LoadResult loaded = assets.Load("scenes/kit/controls.json", scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error;

    engine::GameObject* runner = scene.Find("Runner");
    engine::GameObject* ghost = scene.Find("Ghost Ball");
    ASSERT_TRUE(runner && ghost);
    const engine::Vec3 start = runner->transform().position();

    // The virtual joystick has the pointer first: a drag up and to the right of the screen.
    for (int frame = 0; frame < 120; ++frame) {
        // Input injected before Frame belongs to that frame. The move at frame 12 makes a drag of
        // (100, 120) pixels, held for 88 frames or about 1.5 s, and the last 20 frames run with
        // the pointer up.
        if (frame == 10) engine::Input::InjectPointerDown({270, 300});
        if (frame == 12) engine::Input::InjectPointerMove({370, 420});
        if (frame == 100) engine::Input::InjectPointerUp({370, 420});
        scene.Frame(kFrame);
    }
    const engine::Vec3 moved = runner->transform().position() - start;
    EXPECT_GT(moved.x, 1.0f);
    EXPECT_GT(moved.z, 1.0f);
    EXPECT_NEAR(runner->transform().position().y, 1.0f, 0.1f) << "stands on the ground";

    auto* snake = scene.FindObjectOfType<SnakeMovement>();
    ASSERT_NE(snake, nullptr);
    EXPECT_EQ(snake->bodyParts.size(), 7u);
    EXPECT_LT(ghost->transform().position().y, 1.0f) << "fell through the glass slab onto the ground";

    // Key 3 picks the chase camera; Tab passes the pointer to the third-person scheme.
    auto* gallery = scene.FindObjectOfType<ControlsGallery>();
    ASSERT_NE(gallery, nullptr);
    engine::Input::InjectKeyDown(engine::KeyCode::Alpha3);
    engine::Input::InjectKeyDown(engine::KeyCode::Tab);
    scene.Frame(kFrame);
    // Both indices count from zero: key 3 gives rig 2, and one Tab gives scheme 1, the second.
    EXPECT_EQ(gallery->rig(), 2);
    EXPECT_EQ(gallery->controls(), 1);
    engine::Input::InjectKeyUp(engine::KeyCode::Alpha3);
    engine::Input::InjectKeyUp(engine::KeyCode::Tab);
    engine::Input::InjectKeyDown(engine::KeyCode::Alpha1);
    for (int i = 0; i < 60; ++i) scene.Frame(kFrame);

    if (const char* shot = std::getenv("JELLY_GALLERY_SHOT")) {
        const engine::Status saved = scene.Service<engine::RenderService>().SaveScreenshot(shot);
        EXPECT_TRUE(saved.ok()) << saved.message();
    }

    // Drawn: the runner shows in its own orange where the camera sees it.
    engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vec3 at = camera->WorldToScreenPoint(runner->transform().position());
    // A depth of zero or less would put the runner level with or behind the camera, where x and y
    // mean nothing.
    ASSERT_GT(at.z, 0);
    // Screen y grows upward but surface rows run downward, so y = 0 lands on row 959 and y = 959
    // on row 0.
    const int x = static_cast<int>(at.x), y = 960 - 1 - static_cast<int>(at.y);
    ASSERT_TRUE(x >= 0 && x < 540 && y >= 0 && y < 960);
    SDL_LockSurface(surface);
    // pitch is the length of a row in bytes and may include padding beyond 540 · 4 = 2160, so the
    // row offset has to use it.
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    const int r = p[0], g = p[1], b = p[2];
    SDL_UnlockSurface(surface);
    EXPECT_GT(r, g);
    EXPECT_GT(g, b);
    EXPECT_GT(r, 120);
    // The scene outlives this line and must not keep a renderer that is about to be destroyed; the
    // renderer in turn goes before the surface it draws into.
    scene.Service<engine::RenderService>().SetRenderer(nullptr);
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
