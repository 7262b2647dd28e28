/*
 * Exposes the scatter settings to the field visitor under their scene-file names and has no other
 * behaviour.
 */
#include "kit/camera/ObjectPositionerOnSopline.h"

void ObjectPositionerOnSopline::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_spline", _spline);
    // The only setting given bounds here: 0 to 10000 objects.
    engine::Field(v, "_objectCount", _objectCount, engine::Range{0, 10000});
    engine::Field(v, "_minOffset", _minOffset);
    engine::Field(v, "_maxOffset", _maxOffset);
    engine::Field(v, "_plantingRange", _plantingRange);
    engine::Field(v, "_objects", _objects);
    engine::Field(v, "_wideObjects", _wideObjects);
    engine::Field(v, "_wideProbability", _wideProbability);
    engine::Field(v, "_shouldRotate", _shouldRotate);
    engine::Field(v, "_createAsPrefabLinks", _createAsPrefabLinks);
}
