/*
 * Drives two indicators from one flag and writes both on each call, whatever they showed before.
 */
#include "kit/ui/ProgressFirstPlaceChanger.h"

#include "kit/utils/TransformExtension.h"

void ProgressFirstPlaceChanger::SetFirstPlace(bool isFirstPlace) {
    TransformExtension::SetActive(*_firstPlaceIndicator, isFirstPlace);
    TransformExtension::SetActive(*_otherPlaceIndicator, !isFirstPlace);
}
