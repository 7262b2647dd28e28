#include "kit/camera/KitCameraComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/camera/CameraAspectRatioScaler.h"
#include "kit/camera/LookAtCameraFollower.h"
#include "kit/camera/OrbitCamera.h"
#include "kit/camera/SimpleCameraFollower.h"
#include "kit/camera/ThirdPersonCameraFollower.h"

void RegisterKitCameraComponents(engine::ComponentRegistry& registry) {
    registry.Add<LookAtCameraFollower>();
    registry.Add<CameraAspectRatioScaler>();
    registry.Add<SimpleCameraFollower>();
    registry.Add<ThirdPersonCameraFollower>();
    registry.Add<OrbitCamera>();
}
