#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/platform/BrowserStorage.h"

namespace engine {

namespace {

constexpr std::string_view kTempMarker = ".tmp-";

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

Status Failure(std::string_view what, const std::filesystem::path& file, int err) {
    return Status::Fail(std::string(what) + " " + file.string() + ": " + ErrnoText(err));
}

// Writes all of `bytes`, riding out short writes and signals.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

int SyncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder; the rename itself is still atomic there.
    return err == EINVAL || err == ENOTSUP ? 0 : err;
}

}  // namespace

Status AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes, Links links,
                         Access access) {
    if (target.filename().empty())
        return Status::Fail("cannot write " + target.string() + ": not a file name");
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    // A rename over a device or a pipe would swap the node itself for our bytes: only a regular
    // file (or, when allowed, a link, judged by the name and never followed) is replaced.
    struct stat old {};
    const bool exists = ::lstat(target.c_str(), &old) == 0;
    const bool replaceable = S_ISREG(old.st_mode) || (S_ISLNK(old.st_mode) && links == Links::Replace);
    if (exists && !replaceable)
        return Status::Fail("cannot write " + target.string() + ": it exists and is not a regular file");

    // mkostemp creates the temporary exclusively under a fresh name: never a planted file or link.
    std::string pattern = (folder / target.filename()).string();
    pattern += kTempMarker;
    pattern += "XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return Failure("cannot create a temporary file for", target, errno);
    const std::filesystem::path tempPath(temp.data());

    auto abandon = [&](std::string_view what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        return Failure(what, target, err);
    };

    // mkstemp makes the file private to the user; keep the target's own mode when it has one.
    if (exists && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777);
    else if (access == Access::Shared)
        ::fchmod(fd, 0644);

    if (int err = WriteAll(fd, bytes)) return abandon("cannot write", err);
    if (::fsync(fd) != 0) return abandon("cannot flush", errno);
    int closeResult = ::close(fd);
    fd = -1;
    if (closeResult != 0) return abandon("cannot close", errno);
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return abandon("cannot replace", errno);
    if (int err = SyncFolder(folder)) return Failure("wrote but cannot flush the folder of", target, err);
    PersistToBrowserStorage();
    return Status::Ok();
}

bool AtomicFile::IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& target) {
    const std::string name = file.filename().string();
    const std::string prefix = target.filename().string() + std::string(kTempMarker);
    // The 6 matches the X's that mkostemp fills in: for target "a.json" the prefix "a.json.tmp-"
    // has 11 characters, so a match has 17.
    return name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0;
}

// Must not run during a Write to the same target, whose live temporary would match as well.
int AtomicFile::RemoveLeftovers(const std::filesystem::path& target) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    int removed = 0;
    // A folder that cannot be listed ends the loop, returning the count so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsTemporaryOf(it->path(), target)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

}  // namespace engine
