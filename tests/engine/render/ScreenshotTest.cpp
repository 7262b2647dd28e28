// A screenshot reaches the disk as a regular file or not at all: through a fresh temporary created
// exclusively beside the target, never through a name someone planted there, and never in place of
// something that is not a regular file.
#include "engine/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/render/SoftwareTarget.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(target.renderer(), nullptr) << SDL_GetError();
        SDL_SetRenderDrawColor(target.renderer(), 200, 40, 40, 255);
        SDL_RenderClear(target.renderer());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testing::SoftwareTarget target{40, 30};
    fs::path dir = fs::temp_directory_path() / ("jelly-screenshot-" + std::to_string(::getpid()));
};

// The names an old writer used for its temporary are links planted by someone else: none of them
// is followed, the outside file stays as it was, and the shot is a PNG of the frame.
TEST_F(ScreenshotTest, APlantedLinkIsNeverWrittenThrough) {
    const fs::path outside = dir / "outside.txt";
    std::ofstream(outside) << "keep me";
    const fs::path shot = dir / "shot.png";
    fs::create_symlink(outside, dir / "shot.png.tmp");
    ASSERT_TRUE(Screenshot::Save(target.renderer(), shot.string()));
    EXPECT_EQ(Read(outside), "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(shot)));
    EXPECT_EQ(fs::status(shot).permissions() & fs::perms::others_read, fs::perms::others_read)
        << "a picture to show, not a private file";
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    EXPECT_EQ(png->w, 40);
    EXPECT_EQ(png->h, 30);
    SDL_FreeSurface(png);
    EXPECT_EQ(Names(), (std::vector<std::string>{"outside.txt", "shot.png", "shot.png.tmp"}));

    // A second shot replaces the first as a regular file again.
    ASSERT_TRUE(Screenshot::Save(target.renderer(), shot.string()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"outside.txt", "shot.png", "shot.png.tmp"}));
}

// A target that exists and is not a regular file is refused and left as it was.
TEST_F(ScreenshotTest, ATargetThatIsNotARegularFileIsRefused) {
    const fs::path outside = dir / "outside.png";
    std::ofstream(outside) << "keep me";
    fs::create_symlink("/dev/null", dir / "device.png");
    fs::create_symlink(outside, dir / "link.png");
    ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0644), 0);
    fs::create_directory(dir / "folder.png");
    for (const char* name : {"device.png", "link.png", "pipe.png", "folder.png"}) {
        SCOPED_TRACE(name);
        const Status saved = Screenshot::Save(target.renderer(), (dir / name).string());
        ASSERT_FALSE(saved);
        EXPECT_NE(saved.message().find("not a regular file"), std::string::npos) << saved.message();
    }
    EXPECT_EQ(Read(outside), "keep me");
    EXPECT_TRUE(fs::is_symlink(dir / "device.png"));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"device.png", "folder.png", "link.png", "outside.png", "pipe.png"}))
        << "no temporary is left behind";
}

}  // namespace
}  // namespace engine
