#pragma once
// ComponentRegistry: the component types that scene and prefab files may name, by type name.
//
// Registration is explicit, one function per library (static libraries drop objects nobody
// references, so self-registering statics would silently vanish):
//   void RegisterGameComponents(ComponentRegistry& registry) {
//       registry.Add<Jelly>();
//       registry.Add<Thorn>();
//   }
// The Transform is not registered: every object has one, set by the object's "transform" key.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    // Adds T under its JELLY_COMPONENT name. Adding the same type again does nothing.
    template <class T>
    bool Add() {
        return Add(T::StaticType());
    }
    // False (and an error line) when the type cannot be made from a file: no default
    // constructor, the Transform, or a different type already holding that name.
    bool Add(const ComponentType& type);

    // Null when no type of that name is registered.
    const ComponentType* Find(std::string_view name) const;
    // A new, detached component of that type, or null when the name is unknown.
    std::unique_ptr<Component> Create(std::string_view name) const;
    // Registered names in registration order (for messages and tools).
    std::vector<std::string_view> Names() const;
    std::size_t size() const { return types_.size(); }

private:
    std::vector<const ComponentType*> types_;
};

}  // namespace engine
