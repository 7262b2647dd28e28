// Every file the game reads, given in place of a regular file something that is not one: a named
// pipe nobody writes, a device that never ends, a folder, a link to a device, and a sparse file past
// that file's size cap. Nothing hangs and nothing grows: a scene, prefab, level or input script is
// refused with exit code 2 and one line naming the file; the game's own files in its data folder
// (settings, the session count, the events log) never stop it. And a data folder that cannot be
// used: refused when the player named it, played around with one warning when it is the default.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

const fs::path kGameAssets = fs::path(JELLY_SOURCE_DIR) / "assets";
constexpr int kDeadline = 60;  // seconds; a pipe read would block for ever, a device never end

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

struct Kind {
    const char* name;
    void (*make)(const fs::path& file, off_t pastCap);
};

// The classes of names that are not a regular file within its cap.
const Kind kKinds[] = {
    {"fifo", [](const fs::path& f, off_t) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
    {"device",
     [](const fs::path& f, off_t) {
         // /dev/zero's own numbers where this process may make a device node; a link to it elsewhere.
         if (::mknod(f.c_str(), S_IFCHR | 0644, makedev(1, 5)) != 0) fs::create_symlink("/dev/zero", f);
     }},
    {"folder", [](const fs::path& f, off_t) { fs::create_directory(f); }},
    {"link-to-device", [](const fs::path& f, off_t) { fs::create_symlink("/dev/zero", f); }},
    {"sparse-past-cap",
     [](const fs::path& f, off_t pastCap) {
         const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
         ASSERT_GE(fd, 0);
         ASSERT_EQ(::ftruncate(fd, pastCap), 0);
         ::close(fd);
     }},
};

// The warnings and errors of a run (the game's information lines, "Add jelly" and the like, aside).
std::vector<std::string> Complaints(const JellyRun& run) {
    std::vector<std::string> out;
    for (const std::string& line : Lines(run.err))
        if (line.rfind("[info] ", 0) != 0) out.push_back(line);
    return out;
}

JellyRun RunGame(const TempDir& dir, std::vector<std::string> args) {
    std::vector<std::string> all{"--headless", "--frames", "30", "--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    JellyOptions options;
    options.timeoutSeconds = kDeadline;
    return RunJelly(all, options);
}

// ---- files the game is given: refused ------------------------------------------------------------

struct Given {
    const char* name;
    off_t pastCap;
    // Lays out the files around `file` and returns the arguments that make the game read it.
    std::vector<std::string> (*arrange)(const TempDir& dir, const fs::path& file);
    const char* path;  // the file, under the test's folder
};

const Given kGiven[] = {
    {"input script", (16 << 20) + 1,
     [](const TempDir&, const fs::path& f) -> std::vector<std::string> {
         return {"--input-script", f.string()};
     },
     "script.txt"},
    {"scene", (16 << 20) + 1,
     [](const TempDir&, const fs::path& f) -> std::vector<std::string> {
         return {"--scene", f.string()};
     },
     "assets/scenes/given.json"},
    {"prefab", (16 << 20) + 1,
     [](const TempDir& dir, const fs::path&) -> std::vector<std::string> {
         Write(dir / "assets/scenes/uses.json",
               R"({"objects": [{"prefab": "prefabs/given.json", "id": "p"}]})");
         return {"--scene", (dir / "assets/scenes/uses.json").string()};
     },
     "assets/prefabs/given.json"},
    {"level", (16 << 20) + 1,
     [](const TempDir& dir, const fs::path& f) -> std::vector<std::string> {
         fs::copy(kGameAssets, dir / "assets",
                  fs::copy_options::recursive | fs::copy_options::overwrite_existing);
         fs::remove(f);
         return {"--scene", (dir / "assets/scenes/main.json").string()};
     },
     "assets/levels/level01.json"},
};

TEST(FileKinds, AGivenFileThatIsNotARegularFileIsRefusedWithOneLine) {
    if (!fs::exists(kGameAssets / "levels/level01.json")) GTEST_SKIP() << "no authored levels yet";
    for (const Given& given : kGiven) {
        for (const Kind& kind : kKinds) {
            SCOPED_TRACE(std::string(given.name) + " as " + kind.name);
            TempDir dir;
            const fs::path file = dir / given.path;
            fs::create_directories(file.parent_path());
            std::vector<std::string> args = given.arrange(dir, file);
            kind.make(file, given.pastCap);
            const JellyRun run = RunGame(dir, args);
            ASSERT_FALSE(run.timedOut) << "still running after " << kDeadline << " s";
            EXPECT_EQ(run.exitCode, 2) << run.err;
            const std::vector<std::string> lines = Lines(run.err);
            ASSERT_EQ(lines.size(), 1u) << run.err;
            EXPECT_NE(lines[0].find(file.filename().string()), std::string::npos) << lines[0];
            EXPECT_EQ(run.out.find("summary:"), std::string::npos) << "the game ran";
        }
    }
}

// ---- the game's own files in its data folder: played around -----------------------------------

struct Own {
    const char* name;
    off_t pastCap;
    const char* warning;  // a piece of the one warning line; empty: none is asked for
};

const Own kOwn[] = {
    {"settings.json", (4 << 20) + 1, "settings.json"},
    {"analytics-session.json", 4097, "analytics-session.json"},
    {"analytics.jsonl", 0, ""},
};

TEST(FileKinds, TheGamesOwnFilesThatAreNotRegularFilesNeverStopIt) {
    for (const Own& own : kOwn) {
        for (const Kind& kind : kKinds) {
            if (own.pastCap == 0 && std::string(kind.name) == "sparse-past-cap")
                continue;  // appended, not read
            SCOPED_TRACE(std::string(own.name) + " as " + kind.name);
            TempDir dir;
            fs::create_directories(dir / "data");
            kind.make(dir / "data" / own.name, own.pastCap);
            const JellyRun run = RunGame(dir, {"--autoplay"});
            ASSERT_FALSE(run.timedOut) << "still running after " << kDeadline << " s";
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_NE(run.out.find("summary:"), std::string::npos) << run.out;
            for (const std::string& line : Complaints(run))
                EXPECT_NE(line.find(own.name), std::string::npos) << line;
            if (*own.warning) {
                EXPECT_NE(run.err.find(own.warning), std::string::npos) << run.err;
            }
        }
    }
    // A settings file past its cap is set aside whole and a good one takes its place.
    TempDir dir;
    fs::create_directories(dir / "data");
    kKinds[4].make(dir / "data/settings.json", (4 << 20) + 1);
    const JellyRun run = RunGame(dir, {});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(fs::file_size(dir / "data/settings.json.corrupt-1"), (4u << 20) + 1);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "data/settings.json")));
    EXPECT_LT(fs::file_size(dir / "data/settings.json"), 4096u);
}

