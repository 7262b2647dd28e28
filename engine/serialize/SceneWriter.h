#pragma once
// SceneWriter: writes object trees in the file format SceneLoader reads (for tools, and to
// check that loading keeps everything). Prefab instances are written out in full: the file
// says what the objects are, not how they were made. Objects and components that something in
// the written trees refers to get ids; references to prefab templates become {"asset": ...}.
#include <span>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class AssetLibrary;
class GameObject;

struct WriteResult {
    std::string text;   // the file, pretty-printed; empty on error
    std::string error;  // "<object path>: <component type>/<field>: <fault>" for what cannot be written
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

class SceneWriter {
public:
    // `library`, when given, names references to its templates by their files.
    explicit SceneWriter(const AssetLibrary* library = nullptr) : library_(library) {}

    // A scene file holding these trees; a prefab file when given one root.
    WriteResult Write(std::span<GameObject* const> roots) const;
    WriteResult Write(GameObject& root) const {
        GameObject* one[] = {&root};
        return Write(one);
    }

    // JSON text laid out for people: one key per line, short arrays of numbers on one line.
    static std::string Pretty(const nlohmann::ordered_json& value);

private:
    const AssetLibrary* library_;
};

}  // namespace engine
