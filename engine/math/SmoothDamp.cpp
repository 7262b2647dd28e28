/*
 * Eases a value toward a target like a damped spring, without passing it. The caller keeps
 * velocity between calls, since each step reads and updates it. The angle version reduces to the
 * scalar one.
 */
#include "engine/math/SmoothDamp.h"

#include <algorithm>

namespace engine {

namespace {
struct DampFactors {
    float omega;  // 2 / smoothTime
    float decay;  // polynomial fit of exp(-omega * deltaTime)
};

// Raises smoothTime in place, so the caller's later speed limit uses the same floored value as
// omega.
DampFactors Factors(float& smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}
}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    const DampFactors f = Factors(smoothTime, deltaTime);
    const float goal = target;

    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    // Chases a nearer target when the distance is too large: from 0 to 10 with maxSpeed 4 and
    // smoothTime 0.5, change is -2 and target becomes 2.
    target = current - change;

    const float temp = (velocity + f.omega * change) * deltaTime;
    velocity = (velocity - f.omega * temp) * f.decay;
    float output = target + (change + temp) * f.decay;

    // Tests against the real goal, not the shortened target; on overshoot, velocity is cleared so
    // the next step starts from rest.
    if ((goal - current > 0.0f) == (output > goal)) {
        output = goal;
        velocity = 0.0f;
    }
    return output;
}

Vec3 SmoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    const DampFactors f = Factors(smoothTime, deltaTime);
    const Vec3 goal = target;

    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float change2 = glm::dot(change, change);
    // Scales the whole vector, not each axis, so the limit keeps the direction.
    if (change2 > maxChange * maxChange) change *= maxChange / std::sqrt(change2);
    target = current - change;

    const Vec3 temp = (velocity + f.omega * change) * deltaTime;
    velocity = (velocity - f.omega * temp) * f.decay;
    Vec3 output = target + (change + temp) * f.decay;

    // A positive dot product means output lies beyond goal as seen from current.
    if (glm::dot(goal - current, output - goal) > 0.0f) {
        output = goal;
        velocity = Vec3{0.0f};
    }
    return output;
}

float SmoothDampAngle(float current, float target, float& velocity, float smoothTime, float deltaTime,
                      float maxSpeed) {
    // From 350 to 10 the goal becomes 370, so the result can leave 0..360.
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, deltaTime,
                      maxSpeed);
}

}  // namespace engine
