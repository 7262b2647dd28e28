/*
 * Each frame turns the stored trauma into a strength, scales smooth noise by it for the local
 * pose, then lets the trauma decay. InduceStress changes only the trauma, so its effect shows at
 * the next Update. Awake draws the seed that selects this object's part of the noise.
 */
#include "kit/camera/ShakeableTransform.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"

namespace {

// Signed noise centred on 0.
float Noise(float a, float b) {
    return 2.0f * engine::PerlinNoise(a, b) - 1.0f;
}

}  // namespace

void ShakeableTransform::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "frequency", frequency);
    engine::Field(v, "maximumTranslationShake", maximumTranslationShake);
    engine::Field(v, "maximumAngularShake", maximumAngularShake);
    engine::Field(v, "recoverySpeed", recoverySpeed);
    engine::Field(v, "traumaExponent", traumaExponent);
    engine::Field(v, "_smallTrauma", _smallTrauma);
    engine::Field(v, "_middleTrauma", _middleTrauma);
    engine::Field(v, "_bigTrauma", _bigTrauma);
    engine::Field(v, "seed", seed);
    engine::Field(v, "trauma", trauma);
}

void ShakeableTransform::Awake() {
    seed = engine::Random::Default().Value();
}

void ShakeableTransform::InduceStress(float stress) {
    // Two hits of 0.6 stop at 1, not 1.2, so at the default recovery speed the shake ends after
    // about 0.67 s.
    trauma = engine::Clamp01(trauma + stress);
}

void ShakeableTransform::Update() {
    const float t = engine::Time::TimeSinceStart();
    const float f = frequency;
    // With exponent 2, trauma 0.3 gives strength 0.09 and 0.6 gives 0.36, so the shake fades
    // faster than the trauma.
    const float s = std::pow(trauma, traumaExponent);
    const engine::Vec3& m = maximumTranslationShake;
    // Each axis reads noise at its own seed offset, 0 to 5 over both calls, so the axes don't move
    // in step.
    transform().SetLocalPosition(s * engine::Vec3{m.x * Noise(seed, (t + 10) * f),
                                                  m.y * Noise(seed + 1, (t + 20) * f),
                                                  m.z * Noise(seed + 2, (t + 30) * f)});
    const engine::Vec3& a = maximumAngularShake;
    transform().SetLocalRotation(engine::Euler(s * a.x * Noise(seed + 3, t * f),
                                               s * a.y * Noise(seed + 4, t * f),
                                               s * a.z * Noise(seed + 5, t * f)));
    // The decay comes after the shake, so a frame shakes with the trauma it started with.
    trauma = engine::Clamp01(trauma - recoverySpeed * engine::Time::DeltaTime());
}
