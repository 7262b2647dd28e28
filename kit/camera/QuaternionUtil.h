#pragma once
// QuaternionUtil: rotation calculus and smoothing on unit quaternions.
//
// Angular velocities are in radians per second in world axes; Euler angles in degrees. The
// smoothing functions read the frame's delta time themselves, pass no speed cap, and update a
// velocity (or derivative) that the caller keeps between frames. With a zero delta time they
// return the current rotation and leave that velocity untouched.
//
//   rotation = QuaternionUtil::SmoothDamp(rotation, target, _deriv, 0.2f);  // _deriv kept
#include "engine/math/Types.h"

class QuaternionUtil {
public:
    // Time derivative of Current turning at AngVel: ½ · (AngVel, 0) · Current.
    static engine::Quat AngVelToDeriv(engine::Quat Current, engine::Vec3 AngVel);
    // Inverse of AngVelToDeriv for a unit Current: twice the vector part of Deriv · Current⁻¹.
    static engine::Vec3 DerivToAngVel(engine::Quat Current, engine::Quat Deriv);
    // One explicit Euler step of DeltaTime seconds, renormalised; (0, 0, 0, 0) if it collapses.
    static engine::Quat IntegrateRotation(engine::Quat Rotation, engine::Vec3 AngularVelocity,
                                          float DeltaTime);

    // Smooths each of the four components toward target (taken on rot's hemisphere), renormalises,
    // and leaves in deriv the change per second actually made.
    static engine::Quat SmoothDamp(engine::Quat rot, engine::Quat target, engine::Quat& deriv, float time);
    // Smooths the Euler angles the short way round; currentVelocity in degrees per second per axis.
    static engine::Quat SmoothDampQuaternion(engine::Quat current, engine::Quat target,
                                             engine::Vec3& currentVelocity, float smoothTime);
    // The same on Euler angles given directly; the result is not wrapped into 0..360.
    static engine::Vec3 SmoothDampEuler(engine::Vec3 current, engine::Vec3 target,
                                        engine::Vec3& currentVelocity, float smoothTime);

    // The rotation carrying `from` onto `to` the short way: its angle is 0 to 180 degrees.
    static engine::Quat ShortestRotation(engine::Quat to, engine::Quat from);
    // Every component times scalar, not renormalised.
    static engine::Quat Multiply(engine::Quat input, float scalar);
};
