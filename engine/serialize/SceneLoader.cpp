/*
 * Builds the objects of a parsed scene or prefab document into a Scene, or leaves none of them
 * there on a fault. Build first creates the object tree, reading fields and collecting ids and
 * pending references on the way, then resolves the references, calls OnValidate and checks the
 * declarations. Finish ends the scene's build, which wakes the objects, or destroys them after a
 * fault. The passes share ids_, references_, validate_ and roots_, and the first fault is kept in
 * error_. Build does not reset these, so each document needs a new loader.
 */
#include "engine/serialize/SceneLoader.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/DeclarationCheck.h"
#include "engine/serialize/JsonDiagnostics.h"

namespace engine {

using json_diag::Child;
using json_diag::Describe;
using json_diag::Quote;
using nlohmann::json;

namespace {

// Template objects to their copies, by walking both trees side by side: Instantiate copies
// components and children in order, so the same position holds the copy.
void MapCopies(const GameObject& original, GameObject& copy,
               std::unordered_map<const Object*, Object*>& out) {
    out.emplace(&original, &copy);
    const auto from = original.components();
    const auto to = copy.components();
    // The shorter list ends the walk. An original without a counterpart gets no entry, and
    // BuildInstance then passes over its id.
    for (std::size_t i = 0; i < from.size() && i < to.size(); ++i) out.emplace(from[i].get(), to[i].get());
    const auto fromChildren = original.transform().children();
    const auto toChildren = copy.transform().children();
    for (std::size_t i = 0; i < fromChildren.size() && i < toChildren.size(); ++i)
        MapCopies(fromChildren[i]->gameObject(), toChildren[i]->gameObject(), out);
}

// Counts the root as well: a root with two children, one of which has a child of its own, gives 4.
std::size_t ObjectsIn(const GameObject& root) {
    std::size_t n = 1;
    for (const Transform* child : root.transform().children()) n += ObjectsIn(child->gameObject());
    return n;
}

// Points the slot at `target`, or at the target object's first component the field can hold.
bool SetReference(const RefSlot& slot, Object& target) {
    // The target itself is tried first, so a field that can hold an object gets the object and not
    // one of its components.
    if (slot.set(slot.ref, &target)) return true;
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        for (const auto& c : object->components())
            if (slot.set(slot.ref, c.get())) return true;
    }
    // Nothing fitted: the field is left null and the caller reports the mismatch.
    slot.set(slot.ref, nullptr);
    return false;
}

// A fault of a nested file with where it was used, the whole chain in one pair of brackets.
std::string WithContext(const std::string& nested, const std::string& context) {
    // A first context turns "b: /x: fault" into "b: /x: fault (included from a: /p)". A second one
    // goes inside the same brackets, giving "(included from a: /p, included from top: /q)",
    // innermost file first.
    const bool chained = nested.find(" (included from ") != std::string::npos ||
                         nested.find(" (referred to from ") != std::string::npos;
    if (chained && nested.back() == ')') return nested.substr(0, nested.size() - 1) + ", " + context + ")";
    return nested + " (" + context + ")";
}

std::string KindOf(const Object& target) {
    if (auto* c = dynamic_cast<const Component*>(&target))
        return "a " + std::string(c->Type().name) + " component";
    return "an object";
}

}  // namespace

SceneLoader::SceneLoader(AssetLibrary& library, std::string file)
    : library_(library), registry_(library.registry()), file_(std::move(file)) {}

// Keeps the first fault and drops later ones, so a caller further up cannot overwrite the precise
// place. The result is false in both cases, which lets checks end with `return Fail(...)`;
// functions that return a pointer call it and then return null.
bool SceneLoader::Fail(const std::string& path, const std::string& fault) {
    if (error_.empty()) error_ = file_ + ": " + (path.empty() ? "/" : path) + ": " + fault;
    return false;
}

// The node must be an object, which callers check first: key() throws on the iterator of an array.
// The json type sorts its keys, so of several unknown keys the alphabetically first is reported.
bool SceneLoader::CheckKeys(const json& node, const std::string& path,
                            std::initializer_list<std::string_view> allowed) {
    for (auto it = node.begin(); it != node.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        std::vector<std::string_view> names(allowed.begin(), allowed.end());
        return Fail(Child(path, it.key()),
                    "unknown key " + Quote(it.key()) + json_diag::Suggestion(it.key(), names));
    }
    return true;
}

