/*
 * Fills a component's fields from one JSON object by acting as the visitor of its Reflect. Each
 * field call goes through Take, which looks the name up in the innermost frame of frames_; a key
 * absent from the file leaves the field at the value it had. The first fault is kept in error_ and
 * turns the later calls into no-ops. Keys that were not declared are refused when their object
 * ends. References are only queued here, with their slot and node, for the owner of the list to
 * resolve later.
 */
#include "engine/serialize/JsonFieldReader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Rotation.h"
#include "engine/serialize/JsonDiagnostics.h"

namespace engine {

using json_diag::Describe;
using json_diag::Quote;
using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& fields, std::string path,
                                 std::vector<PendingReference>& references, AssetSource* assets)
    : fields_(fields), path_(std::move(path)), references_(references), assets_(assets) {}

// On failure the fields read before the fault keep their new values, so a component that returns
// false may be half filled.
bool JsonFieldReader::Read(Component& component) {
    error_.clear();
    if (!fields_.is_object()) return Fail(path_, "expected an object of fields, got " + Describe(fields_));
    frames_.clear();
    frames_.push_back(Frame{&fields_, path_, 0, {}});
    component.Reflect(*this);
    // Must follow Reflect, when the declared names are complete. After an error Take stops
    // recording names, so the check would blame good keys.
    if (error_.empty()) CheckUnknownKeys(frames_.front());
    frames_.clear();
    return error_.empty();
}

// Keeps only the first fault; it returns false so that callers can fail and return in one
// statement.
bool JsonFieldReader::Fail(const std::string& path, const std::string& fault) {
    if (error_.empty()) error_ = path + ": " + fault;
    return false;
}

// Finds the next node and its path. Null means that the key is absent, the list is used up or an
// error is already set, and in each case the caller leaves its field alone.
const json* JsonFieldReader::Take(std::string_view name, std::string& path) {
    if (!error_.empty() || frames_.empty()) return nullptr;
    Frame& f = frames_.back();
    // A named field starts afresh; list elements add to the list's numbers.
    if (!f.node->is_array()) numbers_.clear();
    if (f.node->is_array()) {
        if (f.next >= f.node->size()) return nullptr;
        path = json_diag::Child(f.path, f.next);
        return &(*f.node)[f.next++];
    }
    // Recorded before the lookup, so a name missing from the file can still be suggested for a
    // misspelt key.
    f.declared.emplace_back(name);
    auto it = f.node->find(name);
    if (it == f.node->end()) return nullptr;
    path = json_diag::Child(f.path, name);
    return &*it;
}

// With "speed" declared, the key "sped" fails as: unknown field "sped" (did you mean "speed"?).
// Only the first such key is reported.
bool JsonFieldReader::CheckUnknownKeys(const Frame& frame) {
    for (auto it = frame.node->begin(); it != frame.node->end(); ++it) {
        const std::string& key = it.key();
        if (std::find(frame.declared.begin(), frame.declared.end(), key) != frame.declared.end()) continue;
        std::vector<std::string_view> names(frame.declared.begin(), frame.declared.end());
        return Fail(json_diag::Child(frame.path, key),
                    "unknown field " + Quote(key) + json_diag::Suggestion(key, names));
    }
    return true;
}

void JsonFieldReader::Remember(double value, const std::string& path) {
    numbers_.push_back({value, path});
}

bool JsonFieldReader::ReadFloat(const json& node, const std::string& path, float& out) {
    if (!node.is_number()) return Fail(path, "expected a number, got " + Describe(node));
    const double d = node.get<double>();
    if (!std::isfinite(d)) return Fail(path, "expected a finite number");
    // Tested as a double, before the cast: 1e39 does not fit a float, and converting it would be
    // undefined.
    if (std::fabs(d) > static_cast<double>(FLT_MAX))
        return Fail(path, json_diag::Clip(node.dump()) + " is out of range for a float (" +
                              json_diag::RangeText(-FLT_MAX, FLT_MAX) + ")");
    // Remembers the double and not the rounded float: 0.1 as a float is slightly above 0.1, so it
    // would fail a maximum of exactly 0.1.
    Remember(d, path);
    out = static_cast<float>(d);
    return true;
}

