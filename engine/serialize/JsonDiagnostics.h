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

// The message as log::OneLine shapes every log line: control characters escaped, at most
// log::kMaxLine bytes, a longer one cut in the middle with a mark.
std::string OneLine(std::string message);
// Text cut to `max` bytes on a character boundary, with "..." where it was cut.
std::string Clip(std::string_view text, std::size_t max = 48);

// A number as a message shows it: whole numbers without a fraction, others with 10 digits.
std::string Number(double value);
// "0 to 100000": the closed range of a field.
std::string RangeText(double min, double max);

// " (did you mean \"speed\"?)" when one candidate is a near miss of `wrong`, else "".
std::string Suggestion(std::string_view wrong, std::span<const std::string_view> candidates);

// A readable C++ type name from typeid(T).name().
std::string TypeName(const char* mangled);

}  // namespace engine::json_diag
