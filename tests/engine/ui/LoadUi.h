#pragma once
// Loads scene text with the UI's components registered; the error, or empty.
#include <string>
#include <string_view>

namespace engine {
class Scene;
}

namespace engine::testing {
std::string LoadUi(std::string_view text, Scene& scene);
}
