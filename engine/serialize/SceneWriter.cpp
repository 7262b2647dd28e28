/*
 * Turns live object trees into scene JSON in two passes. The first flattens the trees, reflects
 * their components to gather whatever they refer to, and gives an id to each target found inside
 * the trees. The second builds the JSON, and the field writer resolves each reference through a
 * lambda that tries the id table first and the asset library second. The id table must be complete
 * before the second pass, because a field may refer to an object that comes later in the file. The
 * first field that cannot be written ends the work with an error and no text.
 */
#include "engine/serialize/SceneWriter.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/JsonFieldWriter.h"

namespace engine {

using nlohmann::ordered_json;

namespace {

// Lists a parent before its children, in the order writeObject visits them, so numbered ids rise
// in file order.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children()) Collect(child->gameObject(), out);
}

// Targets outside the written trees are gathered too, but they never get an id, because ids are
// handed out only while walking the collected objects.
class TargetCollector final : public ReferenceVisitor {
public:
    explicit TargetCollector(std::unordered_set<const Object*>& targets) : targets_(targets) {}
    void Reference(std::string_view, RefSlot slot) override {
        if (const Object* o = slot.get(slot.ref)) targets_.insert(o);
    }

private:
    std::unordered_set<const Object*>& targets_;
};

// Ids readable in the file: the object's name, or "<name>.<Type>" for a component, made unique.
std::string Slug(std::string_view text) {
    std::string out;
    // A slash would read back as a path into a prefab instance, so "a/b" becomes "a_b". The cast
    // keeps UTF-8 bytes above 0x7F from comparing as negative where char is signed, which would
    // turn them into underscores.
    for (char c : text) out += (c == '/' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
    return out.empty() ? std::string("object") : out;
}

// Climbs to the topmost ancestor in the scene, which may lie above the root being written.
std::string ObjectPath(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return parent ? ObjectPath(parent->gameObject()) + "/" + object.name() : object.name();
}

bool IsScalarArray(const ordered_json& v) {
    // The limit of 8 keeps vectors, rotations and colours on one line while longer lists get a
    // line for each element. An empty array passes as well.
    if (!v.is_array() || v.size() > 8) return false;
    for (const auto& e : v)
        if (e.is_structured()) return false;
    return true;
}

// The caller has already placed the cursor, so the opening bracket gets no padding. Members are
// padded to indent + 2 and the closing bracket returns to indent.
void PrettyInto(const ordered_json& v, int indent, std::string& out) {
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool oneScalar = v.is_object() && v.size() == 1 && !v.begin()->is_structured();
    if (oneScalar) {
        // Wrapping the key in a JSON value makes dump() add the quotes and escapes.
        out +=
            "{" + ordered_json(v.begin().key()).dump() + ": " + v.begin()->dump() + "}";  // {"ref": "board"}
    } else if (v.is_object() && !v.empty()) {
        out += "{\n";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",\n";
            first = false;
            out += pad + ordered_json(it.key()).dump() + ": ";
            PrettyInto(*it, indent + 2, out);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "}";
    } else if (v.is_array() && !v.empty() && !IsScalarArray(v)) {
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",\n";
            out += pad;
            PrettyInto(v[i], indent + 2, out);
        }
        out += "\n" + std::string(static_cast<std::size_t>(indent), ' ') + "]";
    } else if (v.is_array()) {
        out += "[";
        for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + v[i].dump();
        out += "]";
    } else {
        // Plain scalars end here, and so does an empty object, which prints as {}.
        out += v.dump();
    }
}

}  // namespace

std::string SceneWriter::Pretty(const ordered_json& value) {
    std::string out;
    PrettyInto(value, 0, out);
    out += "\n";
    return out;
}