// ---- the data folder itself --------------------------------------------------------------------

TEST(FileKinds, ADataFolderTheCommandLineNamesThatCannotBeUsedIsRefused) {
    TempDir dir;
    Write(dir / "a-file", "x");
    for (const fs::path& folder : {dir / "a-file", fs::path("/dev/null"), dir / "a-file" / "below"}) {
        SCOPED_TRACE(folder.string());
        JellyOptions options;
        options.timeoutSeconds = kDeadline;
        const JellyRun run =
            RunJelly({"--headless", "--frames", "5", "--data-dir", folder.string()}, options);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        const std::vector<std::string> lines = Lines(run.err);
        ASSERT_EQ(lines.size(), 1u) << run.err;
        EXPECT_NE(lines[0].find("--data-dir"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(folder.string()), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(FileKinds, ADefaultDataFolderThatCannotBeUsedPlaysWithOneWarning) {
    TempDir dir;
    Write(dir / "not-a-folder", "x");
    JellyOptions options;
    options.timeoutSeconds = kDeadline;
    options.env = {"XDG_DATA_HOME=" + (dir / "not-a-folder").string(),
                   "HOME=" + (dir / "not-a-folder").string()};
    // Not the built-in player: it keeps to a temporary folder of its own.
    const JellyRun run = RunJelly({"--headless", "--frames", "120"}, options);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("summary:"), std::string::npos) << run.out;
    const std::vector<std::string> lines = Complaints(run);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("[warning] ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("in memory"), std::string::npos) << lines[0];
    EXPECT_EQ(fs::file_size(dir / "not-a-folder"), 1u);
}

}  // namespace
}  // namespace reliability
