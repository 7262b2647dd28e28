/*
 * Opens data folders below a temporary folder and checks which names they turn into paths. Open
 * makes or resolves the root and gives a result that has to be tested before it is dereferenced;
 * PathFor then turns a name into a path below that root or into an error message. The disk is
 * looked at as well as the result, because a refusal must leave nothing behind. The last test
 * works on state shared by the whole process, the global root and XDG_DATA_HOME, and resets both
 * at its end.
 */
#include "engine/platform/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

// Files are made from plain names inside the folder, which is made when it is missing.
TEST(DataFolder, MakesItselfAndPathsInsideItFromPlainNames) {
    TempFolder dir;
    StatusOr<DataFolder> folder = DataFolder::Open(dir / "deep" / "data");
    ASSERT_TRUE(folder) << folder.message();
    EXPECT_TRUE(std::filesystem::is_directory(dir / "deep" / "data"));
    EXPECT_EQ(*folder->PathFor("settings.json"), dir / "deep" / "data" / "settings.json");
    EXPECT_EQ(*folder->PathFor("ScreenShots/level_1080x1920.png"),
              dir / "deep" / "data" / "ScreenShots" / "level_1080x1920.png");
    // Dots are refused when a whole part is "." or "..", not wherever they occur. A leading dot
    // and two dots inside a longer name are ordinary characters, so these two names must pass.
    EXPECT_EQ(*folder->PathFor(".hidden"), dir / "deep" / "data" / ".hidden");
    EXPECT_EQ(*folder->PathFor("a..b"), dir / "deep" / "data" / "a..b");
}

TEST(DataFolder, RefusesEveryNameThatCouldLeaveTheFolder) {
    TempFolder dir;
    StatusOr<DataFolder> folder = DataFolder::Open(dir / "data");
    ASSERT_TRUE(folder);
    // Pairs a name with a piece of the message it must cause, so that a name refused for the wrong
    // reason fails too. The last name needs its length spelled out: 13 characters of
    // "settings.json", one NUL and 7 of "../../x" make 21, while a plain literal would end at the
    // NUL and be a valid name.
    struct Case {
        std::string name;
        const char* reason;
    } cases[] = {
        {"", "empty"},
        {".", "\".\" or \"..\""},
        {"..", "\".\" or \"..\""},
        {"../x", "\".\" or \"..\""},
        {"a/../../b", "\".\" or \"..\""},
        {"a/..", "\".\" or \"..\""},
        {"./settings.json", "\".\" or \"..\""},
        {"/etc/passwd", "absolute"},
        {"//server/share", "absolute"},
        {"a//b", "empty part"},
        {"ScreenShots/", "empty part"},
        {"..\\x", "backslash"},
        {"C:x", "colon"},
        {std::string("settings.json\0../../x", 21), "NUL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parents::Create is what gives the disk checks after the loop their meaning: if folders
        // were made before the whole name was checked, "a/../../b" would leave an "a" behind.
        StatusOr<std::filesystem::path> path = folder->PathFor(c.name, DataFolder::Parents::Create);
        ASSERT_FALSE(path);
        EXPECT_NE(path.message().find(c.reason), std::string::npos) << path.message();
        EXPECT_NE(path.message().find("data folder"), std::string::npos) << path.message();
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data"});
    EXPECT_TRUE(std::filesystem::is_empty(dir / "data")) << "a refused name creates nothing";
}

TEST(DataFolder, ANulByteIsShownNotSwallowedInTheMessage) {
    TempFolder dir;
    StatusOr<DataFolder> folder = DataFolder::Open(dir.Path());
    // The length 3 keeps the NUL and the "b" in the string; built from the literal alone it would
    // be just "a", which is a valid name.
    StatusOr<std::filesystem::path> path = folder->PathFor(std::string("a\0b", 3));
    ASSERT_FALSE(path);
    // The message quotes the name with the NUL written as the four characters \x00, so the text
    // stays whole where it is handled as a C string.
    EXPECT_NE(path.message().find("\"a\\x00b\""), std::string::npos) << path.message();
}

TEST(DataFolder, RefusesLinksThatLeadOutsideAndAllowsLinksThatStayIn) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "outside");
    std::filesystem::create_directories(dir / "data" / "real");
    ::symlink((dir / "outside").c_str(), (dir / "data" / "away").c_str());
    ::symlink("../outside/settings.json", (dir / "data" / "settings.json").c_str());  // dangling, relative
    ::symlink((dir / "data" / "loop").c_str(), (dir / "data" / "loop").c_str());
    ::symlink("real", (dir / "data" / "near").c_str());
    StatusOr<DataFolder> folder = DataFolder::Open(dir / "data");
    ASSERT_TRUE(folder);

    // "away" leads to a sibling of the root, "settings.json" to a missing file in that sibling,
    // and "loop" to itself, so it has no target at all. Links are refused both as the last part
    // and as a folder on the way, as in "away/x.json".
    for (const char* name : {"away", "away/x.json", "settings.json", "loop", "loop/x"}) {
        SCOPED_TRACE(name);
        StatusOr<std::filesystem::path> path = folder->PathFor(name, DataFolder::Parents::Create);
        ASSERT_FALSE(path);
        EXPECT_NE(path.message().find("link"), std::string::npos) << path.message();
    }
    EXPECT_TRUE(folder->PathFor("near/x.json"));
    // With Parents::Create, a link followed too early could have made something in the outside
    // folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "outside"));
}

