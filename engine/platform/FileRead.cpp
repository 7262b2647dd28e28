#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace engine {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

FileBytes Fault(ReadFault fault, std::string error) {
    FileBytes out;
    out.fault = fault;
    out.error = std::move(error);
    return out;
}

FileBytes NotRegular(mode_t mode) {
    return Fault(ReadFault::NotRegular, std::string("not a regular file (") + KindOf(mode) + ")");
}

FileBytes TooLarge(std::string detail) {
    return Fault(ReadFault::TooLarge, "file too large (" + detail + ")");
}

FileBytes FromErrno(int err) {
    if (err == ENOENT || err == ENOTDIR) return Fault(ReadFault::Missing, "file not found");
    return Fault(ReadFault::Unreadable,
                 "cannot be read (" + std::error_code(err, std::generic_category()).message() + ")");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string ByteSizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileBytes ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    // A look first, so that a device or a pipe is never even opened (opening some devices acts).
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return FromErrno(errno);
    if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);

    // The name may have been swapped between the look and the open: O_NONBLOCK keeps a pipe put
    // there from blocking the open, and the descriptor itself is checked again.
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return FromErrno(errno);
    if (::fstat(fd.get(), &st) != 0) return FromErrno(errno);
    if (!S_ISREG(st.st_mode)) return NotRegular(st.st_mode);
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return TooLarge(std::to_string(st.st_size) + " bytes; the limit is " + ByteSizeText(maxBytes));

    FileBytes out;
    out.bytes.reserve(static_cast<std::size_t>(st.st_size));
    // Chunks up to one byte past the cap, not the size from above: the file may be growing.
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return FromErrno(errno);
        }
        if (n == 0) break;
        if (out.bytes.size() + static_cast<std::size_t>(n) > maxBytes)
            return TooLarge("it grew past the limit of " + ByteSizeText(maxBytes) + " while being read");
        out.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

}  // namespace engine
