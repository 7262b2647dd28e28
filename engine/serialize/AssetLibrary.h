#pragma once
// AssetLibrary: the game's door to its data files under one assets folder. Prefab files are
// built once into templates that live in the library's own dormant scene (they never run) and
// are copied with Scene::Instantiate; scene files are built straight into a scene.
//
//   AssetLibrary assets("assets", registry);
//   LoadResult level = assets.Prefab("levels/level3.json");       // the template, loaded once
//   if (!level) log::Error(level.error);
//   GameObject& copy = scene.Instantiate(*level.root(), &container);
//
// Paths are relative to the assets folder with '/' separators; a path that would leave the
// folder is refused. The library must outlive every scene whose fields refer to its templates;
// those references read as null once it is gone. Its template scene never takes the place of
// the active scene; with no scene yet, make the game's scene after it (or MakeActive it).
// File format: SceneLoader.h.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/serialize/LoadResult.h"
#include "engine/serialize/SceneLoader.h"

namespace engine {

class ComponentRegistry;
class Scene;
class Transform;

class AssetLibrary final : public AssetSource {
public:
    AssetLibrary(std::filesystem::path assetsRoot, const ComponentRegistry& registry);
    ~AssetLibrary();
    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

    // The template of a prefab file, built on first use; later calls hand out the same one.
    // A file that failed is tried again on the next call.
    LoadResult Prefab(std::string_view path);
    // A copy of the prefab's template in `scene` (under `parent`), woken as Instantiate does.
    LoadResult Instantiate(std::string_view path, Scene& scene, Transform* parent = nullptr);
    // Builds the objects of a scene file in `scene` (under `parent`); read afresh on every call.
    LoadResult Load(std::string_view path, Scene& scene, Transform* parent = nullptr);
    // The same for text in memory (tools, tests); `name` stands for the file in messages.
    LoadResult LoadText(std::string_view text, std::string_view name, Scene& scene,
                        Transform* parent = nullptr);

    // AssetSource, for AssetRef fields of the files this library reads: Prefab's template root.
    Object* AcquireTemplate(std::string_view path, std::string& error) override;
    std::string DisplayPath(std::string_view path) const override;

    // The asset path a template root, or one of its components, was loaded from; null otherwise.
    const std::string* PathOf(const Object& object) const;

    struct ResolvedPath {
        std::string key;    // the normalised path under the root, e.g. "prefabs/jelly.json"
        std::string error;  // why the path was refused; empty when it is fine
    };
    ResolvedPath Resolve(std::string_view path) const;
    // The path messages use for an asset: the root joined with the key ("assets/levels/l1.json").
    std::string DisplayName(const std::string& key) const;

    Scene& templates() { return *templates_; }
    const ComponentRegistry& registry() const { return registry_; }
    const std::filesystem::path& root() const { return root_; }
    // Destroys every template; references to them read as null from now on.
    void Clear();

private:
    friend class SceneLoader;

    struct Template {
        Ref<GameObject> root;
        IdTable ids;
    };

    // The template for a resolved key, or null with `error` set (a message naming the file).
    const Template* Acquire(const std::string& key, std::string& error);
    LoadResult LoadFile(const std::string& key, Scene& scene, Transform* parent, bool prefab, IdTable* ids);

    std::filesystem::path root_;
    const ComponentRegistry& registry_;
    std::unique_ptr<Scene> templates_;
    std::unordered_map<std::string, Template> loaded_;
    std::vector<std::string> loading_;  // files being built, outermost first (cycles and depth)
};

}  // namespace engine
