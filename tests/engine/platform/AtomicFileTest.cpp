/*
 * Replaces files as a whole: the new bytes go to a temporary beside the target, which is then
 * renamed over it, so a failed write leaves the target as it was. Errors come back in the returned
 * status with the path in the message. IsTemporaryOf picks out by name the temporaries that an
 * interrupted write can leave behind.
 */
#include "engine/platform/AtomicFile.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;

TEST(AtomicFile, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
    TempFolder dir;
    const auto file = dir / "data.json";
    // The long text goes first: writing in place without truncating would leave a tail of it
    // behind "short".
    ASSERT_TRUE(AtomicFile::Write(file, std::string(100000, 'a')));
    ASSERT_TRUE(AtomicFile::Write(file, "short"));
    EXPECT_EQ(*AtomicFile::Read(file), "short");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"data.json"});
}

TEST(AtomicFile, AFailedWriteNamesTheFileAndLeavesTheTargetAlone) {
    TempFolder dir;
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
    // The rename puts a new file in the old one's place, so the mode has to be carried over to it
    // explicitly.
    ASSERT_TRUE(AtomicFile::Write(file, "new"));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(AtomicFile, ReadOfAMissingFileSaysSo) {
    TempFolder dir;
    StatusOr<std::string> read = AtomicFile::Read(dir / "nothing.json");
    ASSERT_FALSE(read);
    EXPECT_NE(read.message().find("nothing.json"), std::string::npos);
}

// The ending must be there and be complete: nothing after "tmp-", or an extra "-mine", rules a
// name out, as does another file's name in front.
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