// Called before the objects are created, so a file over the limit stops before a large prefab is
// copied. A plain object adds 1, an instance adds its whole template tree.
bool SceneLoader::CountObjects(const std::string& path, std::size_t more) {
    objectCount_ += more;
    if (objectCount_ <= kMaxObjectsPerFile) return true;
    return Fail(path, "more than " + std::to_string(kMaxObjectsPerFile) +
                          " objects in one file (prefab instances included)");
}

// Opens the scene's build on first need. A document that fails its early checks, or has an empty
// object list, never opens one, and Finish then has nothing to end.
void SceneLoader::EnsureBuilding() {
    if (building_) return;
    scene_->BeginBuild();
    building_ = true;
}

// On success `ids`, if given, is replaced with the ids of the file, including the "instance/inner"
// ones; on a fault it is left as it was. `prefab` adds the demand for exactly one root.
LoadResult SceneLoader::Build(const json& doc, Scene& scene, Transform* parent, bool prefab, IdTable* ids) {
    scene_ = &scene;
    parent_ = parent;
    // The lambda lets any check return early while control still reaches Finish, which has to run
    // after a fault too.
    bool ok = [&] {
        if (!doc.is_object())
            return Fail("/", "expected an object {\"objects\": [...]}, got " + Describe(doc));
        if (!CheckKeys(doc, "", {"objects"})) return false;
        auto objects = doc.find("objects");
        if (objects == doc.end()) return Fail("/", "missing key \"objects\"");
        if (!objects->is_array())
            return Fail("/objects", "expected an array of objects, got " + Describe(*objects));
        if (prefab && objects->size() != 1)
            return Fail("/objects", "a prefab holds exactly one root object, this file has " +
                                        std::to_string(objects->size()));
        for (std::size_t i = 0; i < objects->size(); ++i)
            if (!BuildObject((*objects)[i], Child("/objects", i), parent)) return false;
        // Has to wait until the whole tree exists, because a reference may name an id that comes
        // later in the file.
        if (!ResolveReferences()) return false;
        // Fields and references are all in place: what an editor would show after an edit.
        for (const Loaded& c : validate_) c.component->OnValidate();
        // Runs after OnValidate, so it judges the values as that call left them.
        return CheckDeclared();
    }();
    // ids_ holds raw pointers. They are turned into handles before Finish, whose wake-up calls may
    // destroy some of the objects.
    if (ok && ids) {
        ids->clear();
        for (const auto& [id, entry] : ids_) (*ids)[id] = Ref<Object>(entry.first);
    }
    Finish(ok);
    LoadResult result;
    // Read after Finish, which drops the roots that did not survive waking.
    if (ok)
        result.roots = roots_;
    else
        result.error = error_;
    return result;
}

// Leaves roots_ with the surviving top-level objects on success and empty on a fault. A failed
// load still ends its build, so the scene is not left in building state.
void SceneLoader::Finish(bool ok) {
    if (!ok) {
        // Inactive first, so that ending the build wakes nothing and destruction runs no step.
        for (GameObject* root : roots_) root->SetActive(false);
    }
    // Building starts with the first top-level object, so a build in progress has roots.
    if (building_ && !roots_.empty()) {
        // Awake is the game's code and may destroy what the file made; handles notice.
        std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
        scene_->EndBuild(*roots_.front());
        // EndBuild wakes only the tree it is given; the other top-level trees get their own.
        for (std::size_t i = 1; i < roots.size(); ++i) {
            // Waking an earlier tree may have destroyed this one.
            if (!roots[i]) continue;
            scene_->BeginBuild();
            scene_->EndBuild(*roots[i]);
        }
        building_ = false;
        // Rebuilt from the handles, since the raw pointers may dangle by now. The loop below and
        // Build's result rely on that.
        roots_.clear();
        for (const Ref<GameObject>& root : roots)
            if (root) roots_.push_back(root.Get());
    }
    if (!ok) {
        // Last built goes first. Destroying a root takes its children and components along, which
        // is why the build steps can return on a fault without cleaning up.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) scene_->DestroyImmediate(**it);
        roots_.clear();
    }
}

