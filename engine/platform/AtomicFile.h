#pragma once
// Whole-file writes that survive a crash or a power cut at any moment: readers see either the old
// contents or the new ones, never a mix. The temporary file sits beside the target so the final
// rename never crosses a file system.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Status.h"

namespace engine {

class AtomicFile {
public:
    // What to do with a `target` that is a symbolic link: the rename replaces the link itself, never
    // what it points at; or the write is refused.
    enum class Links { Replace, Refuse };
    // Who may read a file that did not exist before: the user alone (settings), or everyone
    // (screenshots). A replaced file keeps the mode it had.
    enum class Access { Private, Shared };

    // Writes `bytes` to a temporary file beside `target`, flushes it to the disk, renames it over
    // `target` and flushes the folder. On failure `target` is untouched and the temporary is removed.
    // A `target` that exists and is a folder, a device, a pipe or a socket is refused.
    static Status Write(const std::filesystem::path& target, std::string_view bytes,
                        Links links = Links::Replace, Access access = Access::Private);

    // Removes temporary files that a crash left beside `target` (never `target` itself).
    // Returns how many were removed.
    static int RemoveLeftovers(const std::filesystem::path& target);

    // True when `file` looks like one of the temporaries written for `target`.
    static bool IsTemporaryOf(const std::filesystem::path& file, const std::filesystem::path& target);
};

}  // namespace engine
