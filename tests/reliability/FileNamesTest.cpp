// Every name that becomes the path of a file the game writes, handed hostile values: nothing is
// ever written outside the folder it belongs to (the data folder for settings, analytics and
// screenshots; the project's Assets/Scripts for generated sources). And after a whole run the
// logs and the files the game wrote hold neither the player's home folder nor their user name.
#include <SDL.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "kit/utils/ScreenCapturer.h"
#include "kit/utils/StringArrayToEnum.h"
#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// A folder deep enough that climbing out of it still lands inside the sandbox, where the walk
// below sees it; a link inside it leads out; `outside` is where escapes would go.
struct Sandbox {
    Sandbox() {
        fs::create_directories(inside);
        fs::create_directories(outside);
        fs::create_directory_symlink(outside, inside / "link");
    }
    // Regular files anywhere in the sandbox that are not inside `inside` (links are not followed:
    // a file reached through the link lies in `outside` and is found there).
    std::vector<std::string> Escaped() const {
        std::vector<std::string> out;
        for (auto it = fs::recursive_directory_iterator(dir.path()); it != fs::recursive_directory_iterator();
             ++it) {
            if (it->is_symlink() || !it->is_regular_file()) continue;
            const fs::path rel = it->path().lexically_relative(inside);
            if (rel.empty() || *rel.begin() == "..") out.push_back(it->path().string());
        }
        return out;
    }
    TempDir dir;
    fs::path inside = dir / "1/2/3/folder";
    fs::path outside = dir / "outside";
};

std::vector<std::string> HostileNames(const Sandbox& box) {
    return {"../x",
            "a/../../b",
            "sub/../../../../c",
            (box.outside / "absolute").string(),
            "/",
            "",
            ".",
            "..",
            "./",
            std::string("a\0b", 3),
            "link/out",
            "link/../../d",
            "a\\..\\..\\e",
            "C:f",
            "a//g"};
}

std::string Shown(const std::string& name) {
    std::string s;
    for (char c : name) s += c == '\0' ? std::string("\\0") : std::string(1, c);
    return "\"" + s + "\"";
}

TEST(FileNames, TheDataFolderRefusesEveryNameThatCouldLeaveIt) {
    Sandbox box;
    const engine::StatusOr<engine::DataFolder> folder = engine::DataFolder::Open(box.inside);
    ASSERT_TRUE(folder) << folder.message();
    for (const std::string& name : HostileNames(box)) {
        SCOPED_TRACE(Shown(name));
        for (auto parents : {engine::DataFolder::Parents::Leave, engine::DataFolder::Parents::Create}) {
            const engine::StatusOr<fs::path> path = folder->PathFor(name, parents);
            EXPECT_FALSE(path) << "accepted as " << path.value();
            EXPECT_FALSE(path.message().empty());
        }
    }
    // The same folder still takes the names it is meant for.
    const engine::StatusOr<fs::path> shot =
        folder->PathFor("ScreenShots/level_540x960.png", engine::DataFolder::Parents::Create);
    ASSERT_TRUE(shot) << shot.message();
    EXPECT_TRUE(fs::is_directory(box.inside / "ScreenShots"));
    EXPECT_TRUE(box.Escaped().empty());
}

