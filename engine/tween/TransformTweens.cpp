// Tweens of a Transform: linked to it (they die with it) and targeting it (Kill(&transform)).
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

using detail::kNone;

namespace {

// ctx must be the Transform pointer that ForTransform stored, since the cast checks nothing. The
// link set there ties the tween to the transform's life, so that the pointer is not used after it.
Transform& Of(void* ctx) {
    return *static_cast<Transform*>(ctx);
}

// One accessor per placement the shortcuts move: read and write a Transform through ctx.
template <class V, V (Transform::*Read)() const, void (Transform::*Write)(V)>
struct Whole {
    // Getter and setter are template arguments, so each alias below yields plain static functions
    // that fit GetFn and SetFn, with ctx as their only state.
    static void Get(void* ctx, TweenValue& out) { out.Set((Of(ctx).*Read)()); }
    static void Set(void* ctx, const TweenValue& in) { (Of(ctx).*Write)(in.As<V>()); }
};

// Tweens one component as a float, so several axes of one transform can run side by side.
template <Vec3 (Transform::*Read)() const, void (Transform::*Write)(Vec3), int Axis>
struct OneAxis {
    static void Get(void* ctx, TweenValue& out) { out.Set((Of(ctx).*Read)()[Axis]); }
    static void Set(void* ctx, const TweenValue& in) {
        // The whole vector is read again at each write, so the other two axes keep whatever other
        // tweens or game code gave them: with (1, 2, 3) and a new x of 5 the result is (5, 2, 3).
        Vec3 v = (Of(ctx).*Read)();
        v[Axis] = in.As<float>();
        (Of(ctx).*Write)(v);
    }
};

// Lets a rotation be tweened as three angles while the transform itself holds a quaternion.
template <Quat (Transform::*Read)() const, void (Transform::*Write)(Quat)>
struct EulerOf {
    // One rotation has many Euler forms, so the angles read here need not equal those last
    // written, though they describe the same rotation.
    static void Get(void* ctx, TweenValue& out) { out.Set(ToEuler((Of(ctx).*Read)())); }
    static void Set(void* ctx, const TweenValue& in) { (Of(ctx).*Write)(Euler(in.As<Vec3>())); }
};

using Position = Whole<Vec3, &Transform::position, &Transform::SetPosition>;
using LocalPosition = Whole<Vec3, &Transform::localPosition, &Transform::SetLocalPosition>;
using LocalScale = Whole<Vec3, &Transform::localScale, &Transform::SetLocalScale>;
using Rotation = Whole<Quat, &Transform::rotation, &Transform::SetRotation>;
using LocalRotation = Whole<Quat, &Transform::localRotation, &Transform::SetLocalRotation>;
using RotationEuler = EulerOf<&Transform::rotation, &Transform::SetRotation>;
using LocalRotationEuler = EulerOf<&Transform::localRotation, &Transform::SetLocalRotation>;

// Packs a typed end value for ForTransform. The type has to fit the ValueKind passed with it and
// the As<> of the setter: float for Float, Quat for Quat, and Vec3 for Vec3, Euler, Punch and
// Shake.
template <class V>
TweenValue ValueOf(V v) {
    TweenValue out;
    out.Set(v);
    return out;
}

}  // namespace

// Common path of the transform tweens here: the caller picks the kind and an accessor pair, and
// this creates the tween and ties it to the transform.
Tween Tweens::ForTransform(ValueKind kind, Transform& transform, detail::GetFn get, detail::SetFn set,
                           const TweenValue& end, float duration) {
    Tween t = Create(kind, Access{&transform, get, set, kNone}, end, duration);
    // Two separate ties: the target is the address that Kill matches, the link is what ends the
    // tween along with the transform. Dropping the link would leave ctx dangling once the
    // transform is gone.
    t.SetTarget(&transform).SetLink(transform);
    return t;
}

Tween Tweens::Move(Transform& transform, Vec3 end, float duration) {
    return ForTransform(ValueKind::Vec3, transform, &Position::Get, &Position::Set, ValueOf(end), duration);
}
Tween Tweens::MoveX(Transform& transform, float end, float duration) {
    using A = OneAxis<&Transform::position, &Transform::SetPosition, 0>;
    // The value is a single float, so the kind is Float although the transform stores a Vec3;
    // OneAxis bridges the two.
    return ForTransform(ValueKind::Float, transform, &A::Get, &A::Set, ValueOf(end), duration);
}
Tween Tweens::MoveY(Transform& transform, float end, float duration) {
    using A = OneAxis<&Transform::position, &Transform::SetPosition, 1>;
    return ForTransform(ValueKind::Float, transform, &A::Get, &A::Set, ValueOf(end), duration);
}
Tween Tweens::MoveZ(Transform& transform, float end, float duration) {
    using A = OneAxis<&Transform::position, &Transform::SetPosition, 2>;
    return ForTransform(ValueKind::Float, transform, &A::Get, &A::Set, ValueOf(end), duration);
}
Tween Tweens::LocalMove(Transform& transform, Vec3 end, float duration) {
    // Same as Move but through the local accessors, so the end value is read in the transform's
    // local space.
    return ForTransform(ValueKind::Vec3, transform, &LocalPosition::Get, &LocalPosition::Set, ValueOf(end),
                        duration);
}
Tween Tweens::LocalMoveX(Transform& transform, float end, float duration) {
    using A = OneAxis<&Transform::localPosition, &Transform::SetLocalPosition, 0>;
    return ForTransform(ValueKind::Float, transform, &A::Get, &A::Set, ValueOf(end), duration);
}
Tween Tweens::LocalMoveY(Transform& transform, float end, float duration) {
    using A = OneAxis<&Transform::localPosition, &Transform::SetLocalPosition, 1>;
    return ForTransform(ValueKind::Float, transform, &A::Get, &A::Set, ValueOf(end), duration);
}
Tween Tweens::LocalMoveZ(Transform& transform, float end, float duration) {
    using A = OneAxis<&Transform::localPosition, &Transform::SetLocalPosition, 2>;
    return ForTransform(ValueKind::Float, transform, &A::Get, &A::Set, ValueOf(end), duration);
}

