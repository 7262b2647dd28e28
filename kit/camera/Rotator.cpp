/*
 * Turns the object a little each frame by an angle scaled with delta time, so the spin rate
 * doesn't depend on frame rate.
 */
#include "kit/camera/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotator::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_rotationAnglePerSecond", _rotationAnglePerSecond);
    engine::Field(v, "speedFactor", speedFactor);
    engine::Field(v, "_axis", _axis);
}

void Rotator::Update() {
    transform().Rotate(_axis, -(_rotationAnglePerSecond * speedFactor * engine::Time::DeltaTime()),
                       engine::Space::Self);
}