// Applies to the numbers of the field read just before, both ends included. After a list [3, 12],
// limits of 0 to 10 blame the element at index 1. The value is already stored by then, but the
// error makes Read fail.
void JsonFieldReader::Limits(double min, double max) {
    if (!error_.empty()) return;
    for (const ReadNumber& n : numbers_) {
        if (n.value >= min && n.value <= max) continue;
        Fail(n.path, json_diag::Number(n.value) + " is out of range (" + json_diag::RangeText(min, max) + ")");
        return;
    }
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    if (!n->is_boolean()) {
        Fail(path, "expected true or false, got " + Describe(*n));
        return;
    }
    v = n->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, int& v) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    const std::string outOfRange = " is out of range for an int (" + json_diag::RangeText(INT_MIN, INT_MAX) + ")";
    // The parser keeps non-negative whole numbers as unsigned and negative ones as signed, and
    // is_number_integer is true for both, so unsigned is tested first. 3000000000 fails as out of
    // range; 1.0 is a float and is refused as not whole.
    if (n->is_number_unsigned()) {
        const auto u = n->get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT_MAX)) {
            Fail(path, n->dump() + outOfRange);
            return;
        }
        v = static_cast<int>(u);
    } else if (n->is_number_integer()) {
        const auto i = n->get<std::int64_t>();
        if (i < INT_MIN || i > INT_MAX) {
            Fail(path, n->dump() + outOfRange);
            return;
        }
        v = static_cast<int>(i);
    } else {
        Fail(path, "expected a whole number, got " + Describe(*n));
        return;
    }
    Remember(v, path);
}

void JsonFieldReader::Value(std::string_view name, float& v) {
    std::string path;
    const json* n = Take(name, path);
    if (n) ReadFloat(*n, path, v);
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    if (!n->is_string()) {
        Fail(path, "expected a string, got " + Describe(*n));
        return;
    }
    v = n->get<std::string>();
}

// Reads into a local first, so a bad element leaves v as it was. The length must match exactly:
// [1, 2] is refused for a Vec3.
template <int N, class V>
void JsonFieldReader::ReadVector(std::string_view name, V& v) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    if (!n->is_array() || n->size() != N) {
        Fail(path, "expected an array of " + std::to_string(N) + " numbers, got " + Describe(*n));
        return;
    }
    V read;
    for (int i = 0; i < N; ++i)
        if (!ReadFloat((*n)[i], json_diag::Child(path, i), read[i])) return;
    v = read;
}

void JsonFieldReader::Value(std::string_view name, Vec2& v) {
    ReadVector<2>(name, v);
}
void JsonFieldReader::Value(std::string_view name, Vec3& v) {
    ReadVector<3>(name, v);
}
void JsonFieldReader::Value(std::string_view name, Vec4& v) {
    ReadVector<4>(name, v);
}

// The element count picks the meaning: three numbers are angles turned by Euler, four are a
// quaternion.
void JsonFieldReader::Value(std::string_view name, Quat& v) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    if (!n->is_array() || (n->size() != 3 && n->size() != 4)) {
        Fail(path,
             "expected euler angles [x, y, z] in degrees or a quaternion [x, y, z, w], got " + Describe(*n));
        return;
    }
    float c[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < n->size(); ++i)
        if (!ReadFloat((*n)[i], json_diag::Child(path, i), c[i])) return;
    if (n->size() == 3) {
        v = Euler(Vec3{c[0], c[1], c[2]});
        return;
    }
    const Quat q(c[3], c[0], c[1], c[2]);  // glm takes w first
    const float length = glm::length(q);
    // Written as a negated comparison so that a NaN length fails too. Beyond this point dividing
    // by the length is well defined: [0, 0, 0, 2] has length 2 and becomes [0, 0, 0, 1].
    if (!(length > 1e-6f) || !std::isfinite(length)) {
        Fail(path, "a quaternion [x, y, z, w] must not be zero");
        return;
    }
    // A quaternion that is already unit (as written out) is kept bit for bit, so files round-trip.
    v = std::fabs(length - 1.0f) > 1e-6f ? q / length : q;
}

