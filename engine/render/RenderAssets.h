#pragma once
// RenderAssets: shared render assets (textures, sprites, materials, meshes) by name, so that
// scene and prefab files can refer to them and code can share one copy. Generated art registers
// itself here, mostly lazily (made on first use); games add their own. Process-wide, main thread
// only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class RenderAssets {
public:
    // The asset is made by `make` on the first Find<T>(name) and kept from then on; a Register
    // or RegisterLazy of the same type and name replaces it, made or not.
    template <class T>
    static void RegisterLazy(std::string name, std::function<std::shared_ptr<T>()> make);
    // Replaces an asset of the same type and name.
    template <class T>
    static void Register(std::string name, std::shared_ptr<T> asset) {
        Table()[Key{std::type_index(typeid(T)), std::move(name)}] = Entry{std::move(asset), {}};
    }
    // Null when there is none of that type and name.
    template <class T>
    static std::shared_ptr<T> Find(std::string_view name) {
        auto& table = Table();
        auto it = table.find(Key{std::type_index(typeid(T)), std::string(name)});
        if (it == table.end()) return nullptr;
        Entry& e = it->second;
        if (!e.asset && e.make) {
            // Moved out first: a maker may itself look up (or register) other assets.
            auto make = std::move(e.make);
            e.make = nullptr;
            std::shared_ptr<void> made = make();
            // The maker may have re-registered this very name; the newest registration wins.
            it = table.find(Key{std::type_index(typeid(T)), std::string(name)});
            if (it == table.end()) return nullptr;
            if (!it->second.asset && !it->second.make) it->second.asset = std::move(made);
            return std::static_pointer_cast<T>(it->second.asset);
        }
        return std::static_pointer_cast<T>(e.asset);
    }
    template <class T>
    static bool Remove(std::string_view name) {
        return Table().erase(Key{std::type_index(typeid(T)), std::string(name)}) > 0;
    }
    static void Clear() { Table().clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    struct Entry {
        std::shared_ptr<void> asset;
        std::function<std::shared_ptr<void>()> make;  // set until the asset is made
    };
    // Immortal, so that assets outlive every scene torn down at exit.
    static std::map<Key, Entry>& Table() {
        static auto* table = new std::map<Key, Entry>();
        return *table;
    }
};

template <class T>
void RenderAssets::RegisterLazy(std::string name, std::function<std::shared_ptr<T>()> make) {
    std::function<std::shared_ptr<void>()> erased;
    if (make) erased = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
    Table()[Key{std::type_index(typeid(T)), std::move(name)}] = Entry{nullptr, std::move(erased)};
}

}  // namespace engine