WriteResult SceneWriter::Write(std::span<GameObject* const> roots) const {
    WriteResult result;
    std::vector<GameObject*> objects;
    for (GameObject* root : roots) Collect(*root, objects);

    // Everything the trees refer to, then ids for the targets inside them.
    std::unordered_set<const Object*> targets;
    TargetCollector collector(targets);
    for (GameObject* o : objects)
        for (const auto& c : o->components()) c->Reflect(collector);
    // A Transform has no entry of its own in the file: it is named by its object, which reads
    // back as the transform for a Transform field (the first component of every object).
    auto named = [](const Object* target) -> const Object* {
        if (auto* t = dynamic_cast<const Transform*>(target)) return &t->gameObject();
        return target;
    };
    // Walks a copy, because inserting into an unordered_set while iterating over it can rehash it
    // and invalidate the iterators. Afterwards an object is a target even when only its Transform
    // was referred to.
    for (const Object* t : std::vector<const Object*>(targets.begin(), targets.end()))
        targets.insert(named(t));
    std::unordered_map<const Object*, std::string> ids;
    std::unordered_set<std::string> used;
    // Objects and components share one set of used ids, since references look both up in the same
    // table. Three objects named "Jelly" become "Jelly", "Jelly-2" and "Jelly-3".
    auto give = [&](const Object& target, const std::string& base) {
        std::string id = Slug(base);
        for (int n = 2; !used.insert(id).second; ++n) id = Slug(base) + "-" + std::to_string(n);
        ids.emplace(&target, id);
    };
    for (GameObject* o : objects) {
        if (targets.count(o)) give(*o, o->name());
        // Starts at 1 because component 0 is the Transform, whose references were moved to its
        // object above.
        for (std::size_t i = 1; i < o->components().size(); ++i) {
            const Component& c = *o->components()[i];
            if (targets.count(&c)) give(c, o->name() + "." + std::string(c.Type().name));
        }
    }

    JsonFieldWriter fields([&](const Object& target) -> std::optional<ordered_json> {
        // Goes through named() so that a reference to a Transform finds the id stored for its
        // object.
        if (auto it = ids.find(named(&target)); it != ids.end()) return ordered_json{{"ref", it->second}};
        if (library_)
            if (const std::string* path = library_->PathOf(target)) return ordered_json{{"asset", *path}};
        return std::nullopt;
    });

    // Takes itself as a parameter because a lambda with a deduced type cannot call itself by name.
    // When it returns false, result.error is already set and each caller must pass the failure up.
    auto writeObject = [&](auto& self, GameObject& o, ordered_json& out) -> bool {
        out = ordered_json::object();
        if (auto it = ids.find(&o); it != ids.end()) out["id"] = it->second;
        out["name"] = o.name();
        // Tag, layer and active are left out when they equal the defaults the loader fills in.
        if (o.tag() != "Untagged") out["tag"] = o.tag();
        if (o.layer() != 0) out["layer"] = o.layer();
        if (!o.activeSelf()) out["active"] = false;
        if (!fields.Write(o.transform(), out["transform"])) {
            result.error = ObjectPath(o) + ": transform" + fields.error();
            return false;
        }
        ordered_json components = ordered_json::array();
        for (std::size_t i = 1; i < o.components().size(); ++i) {
            Component& c = *o.components()[i];
            ordered_json entry{{"type", std::string(c.Type().name)}};
            if (auto it = ids.find(&c); it != ids.end()) entry["id"] = it->second;
            if (!c.enabled()) entry["enabled"] = false;
            ordered_json values;
            if (!fields.Write(c, values)) {
                result.error = ObjectPath(o) + ": " + std::string(c.Type().name) + fields.error();
                return false;
            }
            if (!values.empty()) entry["fields"] = std::move(values);
            components.push_back(std::move(entry));
        }
        if (!components.empty()) out["components"] = std::move(components);
        ordered_json children = ordered_json::array();
        for (Transform* child : o.transform().children()) {
            // Adds a placeholder and fills it in place, which avoids copying the finished subtree.
            // The reference from back() stays valid because the recursion appends only to its own
            // arrays.
            children.push_back(nullptr);
            if (!self(self, child->gameObject(), children.back())) return false;
        }
        if (!children.empty()) out["children"] = std::move(children);
        return true;
    };

    ordered_json file{{"objects", ordered_json::array()}};
    for (GameObject* root : roots) {
        file["objects"].push_back(nullptr);
        if (!writeObject(writeObject, *root, file["objects"].back())) return result;
    }
    result.text = Pretty(file);
    return result;
}

}  // namespace engine