Tween Tweens::Rotate(Transform& transform, Vec3 end, float duration, RotateMode mode) {
    // Kind Euler, not Vec3, marks the three numbers as angles, so that the rotate mode can apply
    // to them.
    Tween t = ForTransform(ValueKind::Euler, transform, &RotationEuler::Get, &RotationEuler::Set,
                           ValueOf(end), duration);
    // The mode is no parameter of ForTransform, so it is written into the node afterwards; Live is
    // checked because the handle may not resolve.
    if (detail::TweenNode* n = Live(t.id())) n->rotateMode = mode;
    return t;
}
Tween Tweens::LocalRotate(Transform& transform, Vec3 end, float duration, RotateMode mode) {
    Tween t = ForTransform(ValueKind::Euler, transform, &LocalRotationEuler::Get, &LocalRotationEuler::Set,
                           ValueOf(end), duration);
    if (detail::TweenNode* n = Live(t.id())) n->rotateMode = mode;
    return t;
}
Tween Tweens::RotateQuaternion(Transform& transform, Quat end, float duration) {
    // Works on the quaternion itself with no trip through Euler angles, hence no rotate mode.
    return ForTransform(ValueKind::Quat, transform, &Rotation::Get, &Rotation::Set, ValueOf(end), duration);
}
Tween Tweens::LocalRotateQuaternion(Transform& transform, Quat end, float duration) {
    return ForTransform(ValueKind::Quat, transform, &LocalRotation::Get, &LocalRotation::Set, ValueOf(end),
                        duration);
}

Tween Tweens::Scale(Transform& transform, Vec3 end, float duration) {
    return ForTransform(ValueKind::Vec3, transform, &LocalScale::Get, &LocalScale::Set, ValueOf(end),
                        duration);
}
Tween Tweens::Scale(Transform& transform, float end, float duration) {
    // Becomes an ordinary Vec3 tween, so both overloads act alike from here on.
    return Scale(transform, Vec3{end}, duration);
}

namespace {
// Stores what punch and shake need beyond the common fields. One node field serves both: it holds
// the elasticity for a Punch and the randomness for a Shake, and the node's kind tells which, so
// neither value may be read without checking the kind.
void SetVibration(detail::TweenNode* n, int vibrato, float elasticityOrRandomness, bool fadeOut) {
    // Accepting null lets callers pass the result of Live straight in.
    if (!n) return;
    n->vibrato = static_cast<float>(vibrato);
    n->elasticity = elasticityOrRandomness;
    n->fadeOut = fadeOut;
}
}  // namespace

Tween Tweens::PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    // The punch vector travels in the end value, but kind Punch keeps it from being treated as a
    // place to arrive at.
    Tween t = ForTransform(ValueKind::Punch, transform, &LocalPosition::Get, &LocalPosition::Set,
                           ValueOf(punch), duration);
    // A punch has no fadeOut parameter; it is fixed to true here, while the shakes pass on the
    // caller's choice.
    SetVibration(Live(t.id()), vibrato, elasticity, true);
    return t;
}
Tween Tweens::PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    Tween t = ForTransform(ValueKind::Punch, transform, &LocalScale::Get, &LocalScale::Set, ValueOf(punch),
                           duration);
    SetVibration(Live(t.id()), vibrato, elasticity, true);
    return t;
}
Tween Tweens::PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    // Uses the Euler accessors because a Punch value is a Vec3; the quaternion pair would not
    // match its type.
    Tween t = ForTransform(ValueKind::Punch, transform, &LocalRotationEuler::Get, &LocalRotationEuler::Set,
                           ValueOf(punch), duration);
    SetVibration(Live(t.id()), vibrato, elasticity, true);
    return t;
}
Tween Tweens::ShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    // Local position, as for the punch, so the shake moves with a parent that is itself moving.
    Tween t = ForTransform(ValueKind::Shake, transform, &LocalPosition::Get, &LocalPosition::Set,
                           ValueOf(strength), duration);
    SetVibration(Live(t.id()), vibrato, randomness, fadeOut);
    return t;
}
Tween Tweens::ShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    Tween t = ForTransform(ValueKind::Shake, transform, &LocalScale::Get, &LocalScale::Set, ValueOf(strength),
                           duration);
    SetVibration(Live(t.id()), vibrato, randomness, fadeOut);
    return t;
}
Tween Tweens::ShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    // Strength is applied to Euler angles, for the same type reason as in PunchRotation.
    Tween t = ForTransform(ValueKind::Shake, transform, &LocalRotationEuler::Get, &LocalRotationEuler::Set,
                           ValueOf(strength), duration);
    SetVibration(Live(t.id()), vibrato, randomness, fadeOut);
    return t;
}

}  // namespace engine::tween
