#pragma once
// The text of a data file and its JSON tree, read with the limits that keep a bad or hostile
// file from hurting the game: a size cap checked before reading, UTF-8 checked, a nesting cap,
// and duplicate keys refused (JSON would silently keep the last one).
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;
inline constexpr int kMaxJsonDepth = 64;

struct FileText {
    std::string text;
    std::string error;  // the fault, without the file name; empty on success
};

// The whole file, refused from its size alone when larger than maxBytes.
FileText ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes = kMaxFileBytes);

struct JsonDocument {
    nlohmann::json value;
    // "<place>: <fault>" without the file name, the place being "line L, column C" or a JSON
    // path; empty on success.
    std::string error;
};

JsonDocument ParseJsonDocument(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
