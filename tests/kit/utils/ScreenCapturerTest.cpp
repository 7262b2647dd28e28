// Screenshots: setting `shoot` saves the frame after rendering as ScreenShots/<prefix>_<w>x<h>.png
// in the data folder, a real PNG from SDL's software renderer under the headless video driver.
#include <gtest/gtest.h>

#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "kit/utils/ScreenCapturer.h"

namespace {

namespace fs = std::filesystem;

TEST(ScreenCapturerName, IsThePrefixAndTheScreenSize) {
    EXPECT_EQ(ScreenCapturer::FileName("level", 1080, 1920), "ScreenShots/level_1080x1920.png");
    // An empty prefix is not special: the underscore stays, and the name starts with it.
    EXPECT_EQ(ScreenCapturer::FileName("", 64, 48), "ScreenShots/_64x48.png");
}

// A temporary folder holding the data folder, so that a file written beside it would be seen.
class ScreenCapturerTest : public ::testing::Test {
protected:
    // The process id and the test's name go into the folder name, which keeps parallel runs apart.
    // Anything left under the same name is removed first, so file counts start from zero. The data
    // folder itself is only named here, not created.
    ScreenCapturerTest() {
        engine::Time::Reset();
        outside_ =
            fs::temp_directory_path() / ("jelly-shots-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(outside_);
        data_ = outside_ / "data";
        engine::DataFolder::SetGlobalRoot(data_);
    }
    // The data root, screen size and time are global, so they are put back for whichever test runs
    // next. The headless case, for one, expects 1080x1920 and must not see a size left by another
    // test.
    ~ScreenCapturerTest() override {
        engine::DataFolder::SetGlobalRoot({});
        engine::Screen::Reset();
        engine::Time::Reset();
        fs::remove_all(outside_);
    }

    ScreenCapturer& AddCapturer(engine::Scene& scene, std::string prefix) {
        GameObject& holder = scene.CreateGameObject("capturer");
        auto& capturer = holder.AddComponent<ScreenCapturer>();
        capturer.prefix = std::move(prefix);
        return capturer;
    }
    // Nothing else is drawn in these scenes, so the background colour is what a saved pixel should
    // show.
    engine::Camera& AddCamera(engine::Scene& scene, engine::Color background) {
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        auto& camera = cam.AddComponent<engine::Camera>();
        camera.SetBackgroundColor(background);
        return camera;
    }
    int FilesUnder(const fs::path& folder) const {
        int n = 0;
        std::error_code ec;
        // With an error code the iterator over a missing folder is simply the end iterator, giving
        // 0 instead of an exception. The failing captures need this, as the fixture never creates
        // the folder.
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) n += e.is_regular_file() ? 1 : 0;
        return n;
    }

    using GameObject = engine::GameObject;
    fs::path outside_, data_;
};

// The pixel at (x, y) from the top-left of a saved PNG.
SDL_Color PixelOf(SDL_Surface* png, int x, int y) {
    // RGBA32 means the bytes r, g, b, a in that order on any machine, whatever format the PNG was
    // loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are pitch bytes apart, which may be more than width times 4, so y is scaled by pitch
    // and x by the 4 bytes of a pixel.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    const SDL_Color c{p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    return c;
}

TEST_F(ScreenCapturerTest, SavesTheRenderedFrameAsAPngInTheDataFolder) {
    // The driver is picked when the video subsystem starts, so the hint must come first. Override
    // priority makes it win over an SDL_VIDEODRIVER environment variable.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("shot", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner block ends the scene before SDL is torn down, because its render service has
        // been given the renderer destroyed below.
        engine::log::Capture log;
        engine::Scene scene;
        engine::Camera& camera = AddCamera(scene, engine::Color::kMagenta);
        ScreenCapturer& capturer = AddCapturer(scene, "level");
        scene.Service<engine::RenderService>().SetRenderer(renderer);
        scene.Frame(1.0f / 60);
        EXPECT_FALSE(fs::exists(data_ / "ScreenShots")) << "nothing until asked";

        capturer.shoot = true;
        scene.Frame(1.0f / 60);
        EXPECT_FALSE(capturer.shoot) << "one capture per request";
        const fs::path file = data_ / "ScreenShots" / "level_64x48.png";
        ASSERT_TRUE(fs::exists(file)) << "saved at the end of the frame that asked";
        SDL_Surface* png = IMG_Load(file.string().c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(png->w, 64);
        EXPECT_EQ(png->h, 48);
        const SDL_Color pixel = PixelOf(png, 10, 10);
        EXPECT_EQ(pixel.r, 255);
        EXPECT_EQ(pixel.g, 0);
        EXPECT_EQ(pixel.b, 255);
        SDL_FreeSurface(png);

        // The same prefix and size again: the file is replaced, no second one appears.
        camera.SetBackgroundColor(engine::Color::kGreen);
        // The new background tells the two captures apart: green 255 and red 0 can only come from
        // a file written again.
        capturer.shoot = true;
        scene.Frame(1.0f / 60);
        png = IMG_Load(file.string().c_str());
        ASSERT_NE(png, nullptr) << IMG_GetError();
        EXPECT_EQ(PixelOf(png, 10, 10).g, 255);
        EXPECT_EQ(PixelOf(png, 10, 10).r, 0);
        SDL_FreeSurface(png);
        // Counted from the outer folder, so a stray file beside the data folder would make it 2.
        EXPECT_EQ(FilesUnder(outside_), 1);
        EXPECT_TRUE(log.Lines().empty());
    }
    // Teardown runs in reverse: the renderer goes before the window it draws to, and the subsystem
    // last.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

TEST_F(ScreenCapturerTest, WithoutARendererTheCaptureIsAnErrorLine) {
    engine::log::Capture log;
    engine::Scene scene;
    AddCamera(scene, engine::Color::kMagenta);
    AddCapturer(scene, "level").shoot = true;
    scene.Frame(1.0f / 60);
    // The file name is complete even though no picture can be taken, with the default screen size
    // in it.
    EXPECT_TRUE(log.Contains("Cannot save the screenshot ScreenShots/level_1080x1920.png"))
        << "headless size";
    EXPECT_TRUE(log.Contains("no renderer"));
    EXPECT_EQ(FilesUnder(outside_), 0);
}

TEST_F(ScreenCapturerTest, APrefixThatWouldLeaveTheDataFolderIsRefused) {
    // SDL's software renderer on a plain surface: no window needed to get this far.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // This renderer draws straight into the surface, so the surface is freed only after the
    // renderer is destroyed.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    // The prefix is joined behind "ScreenShots/". The first climbs out of the data folder, the
    // second only out of ScreenShots, and the third starts with a slash; each is refused.
    for (const char* prefix : {"../../escape", "../escape", "/tmp/escape"}) {
        SCOPED_TRACE(prefix);
        // A new capture per prefix keeps the count of exactly one line separate for each case.
        engine::log::Capture log;
        engine::Scene scene;
        AddCamera(scene, engine::Color::kMagenta);
        AddCapturer(scene, prefix).shoot = true;
        scene.Service<engine::RenderService>().SetRenderer(renderer);
        scene.Frame(1.0f / 60);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, engine::log::Level::Error);
        EXPECT_TRUE(log.Contains("refused the file name")) << log.Lines()[0].text;
        EXPECT_EQ(FilesUnder(outside_), 0);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
