/*
 * Turns the text of a data file into a JSON tree, or into one error that names the place of the
 * fault. ParseJsonDocument checks the whole text for UTF-8 first, then lets nlohmann's SAX parser
 * call TreeBuilder, which stores values as they arrive and returns false to stop at the first
 * fault. The builder relies on the parser's order of calls: a key comes before its value, and a
 * container's start before its contents and end. ReadTextFile only supplies text and does no
 * parsing.
 */
#include "engine/serialize/JsonDocument.h"

#include <vector>

#include "engine/platform/FileRead.h"
#include "engine/serialize/JsonDiagnostics.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

FileText ReadTextFile(const fs::path& path, std::size_t maxBytes) {
    FileBytes file = ReadRegularFile(path, maxBytes);
    return FileText{std::move(file.bytes), std::move(file.error)};
}

namespace {

std::string LineColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++line;
            column = 1;
        } else if ((c & 0xC0) != 0x80) {  // count characters, not continuation bytes
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Offset of the first byte that is not well-formed UTF-8, or npos.
std::size_t FirstInvalidUtf8(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
        // Lead bytes 0xC0 and 0xC1 are left out because they could only encode ASCII in an
        // overlong form. Those two, stray continuation bytes and bytes above 0xF4 end in the last
        // branch.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            if (c == 0xE0) lo = 0xA0;  // overlong
            if (c == 0xED) hi = 0x9F;  // surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            if (c == 0xF0) lo = 0x90;  // overlong
            if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is refused here, before the following bytes
        // are read.
        if (i + len > n) return i;
        if (p[i + 1] < lo || p[i + 1] > hi) return i;
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return i;
        i += len;
    }
    return std::string_view::npos;
}

// Builds the tree like nlohmann's own DOM parser, plus the depth cap and duplicate keys.
class TreeBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    TreeBuilder(json& root, std::string_view text, int maxDepth)
        : root_(root), text_(text), maxDepth_(maxDepth) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(number_integer_t v) { return Put(v); }
    bool number_unsigned(number_unsigned_t v) { return Put(v); }
    bool number_float(number_float_t v, const string_t&) { return Put(v); }
    bool string(string_t& v) { return Put(std::move(v)); }
    bool binary(binary_t&) { return Fail(Path(), "binary values are not allowed"); }

    bool start_object(std::size_t) { return Open(json::object()); }
    bool start_array(std::size_t) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    // The key is stored in the level first so that Path names it in the error. The duplicate test
    // must come before object[k], which inserts the key and would make each one look present.
    bool key(string_t& k) {
        json& object = *stack_.back().node;
        stack_.back().key = k;
        if (object.contains(k)) return Fail(Path(), "duplicate key " + json_diag::Quote(k));
        slot_ = &object[k];
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        // The library's message carries its own prefix and position. Both are stripped, leaving
        // "syntax error ...", since LineColumn supplies the place.
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..."
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        if (what.starts_with("parse error")) {
            if (auto at = what.find("column "); at != std::string::npos) {
                if (auto colon = what.find(": ", at); colon != std::string::npos) what.erase(0, colon + 2);
            }
        }
        // The parser reports how many bytes it has read, the faulty one included, so its offset is
        // one less; zero is kept from wrapping around.
        const std::size_t offset = position > 0 ? position - 1 : 0;
        return Fail(LineColumn(text_, offset), "not valid JSON: " + what);
    }

    const std::string& error() const { return error_; }

private:
    struct Level {
        json* node;
        std::string key;  // the key being filled, for objects
    };

    // Keeps the first fault and returns false, which makes the parser stop. An empty place means
    // the root and is shown as "/".
    bool Fail(const std::string& place, const std::string& fault) {
        if (error_.empty()) error_ = (place.empty() ? std::string("/") : place) + ": " + fault;
        return false;
    }

    // Joins one step for each open container. An array contributes the index of its last stored
    // element, so with [1, {"a": ...}] open the path is "/1/a".
    std::string Path() const {
        std::string path;
        for (const Level& level : stack_) {
            if (level.node->is_array())
                path = json_diag::Child(path, level.node->empty() ? 0 : level.node->size() - 1);
            else
                path = json_diag::Child(path, level.key);
        }
        return path;
    }

    // Stores the value where the parser is: as the root, at the end of an array, or in the slot
    // the last key made. The returned pointer lets Open descend into what was stored.
    template <class V>
    json* Place(V&& v) {
        if (stack_.empty()) {
            root_ = json(std::forward<V>(v));
            return &root_;
        }
        json& parent = *stack_.back().node;
        if (parent.is_array()) {
            parent.emplace_back(std::forward<V>(v));
            return &parent.back();
        }
        *slot_ = json(std::forward<V>(v));
        return slot_;
    }

    template <class V>
    bool Put(V&& v) {
        Place(std::forward<V>(v));
        return true;
    }

    bool Open(json container) {
        // Tested before the container is stored: with a cap of 64, the 65th open container is
        // refused.
        if (static_cast<int>(stack_.size()) >= maxDepth_) {
            // Name the place that would hold the container: the element or key being filled.
            std::string place = Path();
            // Path ends in the last stored element, but the refused container would be the next
            // one. With two elements present, "/1" is replaced by "/2".
            if (!stack_.empty() && stack_.back().node->is_array())
                place = json_diag::Child(place.substr(0, place.rfind('/')), stack_.back().node->size());
            return Fail(place, "nested deeper than " + std::to_string(maxDepth_) + " levels");
        }
        json* node = Place(std::move(container));
        stack_.push_back({node, {}});
        return true;
    }

    // The container is already in the tree, so closing it only drops its level.
    bool Close() {
        stack_.pop_back();
        return true;
    }

    json& root_;
    std::string_view text_;
    int maxDepth_;
    // Open containers, outermost first. The node pointers stay valid because a parent array gets
    // no new element while one of its children is open.
    std::vector<Level> stack_;
    // Set by key and used by the value that follows it; it has no meaning for arrays or the root.
    json* slot_ = nullptr;
    std::string error_;
};

}  // namespace

JsonDocument ParseJsonDocument(std::string_view text, int maxDepth) {
    JsonDocument doc;
    if (const std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        doc.error = LineColumn(text, bad) + ": not valid UTF-8 text";
        return doc;
    }
    // The builder writes straight into doc.value, so a failed parse leaves a partial tree there;
    // it is reset to null below.
    TreeBuilder builder(doc.value, text, maxDepth);
    const bool ok = json::sax_parse(text.data(), text.data() + text.size(), &builder,
                                    nlohmann::json::input_format_t::json,
                                    /*strict=*/true, /*ignore_comments=*/false);
    if (!ok) {
        doc.error = builder.error().empty() ? "/: not valid JSON" : builder.error();
        doc.value = nullptr;
    }
    return doc;
}

}  // namespace engine
