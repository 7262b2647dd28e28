#pragma once
// SceneLoader: builds the objects of one scene, level or prefab file in a scene.
// Files are reached through an AssetLibrary (AssetLibrary.h), which is what game code calls.
//
// ---- File format ----------------------------------------------------------------------------
// A scene file is a JSON object with a list of top-level objects:
//   { "objects": [ <object>, ... ] }
// A prefab file has the same shape with exactly one object, the template's root. A level is a
// prefab. Every key below is optional unless marked; any key not listed is an error.
//
// An object:
//   { "id": "board",            unique within the file, no '/'; what references name
//     "name": "Board",          default "GameObject"
//     "tag": "Untagged",        default "Untagged"
//     "layer": 0,               0..31, or a layer's name
//     "active": true,
//     "transform": { "position": [0, 0, 0],   local to the parent
//                    "rotation": [0, 0, 0],   euler degrees, or a quaternion [x, y, z, w]
//                    "scale": [1, 1, 1] },
//     "components": [ { "type": "Rigidbody2D",   required; a registered type name
//                       "id": "rb",
//                       "enabled": true,
//                       "fields": { "_bodyType": "Kinematic" } } ],
//     "children": [ <object>, ... ] }
//
// An instance of a prefab, in place of an object:
//   { "prefab": "prefabs/jelly.json",         required; a path under the assets root
//     "id": "j1",
//     "overrides": {
//       "name": "Jelly 1", "tag": ..., "layer": ..., "active": false,
//       "transform": { "position": [1, 2, 0] },           only the keys given change
//       "components": { "Jelly": { "_color": "#ff8800" } },
//       "objects": { "leftEye": { "active": false, "components": { ... } } } } }
//   "components" keys name a component of the instance's root by type (the first of that type)
//   or any component inside the prefab by its id; "objects" keys name objects inside the prefab
//   by id and take the same override keys (without "objects").
//
// Field values (JsonFieldReader.h): true/false, whole numbers, finite numbers, strings,
// vectors [x, y(, z(, w))], rotations as above, colours "#RRGGBB", "#RRGGBBAA" or [r, g, b, a],
// enums by the value's name, lists as arrays, records as objects, and references:
//   null                               no target
//   {"ref": "board"}                   the object or component with that id in this file; an
//                                      object given to a field of a component type means the
//                                      object's first component of that type
//   {"ref": "j1/leftEye"}              an id inside the prefab instance "j1" (paths nest)
//   {"asset": "prefabs/jelly.json"}    the root of that prefab's template (to copy at run time)
//
// Loading builds the whole tree without running any step, sets every field and reference,
// calls each loaded component's OnValidate, and only then wakes the tree (Awake, OnEnable).
// A file that cannot be used is refused with one message, "<file>: <JSON path>: <fault>",
// and nothing of it is left in the scene.
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/LoadResult.h"

namespace engine {

class AssetLibrary;
class ComponentRegistry;

// Prefab instances inside prefab instances: a chain longer than this is refused.
inline constexpr int kMaxPrefabDepth = 16;
// Objects one file may build, the copies of its prefab instances included: prefabs that each
// hold many instances of the next would otherwise multiply without bound.
inline constexpr std::size_t kMaxObjectsPerFile = 100000;

// The ids of a loaded file: objects and components by their "id", and the ids inside its
// prefab instances as "<instance id>/<inner id>".
using IdTable = std::unordered_map<std::string, Ref<Object>>;

class SceneLoader {
public:
    // `file` names the document in messages (the path it was read from).
    SceneLoader(AssetLibrary& library, std::string file);

    // Builds `doc` in `scene` (its top-level objects under `parent` when given) and wakes it
    // unless the scene is dormant. With `prefab`, the file must hold exactly one object.
    // `ids`, when given, receives the file's id table (templates keep it for their instances).
    LoadResult Build(const nlohmann::json& doc, Scene& scene, Transform* parent, bool prefab,
                     IdTable* ids = nullptr);

private:
    using LocalIds = std::unordered_map<std::string, Object*>;

    bool Fail(const std::string& path, const std::string& fault);
    bool CheckKeys(const nlohmann::json& node, const std::string& path,
                   std::initializer_list<std::string_view> allowed);
    bool CountObjects(const std::string& path, std::size_t more);
    void EnsureBuilding();
    GameObject* BuildObject(const nlohmann::json& node, const std::string& path, Transform* parent);
    GameObject* BuildInstance(const nlohmann::json& node, const std::string& path, Transform* parent);
    bool BuildComponent(const nlohmann::json& node, const std::string& path, GameObject& object);
    bool ApplyObjectKeys(const nlohmann::json& node, const std::string& path, GameObject& object);
    bool ApplyOverrides(const nlohmann::json& node, const std::string& path, GameObject& object,
                        const LocalIds& ids, bool top);
    bool ReadFields(Component& component, const nlohmann::json& fields, const std::string& path);
    bool RegisterId(const nlohmann::json& node, const std::string& path, Object& object,
                    std::string* id = nullptr);
    bool ResolveReferences();
    bool CheckDeclared();
    void Finish(bool ok);

    AssetLibrary& library_;
    const ComponentRegistry& registry_;
    std::string file_;
    Scene* scene_ = nullptr;
    Transform* parent_ = nullptr;
    bool building_ = false;
    std::unordered_map<std::string, std::pair<Object*, std::string>> ids_;  // id -> object, JSON path
    std::vector<PendingReference> references_;
    struct Loaded {
        Component* component;
        std::string path;    // of the component in the file
        std::string fields;  // of its field values ("fields" or the override's entry)
    };
    std::vector<Loaded> validate_;                                  // loaded components, in file order
    std::unordered_map<const Component*, std::string> overridden_;  // instance components, where
    std::size_t objectCount_ = 0;
    std::vector<GameObject*> roots_;
    std::string error_;
};

}  // namespace engine
