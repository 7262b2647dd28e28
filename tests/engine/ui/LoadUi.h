#pragma once
// Loads scene text with the UI's components registered; the error, or empty.
//
// Kept in a file of its own: the serializer's AssetLibrary and the renderer's share a name,
// so no file may include both.
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace engine::testing {
std::string LoadUi(std::string_view text, Scene& scene);
}
