/*
 * Checks that an atomic write either replaces a file completely or fails and leaves the target as
 * it was, with no temporary behind in either case. The bytes go to a temporary beside the target,
 * which is then renamed over it, so the tests list the folder's names as well as reading the
 * content. They also cover what the rename would otherwise lose or destroy: permissions, links,
 * pipes and device nodes. The last test covers the name check that tells the writer's own
 * leftovers from other files.
 */
#include "engine/platform/AtomicFile.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

TEST(AtomicFile, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
    TempFolder dir;
    const auto file = dir / "data.json";
    ASSERT_TRUE(AtomicFile::Write(file, std::string(100000, 'a')));
    // Much shorter than the first write, so any bytes left from the old content would show in the
    // comparison.
    ASSERT_TRUE(AtomicFile::Write(file, "short"));
    EXPECT_EQ(TempFolder::ReadFile(file), "short");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.json"});
}

TEST(AtomicFile, AFailedWriteNamesTheFileAndLeavesTheTargetAlone) {
    TempFolder dir;
    // The parent folder does not exist, so there is nowhere to put even the temporary; the message
    // still has to name the target the caller asked for.
    Status missingFolder = AtomicFile::Write(dir / "absent" / "data.json", "x");
    ASSERT_FALSE(missingFolder);
    EXPECT_NE(missingFolder.message().find("absent/data.json"), std::string::npos) << missingFolder.message();

    // Renaming a file over a non-empty folder fails after the bytes were written.
    std::filesystem::create_directories(dir / "busy" / "inside");
    Status overFolder = AtomicFile::Write(dir / "busy", "x");
    ASSERT_FALSE(overFolder);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "busy" / "inside"));
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"busy"}) << "the temporary is removed";
}

TEST(AtomicFile, AReplacedFileKeepsItsPermissions) {
    TempFolder dir;
    const auto file = dir / "shared.txt";
    TempFolder::WriteFile(file, "old");
    ::chmod(file.c_str(), 0640);
    // The rename puts a new file in the old one's place, so the mode 0640 survives only if the
    // write carries it over.
    ASSERT_TRUE(AtomicFile::Write(file, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask removes the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A rename would put our bytes in place of the node itself: a pipe or a device is refused and stays
// as it was, and no temporary is left. A link is replaced, never written through, or refused.
TEST(AtomicFile, ATargetThatIsNotARegularFileIsRefused) {
    TempFolder dir;
    TempFolder::WriteFile(dir / "real.txt", "real");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", dir / "device");
    ::mknod((dir / "node").c_str(), S_IFCHR | 0644, makedev(1, 3));  // /dev/null itself, where allowed
    std::filesystem::create_symlink(dir / "real.txt", dir / "link");
    for (const char* name : {"pipe", "node"}) {
        // Creating a device node usually needs privileges, so the node may be absent; the pipe is
        // covered either way.
        if (!std::filesystem::exists(dir / name)) continue;
        SCOPED_TRACE(name);
        Status s = AtomicFile::Write(dir / name, "ours");
        ASSERT_FALSE(s);
        EXPECT_NE(s.message().find("not a regular file"), std::string::npos) << s.message();
    }
    // With Refuse, a link is turned down whatever it points to, be it a device or a regular file.
    for (const char* name : {"device", "link"})
        EXPECT_FALSE(AtomicFile::Write(dir / name, "ours", AtomicFile::Links::Refuse)) << name;
    EXPECT_EQ(TempFolder::ReadFile(dir / "real.txt"), "real");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link"));

    // Without that option the link itself is replaced by a regular file.
    ASSERT_TRUE(AtomicFile::Write(dir / "link", "ours"));
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "link"));
    EXPECT_EQ(TempFolder::ReadFile(dir / "link"), "ours");
    EXPECT_EQ(TempFolder::ReadFile(dir / "real.txt"), "real") << "what the link pointed at is left alone";
    std::vector<std::string> left = dir.Names();
    // Present only where mknod was allowed, so it is taken out before the exact comparison. Any
    // temporary left by the refused writes would still show.
    std::erase(left, "node");
    EXPECT_EQ(left, (std::vector<std::string>{"device", "link", "pipe", "real.txt"}));
}

// The decision is made from the names alone; none of these files is created. The name must be the
// target's own, followed by the marker and a suffix of the right form: an empty suffix, an
// extended one or another file's name is turned down, so that a cleanup does not delete what
// someone else put there.
TEST(AtomicFile, OnlyItsOwnTemporariesCountAsLeftovers) {
    const std::filesystem::path target = "/d/settings.json";
    EXPECT_TRUE(AtomicFile::IsTemporaryOf("/d/settings.json.tmp-a1B2c3", target));
    EXPECT_FALSE(AtomicFile::IsTemporaryOf("/d/settings.json", target));
    EXPECT_FALSE(AtomicFile::IsTemporaryOf("/d/settings.json.tmp-", target));
    EXPECT_FALSE(AtomicFile::IsTemporaryOf("/d/settings.json.tmp-a1B2c3-mine", target));
    EXPECT_FALSE(AtomicFile::IsTemporaryOf("/d/analytics.json.tmp-a1B2c3", target));
    EXPECT_FALSE(AtomicFile::IsTemporaryOf("/d/settings.json.corrupt-1", target));
}

}  // namespace
}  // namespace engine
