/*
 * Reads scene text into a given scene through a registry and library that last only for the call.
 */
#include "LoadUi.h"

#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace engine::testing {

std::string LoadUi(std::string_view text, Scene& scene) {
    ComponentRegistry registry;
    RegisterUiComponents(registry);
    AssetLibrary library("assets", registry);
    // The name passed here is the one that load errors carry.
    return library.LoadText(text, "ui.json", scene).error;
}

}  // namespace engine::testing