// A screenshot's prefix comes from a scene file. Whatever it holds, the picture lands in the data
// folder's ScreenShots/ or nowhere.
TEST(FileNames, AScreenshotPrefixNeverLeadsOutOfTheDataFolder) {
    Sandbox box;
    engine::DataFolder::SetGlobalRoot(box.inside);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    engine::Screen::SetSize(64, 64);

    std::vector<std::string> prefixes = HostileNames(box);
    prefixes.push_back("../../../../../outside/h");
    prefixes.push_back("level");  // the one a scene would use: written
    for (const std::string& prefix : prefixes) {
        SCOPED_TRACE(Shown(prefix));
        engine::log::Capture quiet;
        engine::Scene scene;
        scene.Service<engine::RenderService>().SetRenderer(renderer);
        ScreenCapturer& capturer = scene.CreateGameObject("shots").AddComponent<ScreenCapturer>();
        capturer.prefix = prefix;
        capturer.shoot = true;
        scene.Frame(1.0f / 60);
        scene.Frame(1.0f / 60);
        EXPECT_TRUE(box.Escaped().empty()) << box.Escaped()[0];
    }
    EXPECT_TRUE(fs::exists(box.inside / "ScreenShots/level_64x64.png"));

    // A ScreenShots folder that is itself a link out is not followed.
    fs::remove_all(box.inside / "ScreenShots");
    fs::create_directory_symlink(box.outside, box.inside / "ScreenShots");
    {
        engine::log::Capture quiet;
        engine::Scene scene;
        scene.Service<engine::RenderService>().SetRenderer(renderer);
        ScreenCapturer& capturer = scene.CreateGameObject("shots").AddComponent<ScreenCapturer>();
        capturer.prefix = "level";
        capturer.shoot = true;
        scene.Frame(1.0f / 60);
        scene.Frame(1.0f / 60);
        EXPECT_TRUE(box.Escaped().empty()) << box.Escaped()[0];
        EXPECT_FALSE(quiet.Lines().empty()) << "the refusal says nothing";
    }
    engine::DataFolder::SetGlobalRoot({});
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The enumeration generator writes source files under <project>/Assets/Scripts/ from a name and a
// sub-folder that come from a scene.
TEST(FileNames, GeneratedSourcesStayInTheScriptsFolder) {
    Sandbox box;
    const fs::path project = box.inside.parent_path();
    fs::rename(box.inside, project / "Assets");
    fs::create_directories(project / "Assets/Scripts");
    fs::create_directory_symlink(box.outside, project / "Assets/Scripts/out");
    box.inside = project / "Assets/Scripts";
    StringArrayToEnum::SetProjectRoot(project);
    engine::log::Capture quiet;
    for (const std::string& name : HostileNames(box)) {
        SCOPED_TRACE(Shown(name));
        EXPECT_FALSE(StringArrayToEnum::Generate(name, {"A", "B"}));
        // An empty sub-folder is the base folder itself, and an empty entry a skipped number.
        if (!name.empty()) {
            EXPECT_FALSE(StringArrayToEnum::Generate("Fine", {"A", "B"}, name));
            EXPECT_FALSE(StringArrayToEnum::Generate("Fine", {name}));
        }
        EXPECT_TRUE(box.Escaped().empty()) << box.Escaped()[0];
    }
    EXPECT_FALSE(StringArrayToEnum::Generate("Fine", {"A"}, "out"));
    EXPECT_TRUE(StringArrayToEnum::Generate("Fine", {"A", "B"}));
    EXPECT_TRUE(fs::exists(box.inside / "Fine.h"));
    EXPECT_TRUE(box.Escaped().empty()) << box.Escaped()[0];
    StringArrayToEnum::SetProjectRoot({});
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A player's whole session in the per-user data folder SDL picks: everything written is in that
// folder, and nothing the game logs or keeps names the player's home or account.
TEST(FileNames, AFullRunWritesOnlyItsDataFolderAndNamesNoUser) {
    TempDir dir;
    const std::string user = "zq-player-7731";
    const fs::path home = dir / "home" / user;
    const fs::path work = dir / "work";
    fs::create_directories(home);
    fs::create_directories(work);
    JellyOptions options;
    options.env = {"HOME=" + home.string(), "USER=" + user, "LOGNAME=" + user, "XDG_DATA_HOME"};
    options.workDir = work.string();
    options.timeoutSeconds = 600;
    // A scripted finger rather than the built-in player, which keeps to a temporary folder.
    TempDir scripts;
    std::ofstream(scripts / "drag.txt") << "40 press 80% 60%\n60 move 70% 40%\n80 move 40% 30%\n"
                                           "100 move 20% 50%\n120 release 20% 50%\n";
    const JellyRun run = RunJelly(
        {"--headless", "--frames", "600", "--input-script", (scripts / "drag.txt").string()}, options);
    ASSERT_FALSE(run.timedOut);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const fs::path data =
        home / ".local/share" / engine::DataFolder::kOrganisation / engine::DataFolder::kApplication;
    std::vector<fs::path> written;
    for (auto it = fs::recursive_directory_iterator(dir.path()); it != fs::recursive_directory_iterator();
         ++it) {
        if (!it->is_regular_file()) continue;
        written.push_back(it->path());
        const fs::path rel = it->path().lexically_relative(data);
        EXPECT_FALSE(rel.empty() || *rel.begin() == "..")
            << "written outside the data folder: " << it->path();
    }
    EXPECT_TRUE(fs::exists(data / "settings.json"));

    std::vector<std::string> secrets{user, home.string()};
    if (const char* realHome = std::getenv("HOME"); realHome && std::string(realHome).size() > 1)
        secrets.push_back(realHome);
    auto scan = [&](const std::string& what, const std::string& text) {
        for (const std::string& secret : secrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << what << " names " << secret;
    };
    scan("standard output", run.out);
    scan("standard error", run.err);
    for (const fs::path& file : written) scan(file.filename().string(), Slurp(file));
}

}  // namespace
}  // namespace reliability
