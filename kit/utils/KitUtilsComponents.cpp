#include "kit/utils/KitUtilsComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/utils/BoundryDrower.h"
#include "kit/utils/OrientedBoundingBoxBehavior.h"
#include "kit/utils/RaySphereIntersection.h"

void RegisterKitUtilsComponents(engine::ComponentRegistry& registry) {
    registry.Add<OrientedBoundingBoxBehavior>();
    registry.Add<RaySphereIntersection>();
    registry.Add<BoundryDrower>();
}
