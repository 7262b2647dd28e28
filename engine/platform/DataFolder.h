#pragma once
// The user's data folder, where the game keeps the files it writes (settings, analytics). Every path
// into it is made from a plain file name that is checked first, so nothing is ever read or written
// outside the folder, whatever name a caller or a data file supplies.
#include <filesystem>
#include <string_view>

#include "engine/platform/Status.h"

namespace engine {

class DataFolder {
public:
    // Names handed to SDL_GetPrefPath: the folder is <per-user data>/AmbrelGames/jelly/.
    static constexpr const char* kOrganisation = "AmbrelGames";
    static constexpr const char* kApplication = "jelly";

    // Opens `root` as a data folder, creating it (and its parents) when missing. A relative root is
    // taken from the working folder. A file or a device in its place, or a folder this process
    // cannot write in, is refused.
    static StatusOr<DataFolder> Open(const std::filesystem::path& root);
    // The per-user folder SDL chooses for this platform.
    static StatusOr<DataFolder> OpenDefault();

    // The app calls this for --data-dir before anything uses the global folder; an empty path goes
    // back to the per-user default.
    static void SetGlobalRoot(std::filesystem::path root);
    // The process-wide folder (the --data-dir override, else the per-user default), opened on first use.
    // A per-user default that cannot be used is one warning, here; callers then keep their files in
    // memory without a line of their own.
    static const StatusOr<DataFolder>& Global();

    enum class Parents { Leave, Create };

    // The path of `name` inside the folder. `name` is relative, with '/' between sub-folders; refused
    // are empty names and parts, "." and "..", absolute names, backslashes, colons, NUL bytes, and
    // names that reach outside the folder through a symbolic link. With Parents::Create the
    // sub-folders of `name` are made (inside the folder only).
    StatusOr<std::filesystem::path> PathFor(std::string_view name, Parents parents = Parents::Leave) const;

    // Absolute and free of links.
    const std::filesystem::path& Root() const { return root_; }

private:
    explicit DataFolder(std::filesystem::path root) : root_(std::move(root)) {}
    Status CheckName(std::string_view name) const;
    Status CheckLinks(const std::filesystem::path& relative, std::string_view name) const;

    std::filesystem::path root_;
};

}  // namespace engine
