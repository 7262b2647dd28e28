/*
 * Lists the concrete component types of this folder in one place and hands them to the registry
 * passed in, which keeps no state here.
 */
#include "kit/input/KitInputComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/input/CameraMove.h"
#include "kit/input/ControlsGallery.h"
#include "kit/input/HumanoidAnimationController.h"
#include "kit/input/JoystickControl.h"
#include "kit/input/JoystickMovement.h"
#include "kit/input/MouseInputController.h"
#include "kit/input/SlideControl.h"
#include "kit/input/SlideMovement.h"
#include "kit/input/SnakeMovement.h"
#include "kit/input/ThirdPersonControl.h"
#include "kit/input/ThirdPersonMovement.h"
#include "kit/input/VideoHandController.h"

// Needs to run before loading a scene or prefab that names one of these types. A new component
// needs both its include and an Add line here. AbstractInputController is left out because it is
// only a base without JELLY_COMPONENT; MouseInputController stands in for it.
void RegisterKitInputComponents(engine::ComponentRegistry& registry) {
    registry.Add<MouseInputController>();
    registry.Add<JoystickControl>();
    registry.Add<JoystickMovement>();
    registry.Add<ThirdPersonControl>();
    registry.Add<ThirdPersonMovement>();
    registry.Add<HumanoidAnimationController>();
    registry.Add<SlideControl>();
    registry.Add<SlideMovement>();
    registry.Add<SnakeMovement>();
    registry.Add<VideoHandController>();
    registry.Add<CameraMove>();
    registry.Add<ControlsGallery>();
}
