#pragma once
// ShakeableTransform: trauma-based shake of its object's local position and rotation with Perlin
// noise. Shake = trauma ^ traumaExponent; at full shake the object moves up to
// maximumTranslationShake (world units) and turns up to maximumAngularShake (degrees) per axis.
// Trauma (0..1) rises only through the entry points and falls by recoverySpeed per second.
//
// It overwrites the local pose every frame, so put it on a child whose rest pose is the origin
// with no rotation (a camera under its rig): at zero trauma it sits exactly there.
//
// In a scene or prefab file:
//   {"type": "ShakeableTransform"}
#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"

class ShakeableTransform : public engine::Behaviour {
    JELLY_COMPONENT(ShakeableTransform)
public:
    void Reflect(engine::FieldVisitor& v) override;

    void AddSmallTrauma() { InduceStress(_smallTrauma); }
    void AddMiddleTrauma() { InduceStress(_middleTrauma); }
    void AddBigTrauma() { InduceStress(_bigTrauma); }
    // Adds stress to the trauma, the sum kept within 0..1 (negative stress calms it).
    void InduceStress(float stress);

    float Trauma() const { return trauma; }

protected:
    void Awake() override;
    void Update() override;

private:
    float frequency = 25;  // noise coordinates advance this much per second of game time
    engine::Vec3 maximumTranslationShake{0.5f, 0.5f, 0.5f};
    engine::Vec3 maximumAngularShake{2, 2, 2};
    float recoverySpeed = 1.5f;  // trauma lost per second
    float traumaExponent = 2;
    float _smallTrauma = 0.3f;
    float _middleTrauma = 0.6f;
    float _bigTrauma = 1;
    float seed = 0;  // drawn on creation, so that two shakers differ
    float trauma = 0;
};
