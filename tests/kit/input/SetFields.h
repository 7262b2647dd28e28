#pragma once
// Sets a component's declared fields from JSON, exactly as a scene file would, for tests that
// build objects in code. References are written {"ref": "<name>"} and looked up in `ids`.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/serialize/JsonFieldReader.h"

namespace kittest {

using Ids = std::map<std::string, engine::Object*, std::less<>>;

inline void SetFields(engine::Component& component, const nlohmann::json& fields, const Ids& ids = {}) {
    static const nlohmann::json kNone = nlohmann::json::object();
    std::vector<engine::PendingReference> references;
    engine::JsonFieldReader reader(fields.is_null() ? kNone : fields, "/fields", references);
    ASSERT_TRUE(reader.Read(component)) << reader.error();
    for (const engine::PendingReference& r : references) {
        const auto it = ids.find(r.value->at("ref").get<std::string>());
        ASSERT_NE(it, ids.end()) << r.path << ": no test object of that name";
        ASSERT_TRUE(r.slot.set(r.slot.ref, it->second)) << r.path << ": not a " << r.slot.targetType;
    }
}

inline nlohmann::json Ref(const std::string& name) {
    return {{"ref", name}};
}

}  // namespace kittest
