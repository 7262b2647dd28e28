#pragma once
// What loading a scene, level or prefab file gives back. Loaders never throw: a file that cannot
// be used leaves nothing behind in the scene and says why in one line.
#include <string>
#include <vector>

namespace engine {

class GameObject;

struct LoadResult {
    // The top-level objects built, in file order (for a prefab: its one root). Empty on error.
    std::vector<GameObject*> roots;
    // Empty on success, else "<file>: <place>: <fault>" where the place is a JSON path such as
    // /objects/2/components/0/fields/_speed, or "line L, column C" for text that is not JSON.
    std::string error;

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    GameObject* root() const { return roots.empty() ? nullptr : roots.front(); }
};

}  // namespace engine
