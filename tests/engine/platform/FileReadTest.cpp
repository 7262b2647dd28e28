/*
 * Reads files through ReadRegularFile with a fixed cap and checks the bytes, or the fault and
 * message that come instead of them. The accepted cases are a file of exactly the cap and a link
 * to it. The refused ones are made by a table of small functions, each run in a folder of its own
 * and followed by one read.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// 65536 bytes. The sparse case and its message, "65537 bytes" against "64 KiB", follow from this
// value and have to change with it.
constexpr std::size_t kCap = 64 * 1024;

TEST(ReadRegularFile, ReadsAWholeFileUpToTheCap) {
    TempFolder dir;
    // The cap is inclusive: 65536 bytes are read, and the table below shows that 65537 are
    // refused.
    const std::string bytes(kCap, 'x');
    TempFolder::WriteFile(dir / "exact.json", bytes);
    FileBytes read = ReadRegularFile(dir / "exact.json", kCap);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.bytes, bytes);

    fs::create_symlink(dir / "exact.json", dir / "link.json");
    EXPECT_TRUE(ReadRegularFile(dir / "link.json", kCap)) << "a link to a regular file is that file";
}

// Every kind of name that is not a regular file within the cap is refused at once, without
// reading: none of them may block (a pipe nobody writes) or feed bytes without end (a device).
TEST(ReadRegularFile, RefusesEveryOtherKindOfFileWithoutBlocking) {
    // make puts something at the path it is given, or nothing for a missing file. It returns void
    // because the ASSERT macros inside it need that; message is a part of the error, not the whole
    // text.
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        ReadFault fault;
        const char* message;
    };
    const Case cases[] = {
        {"missing", [](const fs::path&) {}, ReadFault::Missing, "file not found"},
        {"folder", [](const fs::path& p) { fs::create_directory(p); }, ReadFault::NotRegular, "(a folder)"},
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, ReadFault::NotRegular,
         "(a named pipe)"},
        {"device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, ReadFault::NotRegular,
         "(a character device)"},
        {"link to a fifo",
         [](const fs::path& p) {
             // The pipe gets the name with ".real" added and the link takes the name that is read,
             // so the kind has to be judged by the link's target.
             ASSERT_EQ(::mkfifo((p.string() + ".real").c_str(), 0644), 0);
             fs::create_symlink(p.string() + ".real", p);
         },
         ReadFault::NotRegular, "(a named pipe)"},
        {"dangling link", [](const fs::path& p) { fs::create_symlink(p.string() + ".none", p); },
         ReadFault::Missing, "file not found"},
        {"one byte over, sparse",
         [](const fs::path& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
             ASSERT_GE(fd, 0);
             // ftruncate stretches the empty file to 65537 bytes without any data being written;
             // its size alone must get it refused.
             ASSERT_EQ(::ftruncate(fd, kCap + 1), 0);
             ::close(fd);
         },
         ReadFault::TooLarge, "(65537 bytes; the limit is 64 KiB)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        // The same name serves all cases, which is why the folder is made anew in each round.
        const fs::path file = dir / "settings.json";
        c.make(file);
        FileBytes read = ReadRegularFile(file, kCap);
        EXPECT_EQ(read.fault, c.fault);
        EXPECT_NE(read.error.find(c.message), std::string::npos) << read.error;
        EXPECT_TRUE(read.bytes.empty());
    }
}

}  // namespace
}  // namespace engine
