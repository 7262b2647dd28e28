#pragma once
// Reading a file the game did not write itself (settings, scenes, levels, input scripts): only a
// regular file is read, it is opened without blocking, and never more than a cap is taken in. A
// named pipe, a device, a folder or a link to one of them is refused before a byte is read, so no
// name can hang the game or feed it without end. Every reader of outside files goes through here.
#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

enum class ReadFault { None, Missing, NotRegular, TooLarge, Unreadable };

struct FileBytes {
    std::string bytes;
    ReadFault fault = ReadFault::None;
    // The fault without the file name ("file not found", "not a regular file (a named pipe)",
    // "file too large (N bytes; the limit is 16 MiB)"); empty on success.
    std::string error;

    explicit operator bool() const { return fault == ReadFault::None; }
};

// The whole of `file` when it is a regular file (a link to one counts) of at most `maxBytes`.
// A file past the cap is refused from its size alone, unread; one that grows past it while being
// read is refused as well.
FileBytes ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// "16 MiB", "64 KiB", "300 bytes": a cap as messages show it.
std::string ByteSizeText(std::size_t bytes);

}  // namespace engine
