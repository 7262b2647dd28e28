/*
 * Loads scenes and prefabs from JSON under one assets folder. Paths first become normalised keys,
 * which the cache, the cycle check and error messages share. A prefab is built once in a private
 * dormant scene and kept as a template that Instantiate copies, while Load and LoadText build
 * straight into the caller's scene. SceneLoader receives this library, and loading_ lists the
 * files being built at that moment, so a nested request for one of them is recognised.
 */
#include "engine/serialize/AssetLibrary.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/JsonDiagnostics.h"
#include "engine/serialize/JsonDocument.h"

namespace engine {

namespace fs = std::filesystem;

AssetLibrary::AssetLibrary(fs::path assetsRoot, const ComponentRegistry& registry)
    : root_(std::move(assetsRoot)), registry_(registry) {
    // A new scene makes itself the active one; the templates must never be what the game finds.
    Scene* active = Scene::Active();
    templates_ = std::make_unique<Scene>();
    templates_->SetDormant(true);
    if (active) active->MakeActive();
}

AssetLibrary::~AssetLibrary() = default;

// Works on the text of the path alone and fills either key or error. Different spellings reach the
// same key: "ui/./a/../b.json" becomes "ui/b.json".
AssetLibrary::ResolvedPath AssetLibrary::Resolve(std::string_view path) const {
    ResolvedPath out;
    const std::string quoted = json_diag::Quote(path);
    if (path.empty()) {
        out.error = "an empty path names no file";
        return out;
    }
    // An embedded NUL would make the system open a different, shorter path than the one checked.
    if (path.find('\0') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        out.error = quoted + " is not a usable path (use '/' between folders)";
        return out;
    }
    const fs::path given{std::string(path)};
    // On Windows "C:x" and "/x" are not absolute, yet joining either to root_ could replace part
    // of it, so root names and root directories are tested as well.
    if (given.is_absolute() || given.has_root_name() || given.has_root_directory()) {
        out.error = quoted + " must be relative to the assets folder";
        return out;
    }
    const fs::path normal = given.lexically_normal();
    // Normalising leaves ".." only at the front, so checking the first element is enough:
    // "ui/../../x" becomes "../x" and is refused. "ui/" fails because its filename is empty.
    if (normal.empty() || normal == "." || *normal.begin() == ".." || !normal.has_filename()) {
        out.error = quoted + " does not name a file inside the assets folder";
        return out;
    }
    out.key = normal.generic_string();
    return out;
}

std::string AssetLibrary::DisplayName(const std::string& key) const {
    return (root_ / key).generic_string();
}

LoadResult AssetLibrary::LoadFile(const std::string& key, Scene& scene, Transform* parent, bool prefab,
                                  IdTable* ids) {
    const std::string name = DisplayName(key);
    LoadResult result;
    FileText file = ReadTextFile(root_ / key);
    if (!file.error.empty()) {
        result.error = name + ": " + file.error;
        return result;
    }
    JsonDocument doc = ParseJsonDocument(file.text);
    if (!doc.error.empty()) {
        result.error = name + ": " + doc.error;
        return result;
    }
    // The key stays on the stack exactly as long as its contents are being built; Acquire reads
    // the stack to find cycles and measure depth.
    loading_.push_back(key);
    result = SceneLoader(*this, name).Build(doc.value, scene, parent, prefab, ids);
    loading_.pop_back();
    return result;
}

// Returns the cached template or builds it, with null and a filled error on failure. The pointer
// leads into loaded_, so it holds only while that entry exists.
const AssetLibrary::Template* AssetLibrary::Acquire(const std::string& key, std::string& error) {
    if (auto it = loaded_.find(key); it != loaded_.end()) {
        if (it->second.root) return &it->second;
        loaded_.erase(it);  // someone destroyed the template; build it again
    }
    // The chain starts at the first use of the repeated file: with s, a and b loading, a request
    // for a reports "a -> b -> a".
    if (auto at = std::find(loading_.begin(), loading_.end(), key); at != loading_.end()) {
        std::string chain;
        for (; at != loading_.end(); ++at) chain += *at + " -> ";
        error = DisplayName(key) + ": cycle of prefabs: " + chain + key;
        return nullptr;
    }
    if (static_cast<int>(loading_.size()) >= kMaxPrefabDepth) {
        error = DisplayName(key) + ": prefabs nested more than " + std::to_string(kMaxPrefabDepth) + " deep";
        return nullptr;
    }
    IdTable ids;
    LoadResult result = LoadFile(key, *templates_, nullptr, /*prefab=*/true, &ids);
    if (!result) {
        error = result.error;
        return nullptr;
    }
    // The entry is made only after a successful build, so a prefab that failed is tried again on
    // the next request.
    Template& t = loaded_[key];
    t.root = result.root();
    t.ids = std::move(ids);
    return &t;
}

// The root returned is the shared template itself, not a copy; changing it changes what later
// instances are copied from.
LoadResult AssetLibrary::Prefab(std::string_view path) {
    LoadResult result;
    const ResolvedPath where = Resolve(path);
    if (!where.error.empty()) {
        result.error = where.error;
        return result;
    }
    if (const Template* t = Acquire(where.key, result.error)) result.roots.push_back(t->root.Get());
    result.error = json_diag::OneLine(std::move(result.error));
    return result;
}

Object* AssetLibrary::AcquireTemplate(std::string_view path, std::string& error) {
    LoadResult result = Prefab(path);
    if (!result) {
        error = std::move(result.error);
        return nullptr;
    }
    return result.root();
}

// A path that Resolve refuses comes back as it was given.
std::string AssetLibrary::DisplayPath(std::string_view path) const {
    const ResolvedPath where = Resolve(path);
    return where.error.empty() ? DisplayName(where.key) : std::string(path);
}

LoadResult AssetLibrary::Instantiate(std::string_view path, Scene& scene, Transform* parent) {
    LoadResult result = Prefab(path);
    // The copy takes the template's place in the result, so the caller receives the object in its
    // own scene.
    if (result) result.roots = {&scene.Instantiate(*result.root(), parent)};
    return result;
}

LoadResult AssetLibrary::Load(std::string_view path, Scene& scene, Transform* parent) {
    const ResolvedPath where = Resolve(path);
    if (!where.error.empty()) {
        LoadResult result;
        result.error = where.error;
        return result;
    }
    // Nothing is cached here: each call reads and parses the file again.
    LoadResult result = LoadFile(where.key, scene, parent, /*prefab=*/false, nullptr);
    result.error = json_diag::OneLine(std::move(result.error));
    return result;
}

LoadResult AssetLibrary::LoadText(std::string_view text, std::string_view name, Scene& scene,
                                  Transform* parent) {
    LoadResult result;
    const std::string shown = json_diag::OneLine(std::string(name));
    // Checked before parsing, so oversized text costs no parse. The shift by 20 in the message
    // divides by 1,048,576 to give whole MiB.
    if (text.size() > kMaxFileBytes) {
        result.error = shown + ": file too large (" + std::to_string(text.size()) + " bytes; the limit is " +
                       std::to_string(kMaxFileBytes >> 20) + " MiB)";
        return result;
    }
    JsonDocument doc = ParseJsonDocument(text);
    if (!doc.error.empty()) {
        result.error = json_diag::OneLine(shown + ": " + doc.error);
        return result;
    }
    // The name serves messages only and is not put on loading_, so the text itself takes no part
    // in cycle or depth checks.
    result = SceneLoader(*this, shown).Build(doc.value, scene, parent, /*prefab=*/false, nullptr);
    result.error = json_diag::OneLine(std::move(result.error));
    return result;
}

// Finds the key of the template whose root is this object, or the owner of this component. The
// match is by identity, so children of a template and instantiated copies give null. The pointer
// refers to the key inside loaded_ and ends with its entry.
const std::string* AssetLibrary::PathOf(const Object& object) const {
    const GameObject* owner = dynamic_cast<const GameObject*>(&object);
    if (!owner) {
        const auto* c = dynamic_cast<const Component*>(&object);
        if (!c) return nullptr;
        owner = &c->gameObject();
        // Only the first component of its type is what {"asset": ...} reads back as.
        for (const auto& other : owner->components()) {
            if (&other->Type() == &c->Type()) {
                if (other.get() != c) return nullptr;
                break;
            }
        }
    }
    for (const auto& [key, t] : loaded_)
        if (t.root.Get() == owner) return &key;
    return nullptr;
}

// Roots go first, while the entries can still lead to them; one that is already destroyed is
// skipped. Template pointers handed out earlier are invalid afterwards.
void AssetLibrary::Clear() {
    for (auto& [key, t] : loaded_)
        if (GameObject* root = t.root.Get()) templates_->DestroyImmediate(*root);
    loaded_.clear();
}

}  // namespace engine