// The id is optional: without one this succeeds and leaves `idOut` untouched, so BuildInstance
// sees an empty string. Objects and components share one set of ids.
bool SceneLoader::RegisterId(const json& node, const std::string& path, Object& object, std::string* idOut) {
    auto it = node.find("id");
    if (it == node.end()) return true;
    const std::string idPath = Child(path, "id");
    if (!it->is_string() || it->get_ref<const std::string&>().empty())
        return Fail(idPath, "expected a non-empty string, got " + Describe(*it));
    const std::string& id = it->get_ref<const std::string&>();
    // BuildInstance makes ids such as "boss/gun" for the inside of an instance. Keeping '/' out of
    // written ids means that the two kinds cannot collide.
    if (id.find('/') != std::string::npos)
        return Fail(idPath, "an id cannot contain '/' (it separates instance paths)");
    // The path is stored along with the object so that a later duplicate can say where the id was
    // first used.
    auto [at, inserted] = ids_.try_emplace(id, &object, path);
    if (!inserted)
        return Fail(idPath, "duplicate id " + Quote(id) + " (first used at " + at->second.second + ")");
    if (idOut) *idOut = id;
    return true;
}

// The reader is gone after this call, but the references it met stay in references_ and point into
// the JSON document, which must therefore live until ResolveReferences has run.
bool SceneLoader::ReadFields(Component& component, const json& fields, const std::string& path) {
    JsonFieldReader reader(fields, path, references_, &library_);
    if (reader.Read(component)) return true;
    // The reader's message already starts with the JSON path, so just the file name is put in
    // front.
    if (error_.empty()) error_ = file_ + ": " + reader.error();
    return false;
}

// Serves both new objects and prefab overrides. An absent key changes nothing, so a new object
// keeps its defaults and an instance keeps what its template had. Keys applied before a fault stay
// applied; the load as a whole is then undone.
bool SceneLoader::ApplyObjectKeys(const json& node, const std::string& path, GameObject& object) {
    if (auto it = node.find("name"); it != node.end()) {
        if (!it->is_string()) return Fail(Child(path, "name"), "expected a string, got " + Describe(*it));
        object.SetName(it->get<std::string>());
    }
    if (auto it = node.find("tag"); it != node.end()) {
        if (!it->is_string()) return Fail(Child(path, "tag"), "expected a string, got " + Describe(*it));
        object.SetTag(it->get<std::string>());
    }
    if (auto it = node.find("layer"); it != node.end()) {
        int layer = -1;
        if (it->is_number_integer()) {
            // Non-negative numbers arrive as unsigned; anything huge reads as out of range.
            const auto n = it->is_number_unsigned() ? static_cast<std::int64_t>(std::min<std::uint64_t>(
                                                          it->get<std::uint64_t>(), Layers::kCount))
                                                    : it->get<std::int64_t>();
            // Layers::kCount is itself out of range, so a number clamped to it still fails. The
            // message prints the number from the file, not the clamped one.
            if (n < 0 || n >= Layers::kCount)
                return Fail(Child(path, "layer"), it->dump() + " is not a layer (0 to 31)");
            layer = static_cast<int>(n);
        } else if (it->is_string()) {
            layer = Layers::NameToLayer(it->get_ref<const std::string&>());
            if (layer < 0) return Fail(Child(path, "layer"), "no layer is named " + Describe(*it));
        } else {
            return Fail(Child(path, "layer"), "expected a layer number or name, got " + Describe(*it));
        }
        object.SetLayer(layer);
    }
    if (auto it = node.find("active"); it != node.end()) {
        if (!it->is_boolean())
            return Fail(Child(path, "active"), "expected true or false, got " + Describe(*it));
        object.SetActive(it->get<bool>());
    }
    if (auto it = node.find("transform"); it != node.end()) {
        // The Transform is read like a component but not added to validate_, so the later
        // OnValidate and declaration passes do not visit it.
        if (!ReadFields(object.transform(), *it, Child(path, "transform"))) return false;
    }
    return true;
}

