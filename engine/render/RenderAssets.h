#pragma once
// RenderAssets: shared render assets (textures, sprites, materials, meshes) by name, so that
// scene and prefab files can refer to them and code can share one copy. Generated art registers
// itself here at load; games add their own. Process-wide, main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class RenderAssets {
public:
    // Replaces an asset of the same type and name.
    template <class T>
    static void Register(std::string name, std::shared_ptr<T> asset) {
        Table()[Key{std::type_index(typeid(T)), std::move(name)}] = std::move(asset);
    }
    // Null when there is none of that type and name.
    template <class T>
    static std::shared_ptr<T> Find(std::string_view name) {
        auto& table = Table();
        auto it = table.find(Key{std::type_index(typeid(T)), std::string(name)});
        return it == table.end() ? nullptr : std::static_pointer_cast<T>(it->second);
    }
    template <class T>
    static bool Remove(std::string_view name) {
        return Table().erase(Key{std::type_index(typeid(T)), std::string(name)}) > 0;
    }
    static void Clear() { Table().clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    // Immortal, so that assets outlive every scene torn down at exit.
    static std::map<Key, std::shared_ptr<void>>& Table() {
        static auto* table = new std::map<Key, std::shared_ptr<void>>();
        return *table;
    }
};

}  // namespace engine