void JsonFieldReader::Value(std::string_view name, Color& v) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    // A string that FromHex does not accept falls through to the common error at the end, as does
    // an array of the wrong length.
    if (n->is_string()) {
        if (auto c = Color::FromHex(n->get_ref<const std::string&>())) {
            v = *c;
            return;
        }
    } else if (n->is_array() && (n->size() == 3 || n->size() == 4)) {
        // Alpha starts at 1, so [r, g, b] gives an opaque colour.
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < n->size(); ++i)
            if (!ReadFloat((*n)[i], json_diag::Child(path, i), c[i])) return;
        v = Color(c[0], c[1], c[2], c[3]);
        return;
    }
    Fail(path, "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a], got " + Describe(*n));
}

void JsonFieldReader::Reference(std::string_view name, RefSlot slot) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    // An explicit null clears the reference at once, whereas an absent key keeps whatever the
    // component had.
    if (n->is_null()) {
        slot.set(slot.ref, nullptr);
        return;
    }
    // Exactly one key is required, so an object with both "ref" and "asset" is refused as
    // ambiguous.
    if (n->is_object() && n->size() == 1) {
        auto it = n->begin();
        if ((it.key() == "ref" || it.key() == "asset") && it->is_string()) {
            // The entry holds a pointer into the JSON tree and the field's slot, so both the tree
            // and the component must stay in place until it is resolved.
            references_.push_back({slot, n, path});
            return;
        }
    }
    Fail(path,
         "expected a reference: null, {\"ref\": \"<id>\"} or {\"asset\": \"<file>\"}, got " + Describe(*n));
}

// Stores the file's path and the source to load it from, without loading anything. An empty path
// is refused, so null is the one way to write "no file".
void JsonFieldReader::Asset(std::string_view name, AssetSlot slot) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    if (n->is_null()) {
        slot.path->clear();
        return;
    }
    if (n->is_object() && n->size() == 1 && n->contains("asset") && (*n)["asset"].is_string() &&
        !(*n)["asset"].get_ref<const std::string&>().empty()) {
        *slot.path = (*n)["asset"].get<std::string>();
        *slot.source = assets_;
        return;
    }
    Fail(path, "expected a file reference: null or {\"asset\": \"<file>\"}, got " + Describe(*n));
}

// The stored number is the position in names, so their order must match the enum's values: with
// "slow", "fast" the text "fast" stores 1. Matching is case-sensitive but the suggestion is not,
// so "Fast" fails and is offered "fast".
void JsonFieldReader::Enumeration(std::string_view name, int& v, std::span<const std::string_view> names) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return;
    std::string choices;
    for (std::string_view s : names) {
        if (!choices.empty()) choices += ", ";
        choices += s;
    }
    if (!n->is_string()) {
        Fail(path, "expected one of " + choices + ", got " + Describe(*n));
        return;
    }
    const std::string& text = n->get_ref<const std::string&>();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == text) {
            v = static_cast<int>(i);
            return;
        }
    }
    Fail(path, "unknown value " + Quote(text) + json_diag::Suggestion(text, names) + "; expected one of " +
                   choices);
}

// True means that a frame was pushed and EndList must follow. After false there is none, and
// calling EndList in a nested field would drop the enclosing frame.
bool JsonFieldReader::BeginList(std::string_view name, std::size_t& count) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return false;
    if (!n->is_array()) return Fail(path, "expected an array, got " + Describe(*n));
    count = n->size();
    frames_.push_back(Frame{n, std::move(path), 0, {}});
    return true;
}

void JsonFieldReader::EndList() {
    // The first frame belongs to Read, which still needs it for its own key check, so it is not
    // popped here.
    if (frames_.size() > 1) frames_.pop_back();
}

// The new frame has its own list of declared names, so a key known to the outer object is still
// unknown inside the record.
bool JsonFieldReader::BeginRecord(std::string_view name) {
    std::string path;
    const json* n = Take(name, path);
    if (!n) return false;
    if (!n->is_object()) return Fail(path, "expected an object, got " + Describe(*n));
    frames_.push_back(Frame{n, std::move(path), 0, {}});
    return true;
}

void JsonFieldReader::EndRecord() {
    if (frames_.size() <= 1) return;
    // Checked while the frame still exists, and skipped after an error because its declared names
    // may be incomplete.
    if (error_.empty()) CheckUnknownKeys(frames_.back());
    frames_.pop_back();
}

}  // namespace engine
