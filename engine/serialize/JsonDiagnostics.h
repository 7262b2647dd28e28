#pragma once
// Small helpers that make load errors read well: JSON paths, quoted values, "did you mean".
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::json_diag {

// `path` extended by one JSON Pointer step ('~' and '/' escaped as the pointer syntax wants).
std::string Child(std::string_view path, std::string_view key);
std::string Child(std::string_view path, std::size_t index);

// A value as a message shows it: "fast", 12.5, true, null, an object, an array of 3.
std::string Describe(const nlohmann::json& value);
// Text in double quotes, control characters escaped, long texts cut with an ellipsis.
std::string Quote(std::string_view text);

// The message with control characters (from keys, texts or file names) escaped: one line.
std::string OneLine(std::string message);

// " (did you mean \"speed\"?)" when one candidate is a near miss of `wrong`, else "".
std::string Suggestion(std::string_view wrong, std::span<const std::string_view> candidates);

// A readable C++ type name from typeid(T).name().
std::string TypeName(const char* mangled);

}  // namespace engine::json_diag