TEST(DataFolder, ALinkedRootIsFollowedOnceAndNamesStayInsideItsTarget) {
    TempFolder dir;
    std::filesystem::create_directories(dir / "real");
    ::symlink((dir / "real").c_str(), (dir / "alias").c_str());
    StatusOr<DataFolder> folder = DataFolder::Open(dir / "alias");
    ASSERT_TRUE(folder);
    // Root gives the resolved folder, not the alias. Later names are measured against that target,
    // so the link in the root itself does not count as one that leads outside.
    EXPECT_EQ(folder->Root(), dir / "real");
    EXPECT_TRUE(folder->PathFor("settings.json"));
}

TEST(DataFolder, CreatesSubFoldersOnlyWhenAsked) {
    TempFolder dir;
    StatusOr<DataFolder> folder = DataFolder::Open(dir.Path());
    // Without Parents::Create a path comes back even though its parent folder is missing; a caller
    // that means to write has to ask for the parents.
    ASSERT_TRUE(folder->PathFor("ScreenShots/a.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "ScreenShots"));
    ASSERT_TRUE(folder->PathFor("ScreenShots/a.png", DataFolder::Parents::Create));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "ScreenShots"));
    // The last part of the name is left to the caller: its folder is made, the file is not.
    EXPECT_FALSE(std::filesystem::exists(dir / "ScreenShots" / "a.png"));
}

TEST(DataFolder, AFileOrADeviceWhereTheFolderShouldBeIsAClearError) {
    TempFolder dir;
    TempFolder::WriteFile(dir / "taken", "x");
    // A pipe is among the cases because opening one for reading can wait for a writer; Open has to
    // tell what it is without hanging.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    struct Case {
        std::filesystem::path root;
        const char* kind;
    };
    // The last root lies below a regular file, so the obstacle is a parent and not the root
    // itself.
    for (const Case& c : {Case{dir / "taken", "it is a file"}, Case{"/dev/null", "it is a device"},
                          Case{dir / "pipe", "it is a named pipe"}, Case{dir / "taken" / "below", "taken"}}) {
        SCOPED_TRACE(c.root.string());
        StatusOr<DataFolder> folder = DataFolder::Open(c.root);
        ASSERT_FALSE(folder);
        EXPECT_NE(folder.message().find(c.root.string()), std::string::npos) << folder.message();
        EXPECT_NE(folder.message().find(c.kind), std::string::npos) << folder.message();
    }
    // Refusing a root must not replace or remove what stands there.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_FALSE(DataFolder::Open(""));
}

TEST(DataFolder, TheGlobalFolderFollowsTheCommandLineOverride) {
    TempFolder dir;
    DataFolder::SetGlobalRoot(dir / "from-command-line");
    const StatusOr<DataFolder>& global = DataFolder::Global();
    ASSERT_TRUE(global) << global.message();
    EXPECT_EQ(global->Root(), dir / "from-command-line");
    // The addresses are compared, not the values: repeated calls give the same stored result.
    EXPECT_EQ(&DataFolder::Global(), &global) << "opened once";

    // The per-user default comes from SDL under the studio's and the game's names.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // The value is copied because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", (dir / "xdg").c_str(), 1);
    // An empty root drops the override, and the next Global call works out its folder anew. The
    // variable has to be set before that call, as the default is taken from it then.
    DataFolder::SetGlobalRoot({});
    const StatusOr<DataFolder>& fallback = DataFolder::Global();
    ASSERT_TRUE(fallback) << fallback.message();
    EXPECT_EQ(fallback->Root(), dir / "xdg" / "AmbrelGames" / "jelly");
    if (xdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    // Later tests in this process must not inherit a root inside this test's folder.
    DataFolder::SetGlobalRoot({});
}

}  // namespace
}  // namespace engine
