/*
 * Adds the component types of kit/camera to the registry it is handed, one call per type, and
 * keeps no state of its own.
 */
#include "kit/camera/KitCameraComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/camera/BodyRotationStabilizer.h"
#include "kit/camera/CameraAspectRatioScaler.h"
#include "kit/camera/CustomGravity.h"
#include "kit/camera/FloatingAnimation.h"
#include "kit/camera/IgnoreColliders.h"
#include "kit/camera/LookAtCameraFollower.h"
#include "kit/camera/ObjectPositionerOnSopline.h"
#include "kit/camera/OrbitCamera.h"
#include "kit/camera/PrimitiveRenderer.h"
#include "kit/camera/Rotator.h"
#include "kit/camera/ShakeableTransform.h"
#include "kit/camera/SimpleCameraFollower.h"
#include "kit/camera/Spline.h"
#include "kit/camera/ThirdPersonCameraFollower.h"

// Each type is a template argument, so its header is included above; a new component needs both
// that include and an Add here.
void RegisterKitCameraComponents(engine::ComponentRegistry& registry) {
    registry.Add<LookAtCameraFollower>();
    registry.Add<CameraAspectRatioScaler>();
    registry.Add<SimpleCameraFollower>();
    registry.Add<ThirdPersonCameraFollower>();
    registry.Add<OrbitCamera>();
    registry.Add<ShakeableTransform>();
    registry.Add<FloatingAnimation>();
    registry.Add<Rotator>();
    registry.Add<CustomGravity>();
    registry.Add<BodyRotationStabilizer>();
    registry.Add<IgnoreColliders>();
    registry.Add<Spline>();
    // Its settings have no effect at run time, but it is registered so that files holding the
    // component can still name it.
    registry.Add<ObjectPositionerOnSopline>();
    registry.Add<PrimitiveRenderer>();
}
