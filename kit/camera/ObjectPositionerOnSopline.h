#pragma once
// ObjectPositionerOnSopline: the settings of an editor-time tool that scatters objects along a
// spline. It does nothing at run time; Create() is the tool's entry point and is empty here.
//
// In a scene or prefab file:
//   {"type": "ObjectPositionerOnSopline", "fields": {"_spline": {"ref": "..."}}}
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/camera/Spline.h"
#include "kit/utils/FloatRange.h"

class ObjectPositionerOnSopline : public engine::Behaviour {
    JELLY_COMPONENT(ObjectPositionerOnSopline)
public:
    void Reflect(engine::FieldVisitor& v) override;

    void Create() {}

private:
    engine::Ref<Spline> _spline;
    int _objectCount = 0;
    engine::Vec3 _minOffset{0, 0, 0};
    engine::Vec3 _maxOffset{0, 0, 0};
    FloatRange _plantingRange{0, 0};
    std::vector<engine::Ref<engine::Transform>> _objects;
    std::vector<engine::Ref<engine::Transform>> _wideObjects;
    float _wideProbability = 0.05f;
    bool _shouldRotate = true;
    bool _createAsPrefabLinks = true;
};
