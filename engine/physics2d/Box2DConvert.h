#pragma once
// Everything that crosses between the engine's types and Box2D's, and between a Transform and the
// 2D plane, in one place.
//
// 2D lives in the world's XY plane as seen by a camera looking down +Z: x right, y up. A 2D angle
// is the turn about +Z in degrees, counter-clockwise positive, i.e. from +X toward +Y. Box2D works
// in radians; the engine's 2D API in degrees.
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_math.h>

#include "engine/core/Transform.h"
#include "engine/math/Types.h"

namespace engine::physics2d {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 ToVec2(b2Vec2 v) {
    return {v.x, v.y};
}

inline float ToRadians(float degrees) {
    return degrees * kDeg2Rad;
}
inline float ToDegrees(float radians) {
    return radians * kRad2Deg;
}

// The 2D angle (degrees, -180..180) of a 3D rotation: where it turns +X to, seen down +Z.
inline float PlaneAngle(Quat q) {
    const Vec3 r = q * kRight;
    return ToDegrees(std::atan2(r.y, r.x));
}

// The rotation that turns by `degrees` about +Z.
inline Quat PlaneRotation(float degrees) {
    return glm::angleAxis(ToRadians(degrees), Vec3{0.0f, 0.0f, 1.0f});
}

// `angle` moved by whole turns to lie within half a turn of `near` (Box2D angles keep counting
// past a full turn; a Transform's read back only -180..180).
inline float UnwrapNear(float angle, float near) {
    float d = std::remainder(angle - near, 360.0f);
    return near + d;
}

// Placement of an object in the plane: world position and turn.
struct PlanePose {
    Vec2 position{0.0f, 0.0f};
    float angle = 0.0f;  // degrees

    b2Transform ToB2() const { return b2Transform(physics2d::ToB2(position), b2Rot(ToRadians(angle))); }
};

inline PlanePose PoseOf(const Transform& t) {
    const Vec3 p = t.position();
    return {Vec2{p.x, p.y}, PlaneAngle(t.rotation())};
}

// A body put somewhere by code: whatever touched it must notice, sleeping or not.
inline void WakeTouching(b2Body& body) {
    body.SetAwake(true);
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

}  // namespace engine::physics2d
