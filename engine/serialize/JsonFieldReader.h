#pragma once
// JsonFieldReader: fills a component's declared fields (its Reflect) from a JSON object.
//
// Value forms: bool true/false; int a whole number in range; float any finite number;
// string; Vec2/3/4 [x, y(, z(, w))]; Quat euler degrees [x, y, z] or a quaternion
// [x, y, z, w] (normalised); Color "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]; enums by the
// value's name; lists as arrays; records as objects; references as null, {"ref": "<id>"} or
// {"asset": "<file>"} (resolved later by the loader, see SceneLoader.h); AssetRef fields as null
// or {"asset": "<file>"}, the file left unread until the field is first used.
// A field the JSON leaves out keeps the value the code gave it. A key the component does not
// declare is an error, as is a value of the wrong form.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {

// A reference met while reading, resolved once every id of the file is known.
struct PendingReference {
    RefSlot slot;
    const nlohmann::json* value;  // the {"ref": ...} or {"asset": ...} object; lives with the document
    std::string path;             // JSON path of the field, for messages
};

class JsonFieldReader final : public FieldVisitor {
public:
    // `fields`, found at JSON path `path`, must outlive the reader and the pending references.
    // `assets` resolves the AssetRef fields read, on their first use; without it they name a
    // file but never build it.
    JsonFieldReader(const nlohmann::json& fields, std::string path,
                    std::vector<PendingReference>& references, AssetSource* assets = nullptr);

    // Loads the fields `component` declares. False on the first fault, described by error().
    bool Read(Component& component);
    // "<json path>: <fault>"
    const std::string& error() const { return error_; }

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vec2& v) override;
    void Value(std::string_view name, Vec3& v) override;
    void Value(std::string_view name, Vec4& v) override;
    void Value(std::string_view name, Quat& v) override;
    void Value(std::string_view name, Color& v) override;
    void Reference(std::string_view name, RefSlot slot) override;
    void Asset(std::string_view name, AssetSlot slot) override;
    void Enumeration(std::string_view name, int& v, std::span<const std::string_view> names) override;
    bool BeginList(std::string_view name, std::size_t& count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    void Limits(double min, double max) override;

private:
    // A number the file gave for the field being read, checked against the field's Limits.
    struct ReadNumber {
        double value;
        std::string path;
    };

    struct Frame {
        const nlohmann::json* node;
        std::string path;
        std::size_t next = 0;               // lists: the next element to hand out
        std::vector<std::string> declared;  // records: every name the code asked for
    };

    // The JSON of the next field (null when absent or after a fault) and its path.
    const nlohmann::json* Take(std::string_view name, std::string& path);
    bool Fail(const std::string& path, const std::string& fault);
    bool CheckUnknownKeys(const Frame& frame);
    bool ReadFloat(const nlohmann::json& node, const std::string& path, float& out);
    void Remember(double value, const std::string& path);
    template <int N, class V>
    void ReadVector(std::string_view name, V& v);

    const nlohmann::json& fields_;
    std::string path_;
    std::vector<PendingReference>& references_;
    AssetSource* assets_;
    std::vector<Frame> frames_;
    std::vector<ReadNumber> numbers_;  // of the last field named in a record (all its elements)
    std::string error_;
};

}  // namespace engine
