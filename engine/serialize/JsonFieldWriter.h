#pragma once
// JsonFieldWriter: writes a component's declared fields as a JSON object, in the forms
// JsonFieldReader reads (floats as the shortest text that reads back to the same float,
// colours as "#RRGGBBAA" when that is exact, rotations as quaternions [x, y, z, w]).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    // The JSON a reference to `target` (never null) is written as, or nothing when it cannot be
    // named from the file being written.
    using ReferenceNamer = std::function<std::optional<nlohmann::ordered_json>(const Object& target)>;

    explicit JsonFieldWriter(ReferenceNamer namer);

    // The fields of `component` into `out` (an object). False on the first field that cannot be
    // written, described by error() as "<field path>: <fault>".
    bool Write(Component& component, nlohmann::ordered_json& out);
    const std::string& error() const { return error_; }

    // A float as the JSON number with the shortest text that reads back to the same float.
    static nlohmann::ordered_json Number(float v);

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

private:
    struct Frame {
        nlohmann::ordered_json* node;
        std::string path;
    };
    void Put(std::string_view name, nlohmann::ordered_json value);
    nlohmann::ordered_json* Open(std::string_view name, nlohmann::ordered_json container);
    std::string PathOf(std::string_view name) const;
    void Fail(std::string_view name, const std::string& fault);

    ReferenceNamer namer_;
    std::vector<Frame> frames_;
    std::string error_;
};

}  // namespace engine
