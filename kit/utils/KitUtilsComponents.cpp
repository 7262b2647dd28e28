/*
 * One explicit call adds the component types to the given registry and then the editor markers to
 * the process-wide list. A repeated call replaces the marker entry there instead of adding a
 * second one.
 */
#include "kit/utils/KitUtilsComponents.h"

#include "engine/serialize/ComponentRegistry.h"
#include "kit/utils/BoundryDrower.h"
#include "kit/utils/DrawPath.h"
#include "kit/utils/OrientedBoundingBoxBehavior.h"
#include "kit/utils/RaySphereIntersection.h"
#include "kit/utils/ScreenCapturer.h"
#include "kit/utils/TweenManualUpdater.h"

void RegisterKitUtilsComponents(engine::ComponentRegistry& registry) {
    registry.Add<OrientedBoundingBoxBehavior>();
    registry.Add<RaySphereIntersection>();
    registry.Add<BoundryDrower>();
    registry.Add<ScreenCapturer>();
    registry.Add<TweenManualUpdater>();
    registry.Add<DrawPath>();

    BoundryDrower::RegisterEditorMarkers();
}
