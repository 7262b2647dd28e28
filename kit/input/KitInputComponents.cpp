#include "kit/input/KitInputComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/input/JoystickControl.h"
#include "kit/input/JoystickMovement.h"
#include "kit/input/MouseInputController.h"

void RegisterKitInputComponents(engine::ComponentRegistry& registry) {
    registry.Add<MouseInputController>();
    registry.Add<JoystickControl>();
    registry.Add<JoystickMovement>();
}
