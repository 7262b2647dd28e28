#include "kit/input/KitInputComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/input/MouseInputController.h"

void RegisterKitInputComponents(engine::ComponentRegistry& registry) {
    registry.Add<MouseInputController>();
}
