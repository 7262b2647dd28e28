/*
 * Turns a component's fields into ordered JSON by acting as the visitor that its Reflect calls.
 * Write puts the output object at the bottom of a stack of open containers; the value, reference,
 * asset and enum calls add to the top one through Put, while the Begin and End calls push and pop
 * lists and records. The first fault stays in error_ and turns later Put and Open calls into
 * no-ops, so the output is complete only when Write returns true.
 */
#include "engine/serialize/JsonFieldWriter.h"

#include <charconv>
#include <cmath>

#include "engine/math/Color.h"
#include "engine/serialize/JsonDiagnostics.h"

namespace engine {

using nlohmann::ordered_json;

JsonFieldWriter::JsonFieldWriter(ReferenceNamer namer) : namer_(std::move(namer)) {}

ordered_json JsonFieldWriter::Number(float v) {
    if (!std::isfinite(v)) return nullptr;  // the caller reports it; JSON has no NaN
    // Whole numbers as integers ([1, 2, 3] reads better than [1.0, 2.0, 3.0]); -0 keeps its sign.
    if (v == std::floor(v) && std::fabs(v) < 1e9f && !(v == 0 && std::signbit(v)))
        return static_cast<std::int64_t>(v);
    // 0.1f widened to double would print as 0.10000000149011612. Its shortest float text is 0.1,
    // and parsing that as a double gives a number that prints as 0.1 and still narrows to the same
    // float.
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    if (ec != std::errc{}) return static_cast<double>(v);
    // The double nearest to the float's shortest text prints back as that text.
    double d = v;
    std::from_chars(text, end, d);
    return d;
}

// The writer can be used again, since the error and the stack start afresh. On false, `out` still
// holds the fields written before the fault.
bool JsonFieldWriter::Write(Component& component, ordered_json& out) {
    error_.clear();
    out = ordered_json::object();
    frames_.clear();
    frames_.push_back({&out, {}});
    component.Reflect(*this);
    frames_.clear();
    return error_.empty();
}

// In a list the name is ignored and the current size serves as the index: with two elements
// written, the next one is 2. That is right only before the element is appended, so Open asks for
// the path before it pushes. Needs an open frame.
std::string JsonFieldWriter::PathOf(std::string_view name) const {
    const Frame& f = frames_.back();
    return f.node->is_array() ? json_diag::Child(f.path, f.node->size()) : json_diag::Child(f.path, name);
}

void JsonFieldWriter::Fail(std::string_view name, const std::string& fault) {
    if (error_.empty()) error_ = PathOf(name) + ": " + fault;
}

void JsonFieldWriter::Put(std::string_view name, ordered_json value) {
    if (!error_.empty() || frames_.empty()) return;
    ordered_json& top = *frames_.back().node;
    if (top.is_array())
        top.push_back(std::move(value));
    else
        top[std::string(name)] = std::move(value);
}

ordered_json* JsonFieldWriter::Open(std::string_view name, ordered_json container) {
    if (!error_.empty() || frames_.empty()) return nullptr;
    std::string path = PathOf(name);
    ordered_json& top = *frames_.back().node;
    ordered_json* node;
    if (top.is_array()) {
        top.push_back(std::move(container));
        node = &top.back();
    } else {
        node = &(top[std::string(name)] = std::move(container));
    }
    // ordered_json keeps object members in a vector, so adding a sibling could move this node. The
    // pointer stays good because the parent receives nothing more until this frame is popped.
    frames_.push_back({node, std::move(path)});
    return node;
}

void JsonFieldWriter::Value(std::string_view name, bool& v) {
    Put(name, v);
}
void JsonFieldWriter::Value(std::string_view name, int& v) {
    Put(name, v);
}

void JsonFieldWriter::Value(std::string_view name, float& v) {
    if (!std::isfinite(v)) return Fail(name, "not a finite number");
    Put(name, Number(v));
}

void JsonFieldWriter::Value(std::string_view name, std::string& v) {
    Put(name, v);
}

namespace {
template <int N, class V>
bool Numbers(const V& v, ordered_json& out) {
    out = ordered_json::array();
    for (int i = 0; i < N; ++i) {
        if (!std::isfinite(v[i])) return false;
        out.push_back(JsonFieldWriter::Number(v[i]));
    }
    return true;
}
}  // namespace

void JsonFieldWriter::Value(std::string_view name, Vec2& v) {
    ordered_json a;
    if (!Numbers<2>(v, a)) return Fail(name, "not a finite vector");
    Put(name, std::move(a));
}
void JsonFieldWriter::Value(std::string_view name, Vec3& v) {
    ordered_json a;
    if (!Numbers<3>(v, a)) return Fail(name, "not a finite vector");
    Put(name, std::move(a));
}
void JsonFieldWriter::Value(std::string_view name, Vec4& v) {
    ordered_json a;
    if (!Numbers<4>(v, a)) return Fail(name, "not a finite vector");
    Put(name, std::move(a));
}

// Four numbers, because the reader takes a list of three as euler degrees.
void JsonFieldWriter::Value(std::string_view name, Quat& v) {
    ordered_json a;
    if (!Numbers<4>(Vec4(v.x, v.y, v.z, v.w), a)) return Fail(name, "not a finite rotation");
    Put(name, std::move(a));
}

void JsonFieldWriter::Value(std::string_view name, Color& v) {
    // Hex when it says exactly the same colour; channels outside 0..1 or between bytes stay numbers.
    if (auto hex = Color::FromHex(v.ToHex()); hex && *hex == v) return Put(name, v.ToHex());
    // One channel of 0.5 is enough to get here: it lies between 127/255 and 128/255, so hex would
    // change it.
    ordered_json a;
    if (!Numbers<4>(v.ToVec4(), a)) return Fail(name, "not a finite colour");
    Put(name, std::move(a));
}

void JsonFieldWriter::Reference(std::string_view name, RefSlot slot) {
    const Object* target = slot.get(slot.ref);
    if (!target) return Put(name, nullptr);
    // With an empty namer_, a reference that is not null counts as unnameable and fails the write.
    std::optional<ordered_json> named = namer_ ? namer_(*target) : std::nullopt;
    if (!named) return Fail(name, "refers to an object that is neither in the written tree nor a prefab");
    Put(name, std::move(*named));
}

void JsonFieldWriter::Asset(std::string_view name, AssetSlot slot) {
    if (slot.path->empty()) return Put(name, nullptr);
    Put(name, ordered_json{{"asset", *slot.path}});
}

void JsonFieldWriter::Enumeration(std::string_view name, int& v, std::span<const std::string_view> names) {
    if (v < 0 || static_cast<std::size_t>(v) >= names.size())
        return Fail(name, "enum value " + std::to_string(v) + " has no name");
    Put(name, std::string(names[static_cast<std::size_t>(v)]));
}

// The count stays as the caller set it; the array grows as elements are put into it. After a fault
// this returns false and pushes no frame.
bool JsonFieldWriter::BeginList(std::string_view name, std::size_t&) {
    return Open(name, ordered_json::array()) != nullptr;
}

void JsonFieldWriter::EndList() {
    // The bottom frame is Write's own and has to last until Reflect returns.
    if (frames_.size() > 1) frames_.pop_back();
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    return Open(name, ordered_json::object()) != nullptr;
}

void JsonFieldWriter::EndRecord() {
    if (frames_.size() > 1) frames_.pop_back();
}

}  // namespace engine
