/*
 * Turns JSON places, values, numbers and C++ type names into short texts for messages. The
 * functions keep no state between calls and hand back new strings, so they can be nested freely.
 * Some build on others: Describe shows strings through Quote, RangeText formats both ends with
 * Number, and Suggestion ranks names by EditDistance.
 */
#include "engine/serialize/JsonDiagnostics.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"

namespace engine::json_diag {

// Escaping keeps a key to a single step: the key "a/b~c" under "/x" gives "/x/a~1b~0c", where a
// bare slash would read as two steps.
std::string Child(std::string_view path, std::string_view key) {
    std::string out(path);
    out.reserve(out.size() + key.size() + 1);
    out += '/';
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string Child(std::string_view path, std::size_t index) {
    std::string out(path);
    out += '/';
    out += std::to_string(index);
    return out;
}

std::string Quote(std::string_view text) {
    // The limit counts characters, not bytes: only a byte that starts a character adds to shown,
    // so the output may be longer than 48 bytes.
    constexpr std::size_t kMax = 48;
    std::string out = "\"";
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Cut on a character boundary so the message stays valid UTF-8.
        if (shown >= kMax && (c & 0xC0) != 0x80) {
            out += "...";
            break;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            static const char* hex = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
        if ((c & 0xC0) != 0x80) ++shown;
    }
    out += '"';
    return out;
}

std::string OneLine(std::string message) {
    return log::OneLine(message);
}

std::string Clip(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    // If bytes 47 and 48 form one character, a cut at 48 would split it, so the loop steps back to
    // 47. Reading text[cut] is in range because the text is longer than max. The dots come on top
    // of max.
    std::size_t cut = max;  // on a character boundary, so the text stays valid UTF-8
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "...";
}

std::string Number(double value) {
    char buffer[64];
    // Whole numbers below 1e15 are written without an exponent, so 100000 stays "100000"; larger
    // ones use the short form, as FLT_MAX does with "3.402823466e+38".
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.10g", value);
    return buffer;
}

std::string RangeText(double min, double max) {
    return Number(min) + " to " + Number(max);
}

// Containers are shown by kind or size and strings are cut by Quote, so a large value cannot swamp
// the message.
std::string Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string:
            return Quote(value.get_ref<const std::string&>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            return value.dump();
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return value.empty() ? "an empty array" : "an array of " + std::to_string(value.size());
        default:
            return "a binary value";
    }
}

namespace {
// Levenshtein distance with case ignored, in a single row: row[j] is the cost of turning the first
// i bytes of a into the first j bytes of b. "sped" to "speed" costs 1.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // The old row[j] is saved before it is overwritten, because the next column needs it
            // as its diagonal.
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string Suggestion(std::string_view wrong, std::span<const std::string_view> candidates) {
    if (wrong.size() > 64) return {};  // nobody mistypes a name that long; keep this cheap
    std::string_view best;
    // One more than the largest distance accepted: a 5-letter name allows 2 edits, a 12-letter
    // name 4.
    std::size_t bestDistance = std::max<std::size_t>(2, wrong.size() / 3) + 1;
    for (std::string_view c : candidates) {
        // The distance is at least the difference in length, so names this far apart are dropped
        // without computing it.
        if (c.size() > wrong.size() + bestDistance || wrong.size() > c.size() + bestDistance) continue;
        const std::size_t d = EditDistance(wrong, c);
        // Strictly less, so on a tie the earlier candidate wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best.empty() ? std::string{} : " (did you mean " + Quote(best) + "?)";
}

std::string TypeName(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it
    // fails, the mangled name is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

}  // namespace engine::json_diag