// Builds one object with its components, then its children by recursion. Null means that a fault
// is already recorded in error_; a half-built object stays in the tree for Finish to remove.
GameObject* SceneLoader::BuildObject(const json& node, const std::string& path, Transform* parent) {
    if (!node.is_object()) {
        Fail(path, "expected an object, got " + Describe(node));
        return nullptr;
    }
    // Decided before the key check, because an instance accepts a different set of keys.
    if (node.contains("prefab")) return BuildInstance(node, path, parent);
    if (!CheckKeys(node, path,
                   {"id", "name", "tag", "layer", "active", "transform", "components", "children"}))
        return nullptr;

    if (!CountObjects(path, 1)) return nullptr;
    EnsureBuilding();
    GameObject& object = scene_->CreateGameObject("GameObject", parent);
    // Comparing with the load's own parent picks out the top-level objects; deeper ones hang from
    // a transform made during this load.
    if (parent == parent_) roots_.push_back(&object);  // from here on, failure cleans it up

    if (!RegisterId(node, path, object) || !ApplyObjectKeys(node, path, object)) return nullptr;
    if (auto it = node.find("components"); it != node.end()) {
        const std::string listPath = Child(path, "components");
        if (!it->is_array()) {
            Fail(listPath, "expected an array of components, got " + Describe(*it));
            return nullptr;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
            if (!BuildComponent((*it)[i], Child(listPath, i), object)) return nullptr;
    }
    if (auto it = node.find("children"); it != node.end()) {
        const std::string listPath = Child(path, "children");
        if (!it->is_array()) {
            Fail(listPath, "expected an array of objects, got " + Describe(*it));
            return nullptr;
        }
        for (std::size_t i = 0; i < it->size(); ++i)
            if (!BuildObject((*it)[i], Child(listPath, i), &object.transform())) return nullptr;
    }
    return &object;
}

bool SceneLoader::BuildComponent(const json& node, const std::string& path, GameObject& object) {
    if (!node.is_object()) return Fail(path, "expected a component object, got " + Describe(node));
    if (!CheckKeys(node, path, {"type", "id", "enabled", "fields"})) return false;
    auto type = node.find("type");
    if (type == node.end()) return Fail(path, "missing key \"type\"");
    const std::string typePath = Child(path, "type");
    if (!type->is_string()) return Fail(typePath, "expected a component type name, got " + Describe(*type));
    const std::string& name = type->get_ref<const std::string&>();
    // Caught before the registry lookup to point at the right key.
    if (name == "Transform")
        return Fail(typePath, "every object has its Transform; set it with the object's \"transform\" key");
    const ComponentType* componentType = registry_.Find(name);
    if (!componentType) {
        const std::vector<std::string_view> names = registry_.Names();
        std::string hint = json_diag::Suggestion(name, names);
        if (hint.empty()) hint = " (is it registered with the ComponentRegistry?)";
        return Fail(typePath, "unknown component type " + Quote(name) + hint);
    }
    // The object owns the component from here on, so a fault below needs no cleanup of its own.
    Component& component = object.AddComponent(componentType->create());
    if (!RegisterId(node, path, component)) return false;
    if (auto it = node.find("enabled"); it != node.end()) {
        if (!it->is_boolean())
            return Fail(Child(path, "enabled"), "expected true or false, got " + Describe(*it));
        component.SetEnabled(it->get<bool>());
    }
    // Queued even when "fields" is absent, since a component left at its defaults still has to
    // pass validation. The two paths are kept for messages about the component and about one of
    // its fields.
    validate_.push_back({&component, path, Child(path, "fields")});
    if (auto it = node.find("fields"); it != node.end())
        if (!ReadFields(component, *it, Child(path, "fields"))) return false;
    return true;
}

// Copies a prefab's template into the scene, maps the template's ids to the copies, then applies
// the overrides. Relies on BuildObject having found the "prefab" key, as the const lookup below
// requires it to exist.
GameObject* SceneLoader::BuildInstance(const json& node, const std::string& path, Transform* parent) {
    // Checked ahead of CheckKeys, which would call these keys unknown without saying where they
    // belong.
    for (const char* key : {"name", "tag", "layer", "active", "transform"}) {
        if (node.contains(key)) {
            Fail(Child(path, key), "an instance of a prefab sets " + Quote(key) + " in its \"overrides\"");
            return nullptr;
        }
    }
    if (!CheckKeys(node, path, {"prefab", "id", "overrides"})) return nullptr;
    const json& prefab = node["prefab"];
    const std::string prefabPath = Child(path, "prefab");
    if (!prefab.is_string()) {
        Fail(prefabPath, "expected the path of a prefab file, got " + Describe(prefab));
        return nullptr;
    }
    const AssetLibrary::ResolvedPath where = library_.Resolve(prefab.get_ref<const std::string&>());
    if (!where.error.empty()) {
        Fail(prefabPath, where.error);
        return nullptr;
    }
    std::string nested;
    const AssetLibrary::Template* source = library_.Acquire(where.key, nested);
    if (!source) {
        // The nested message already names the file at fault; this adds the place that pulled it
        // in.
        if (error_.empty()) error_ = WithContext(nested, "included from " + file_ + ": " + prefabPath);
        return nullptr;
    }

    if (!CountObjects(path, ObjectsIn(*source->root))) return nullptr;
    EnsureBuilding();
    GameObject& copy = scene_->Instantiate(*source->root, parent);
    if (parent == parent_) roots_.push_back(&copy);

    std::string instanceId;
    if (!RegisterId(node, path, copy, &instanceId)) return nullptr;
    std::unordered_map<const Object*, Object*> copies;
    MapCopies(*source->root, copy, copies);
    LocalIds local;
    // The template's ids name its own objects, so each is translated to the copy at the same
    // position. An original that has no copy is skipped.
    for (const auto& [id, original] : source->ids) {
        auto found = copies.find(original.Get());
        if (found == copies.end()) continue;
        local.emplace(id, found->second);
        // An instance "boss" with an inner "gun" becomes reachable in this file as "boss/gun".
        // Without an instance id, overrides can still use "gun" through `local`, but references
        // cannot reach it. References inside overrides are looked up in ids_ as well, so they need
        // the long form.
        if (!instanceId.empty()) ids_.try_emplace(instanceId + "/" + id, found->second, path);
    }
    if (auto it = node.find("overrides"); it != node.end())
        if (!ApplyOverrides(*it, Child(path, "overrides"), copy, local, true)) return nullptr;
    return &copy;
}

// `ids` covers the whole instance, while `object` is the one being changed. The call for the
// instance root has `top` set and may hold "objects"; the calls made for those entries do not, so
// the nesting ends after one level.
bool SceneLoader::ApplyOverrides(const json& node, const std::string& path, GameObject& object,
                                 const LocalIds& ids, bool top) {
    if (!node.is_object()) return Fail(path, "expected an object of overrides, got " + Describe(node));
    if (top ? !CheckKeys(node, path, {"name", "tag", "layer", "active", "transform", "components", "objects"})
            : !CheckKeys(node, path, {"name", "tag", "layer", "active", "transform", "components"}))
        return false;
    if (!ApplyObjectKeys(node, path, object)) return false;

    if (auto it = node.find("components"); it != node.end()) {
        const std::string mapPath = Child(path, "components");
        if (!it->is_object())
            return Fail(mapPath, "expected an object keyed by component type or id, got " + Describe(*it));
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            const std::string& key = entry.key();
            const std::string entryPath = Child(mapPath, key);
            if (key == "Transform")
                return Fail(entryPath, "override the Transform with the \"transform\" key");
            Component* target = nullptr;
            // An id wins over a type name and may find a component anywhere in the instance. An id
            // that belongs to an object casts to null, and the key is then tried as a type, which
            // takes the first match on `object` alone.
            if (auto byId = ids.find(key); byId != ids.end()) target = dynamic_cast<Component*>(byId->second);
            for (std::size_t i = 1; !target && i < object.components().size(); ++i)
                if (object.components()[i]->Type().name == key) target = object.components()[i].get();
            if (!target) {
                std::vector<std::string_view> names;
                for (std::size_t i = 1; i < object.components().size(); ++i)
                    names.push_back(object.components()[i]->Type().name);
                for (const auto& [id, o] : ids)
                    if (dynamic_cast<Component*>(o)) names.push_back(id);
                return Fail(entryPath, "the prefab has no component " + Quote(key) + " here" +
                                           json_diag::Suggestion(key, names));
            }
            // Twice in one instance (by type and by id) would read a component's lists twice while
            // references into the first read still wait to be resolved.
            auto [at, first] = overridden_.try_emplace(target, entryPath);
            if (!first) return Fail(entryPath, "this component is already overridden at " + at->second);
            if (!ReadFields(*target, *entry, entryPath)) return false;
            // An override entry holds the fields directly, with no "fields" level, so both paths
            // are the same. Copied components without an override are not queued.
            validate_.push_back({target, entryPath, entryPath});
        }
    }
    if (auto it = node.find("objects"); it != node.end()) {
        const std::string mapPath = Child(path, "objects");
        if (!it->is_object())
            return Fail(mapPath, "expected an object keyed by object id, got " + Describe(*it));
        for (auto entry = it->begin(); entry != it->end(); ++entry) {
            auto byId = ids.find(entry.key());
            auto* inner = byId == ids.end() ? nullptr : dynamic_cast<GameObject*>(byId->second);
            if (!inner) {
                std::vector<std::string_view> names;
                for (const auto& [id, o] : ids)
                    if (dynamic_cast<GameObject*>(o)) names.push_back(id);
                return Fail(Child(mapPath, entry.key()), "the prefab has no object with id " +
                                                             Quote(entry.key()) +
                                                             json_diag::Suggestion(entry.key(), names));
            }
            if (!ApplyOverrides(*entry, Child(mapPath, entry.key()), *inner, ids, false)) return false;
        }
    }
    return true;
}

