/*
 * Keeps a flat list of pointers to component type records and finds them by scanning for an equal
 * name. Add turns away what Create could not build later, so a type that is found has a create
 * function and a name no other entry shares.
 */
#include "engine/serialize/ComponentRegistry.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace engine {

bool ComponentRegistry::Add(const ComponentType& type) {
    if (&type == &Transform::StaticType()) {
        log::Error("ComponentRegistry: the Transform is built into every object; it is not registered");
        return false;
    }
    if (!type.create) {
        log::Errorf("ComponentRegistry: {} has no default constructor, so files cannot make one", type.name);
        return false;
    }
    if (const ComponentType* existing = Find(type.name)) {
        // Types are compared by address, so registering the same one twice counts as success and
        // leaves a single entry.
        if (existing == &type) return true;
        log::Errorf("ComponentRegistry: two different component types are both named {}", type.name);
        return false;
    }
    // Only the address is stored, so the type record must stay alive as long as the registry is
    // used.
    types_.push_back(&type);
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    for (const ComponentType* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const ComponentType* t = Find(name);
    return t ? t->create() : nullptr;
}

std::vector<std::string_view> ComponentRegistry::Names() const {
    std::vector<std::string_view> names;
    names.reserve(types_.size());
    for (const ComponentType* t : types_) names.push_back(t->name);
    return names;
}

}  // namespace engine
