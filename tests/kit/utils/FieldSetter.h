#pragma once
// Writes named fields of a component through its Reflect, the way a scene file would.
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"

namespace kit::testing {

class FieldSetter : public engine::ReferenceVisitor {
public:
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, engine::Vec3, std::less<>> vectors;

    void Value(std::string_view name, bool& v) override {
        if (auto it = bools.find(name); it != bools.end()) v = it->second;
    }
    void Value(std::string_view name, engine::Vec3& v) override {
        if (auto it = vectors.find(name); it != vectors.end()) v = it->second;
    }
    using engine::ReferenceVisitor::Value;
    void Reference(std::string_view, engine::RefSlot) override {}
    bool BeginRecord(std::string_view) override { return false; }
};

}  // namespace kit::testing