// Checks the queued components in the order they were read and stops at the first fault. The namer
// lets messages name the file an asset object comes from, and gives an empty string for an object
// the library does not know.
bool SceneLoader::CheckDeclared() {
    struct LibraryNamer final : FileNamer {
        explicit LibraryNamer(const AssetLibrary& library) : library(library) {}
        std::string NameOf(const Object& object) const override {
            const std::string* key = library.PathOf(object);
            return key ? library.DisplayName(*key) : std::string{};
        }
        const AssetLibrary& library;
    } namer(library_);
    for (const Loaded& c : validate_) {
        const DeclarationFault f = CheckDeclarations(*c.component, namer);
        if (!f) continue;
        // Joined without a separator: "/objects/2/components/0/fields" and "/_speed" give the full
        // path, so the field part has to start with its own slash.
        const std::string where = f.field.empty() ? c.path : c.fields + f.field;
        if (!f.ownFile) return Fail(where, f.fault);
        // The fault lies in another file, whose message is kept, with the referring field added as
        // context.
        if (error_.empty()) error_ = WithContext(f.fault, "referred to from " + file_ + ": " + where);
        return false;
    }
    return true;
}

bool SceneLoader::ResolveReferences() {
    for (const PendingReference& pending : references_) {
        // Relies on the reader having accepted only an object whose first entry has a string
        // value; get_ref throws on another type.
        const auto entry = pending.value->begin();
        const std::string& kind = entry.key();
        const std::string& text = entry->get_ref<const std::string&>();
        Object* target = nullptr;
        if (kind == "ref") {
            auto it = ids_.find(text);
            if (it == ids_.end()) {
                std::vector<std::string_view> names;
                for (const auto& [id, entry] : ids_) names.push_back(id);
                // Sorted so that the suggestion does not depend on the order in which the map
                // yields its ids.
                std::sort(names.begin(), names.end());
                return Fail(pending.path, "dangling reference: nothing in this file has the id " +
                                              Quote(text) + json_diag::Suggestion(text, names));
            }
            target = it->second.first;
        } else {
            const AssetLibrary::ResolvedPath where = library_.Resolve(text);
            if (!where.error.empty()) return Fail(pending.path, where.error);
            std::string nested;
            const AssetLibrary::Template* source = library_.Acquire(where.key, nested);
            if (!source) {
                if (error_.empty())
                    error_ = WithContext(nested, "referred to from " + file_ + ": " + pending.path);
                return false;
            }
            // The field gets the template's own root, not a copy: an "asset" reference creates
            // nothing in the scene.
            target = source->root.Get();
        }
        // The target may be an object while the field wants a component; SetReference then
        // searches the object's components, and the message below tells the two mismatches apart.
        if (!SetReference(pending.slot, *target)) {
            const std::string wanted = json_diag::TypeName(pending.slot.targetType);
            return Fail(pending.path, "reference to the wrong type: " + Quote(text) + " is " +
                                          (dynamic_cast<GameObject*>(target)
                                               ? "an object with no component of type " + wanted
                                               : KindOf(*target) + ", the field wants " + wanted));
        }
    }
    return true;
}

}  // namespace engine
