#pragma once
// The rules a name from outside (a data file, a caller) must keep before it becomes a path inside a
// folder the game writes in: the data folder's names, the enumeration generator's sub-folders. Kept
// here once, so that every writer refuses the same names with the same words.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine::paths {

// Why `name` cannot stand for a place inside a folder, as words that follow the name ("is an
// absolute path", "has a \".\" or \"..\" part"), or empty when it can. Refused: empty names and
// parts, "." and "..", absolute names, backslashes, colons and control characters (NUL among them).
// Parts are separated by '/'.
std::string RelativeNameFault(std::string_view name);

// The first link along `relative` inside `root` that leads out of `root` (following chains and
// dangling links, since a write through one would create its target), or empty when every existing
// part stays inside. `root` is absolute and free of links.
std::filesystem::path LinkLeadingOutside(const std::filesystem::path& root,
                                         const std::filesystem::path& relative);

// `text` quoted for a message, control bytes as \xNN.
std::string Printable(std::string_view text);

}  // namespace engine::paths
