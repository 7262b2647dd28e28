/*
 * Thin inline wrappers that pick a tween manager and hand the call on, keeping no state of their
 * own. A transform call goes through Of to the manager of that transform's scene, while callback
 * tweens, delayed calls, sequences, kills and manual steps go to the active scene's manager. Each
 * wrapper passes its arguments in full, so the defaults written here are the ones that apply to
 * these calls. What comes back, other than from Kill and ManualUpdate, is a light handle that can
 * be chained.
 */
#pragma once
// Free entry points for components, so that game code reads like the animation it starts:
//
//   tween::Scale(transform(), 1.3f, 0.5f).SetLoops(2, LoopType::Yoyo);
//   tween::To([&] { return slider.value(); }, [&](float v) { slider.SetValue(v); }, 1.0f, 0.5f);
//
// Transform shortcuts use the manager of the transform's own scene; the others use the active
// scene's (Scene::Active(), which must exist). Either way the scene owns the tween.
#include <string_view>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

// The tweens of the scene a component lives in.
inline Tweens& Of(const Component& component) {
    // The scene is read from the component at each call, so a tween is made in the scene the
    // component belongs to at that moment.
    return Tweens::Of(component.scene());
}

inline Tween Move(Transform& t, Vec3 end, float duration) {
    return Of(t).Move(t, end, duration);
}
inline Tween MoveX(Transform& t, float end, float duration) {
    return Of(t).MoveX(t, end, duration);
}
inline Tween MoveY(Transform& t, float end, float duration) {
    return Of(t).MoveY(t, end, duration);
}
inline Tween MoveZ(Transform& t, float end, float duration) {
    return Of(t).MoveZ(t, end, duration);
}
inline Tween LocalMove(Transform& t, Vec3 end, float duration) {
    return Of(t).LocalMove(t, end, duration);
}
inline Tween LocalMoveX(Transform& t, float end, float duration) {
    return Of(t).LocalMoveX(t, end, duration);
}
inline Tween LocalMoveY(Transform& t, float end, float duration) {
    return Of(t).LocalMoveY(t, end, duration);
}
inline Tween LocalMoveZ(Transform& t, float end, float duration) {
    return Of(t).LocalMoveZ(t, end, duration);
}
// The end is a set of Euler angles and mode is kept with the tween; RotateQuaternion takes a Quat
// and has no mode.
inline Tween Rotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast) {
    return Of(t).Rotate(t, end, duration, mode);
}
inline Tween LocalRotate(Transform& t, Vec3 end, float duration, RotateMode mode = RotateMode::Fast) {
    return Of(t).LocalRotate(t, end, duration, mode);
}
inline Tween RotateQuaternion(Transform& t, Quat end, float duration) {
    return Of(t).RotateQuaternion(t, end, duration);
}
inline Tween LocalRotateQuaternion(Transform& t, Quat end, float duration) {
    return Of(t).LocalRotateQuaternion(t, end, duration);
}
inline Tween Scale(Transform& t, Vec3 end, float duration) {
    return Of(t).Scale(t, end, duration);
}
// Overload for uniform scaling: a plain number picks this one, a Vec3 the one above.
inline Tween Scale(Transform& t, float end, float duration) {
    return Of(t).Scale(t, end, duration);
}
// The punch sits where other shortcuts take their end value; it acts on the local position, unlike
// Move, which drives the world one.
inline Tween PunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) {
    return Of(t).PunchPosition(t, punch, duration, vibrato, elasticity);
}
inline Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) {
    return Of(t).PunchScale(t, punch, duration, vibrato, elasticity);
}
inline Tween PunchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1) {
    return Of(t).PunchRotation(t, punch, duration, vibrato, elasticity);
}
// Duration comes before strength here, the reverse of the punch calls, so that everything after it
// can be left out.
inline Tween ShakePosition(Transform& t, float duration, Vec3 strength = Vec3{1}, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true) {
    return Of(t).ShakePosition(t, duration, strength, vibrato, randomness, fadeOut);
}
inline Tween ShakeScale(Transform& t, float duration, Vec3 strength = Vec3{1}, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true) {
    return Of(t).ShakeScale(t, duration, strength, vibrato, randomness, fadeOut);
}
// Strength is in Euler angles, which is why its default differs from the 1 used for position and
// scale.
inline Tween ShakeRotation(Transform& t, float duration, Vec3 strength = Vec3{90}, int vibrato = 10,
                           float randomness = 90, bool fadeOut = true) {
    return Of(t).ShakeRotation(t, duration, strength, vibrato, randomness, fadeOut);
}

// ---- the active scene's tweens

template <class Getter, class Setter, class T>
Tween To(Getter getter, Setter setter, T end, float duration) {
    // The callables are taken by value and moved on, so captured references must stay valid as
    // long as the tween can call them. No target or link is set here, unlike with the transform
    // shortcuts.
    return Tweens::OfActiveScene().To(std::move(getter), std::move(setter), end, duration);
}
template <class Getter, class Setter>
Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
    return Tweens::OfActiveScene().ToAlpha(std::move(getter), std::move(setter), endAlpha, duration);
}
template <class Getter, class Setter>
Tween ToText(Getter getter, Setter setter, std::string_view end, float duration, bool richText = true,
             ScrambleMode scramble = ScrambleMode::None, std::string_view scrambleChars = {}) {
    // Both string views are passed on as views, with no copy made at this level.
    return Tweens::OfActiveScene().ToText(std::move(getter), std::move(setter), end, duration, richText,
                                          scramble, scrambleChars);
}
template <class F>
Tween DelayedCall(float delay, F&& fn, bool ignoreTimeScale = false) {
    // Forwarding keeps fn's value category: a temporary can be moved from, a named callable stays
    // usable by the caller.
    return Tweens::OfActiveScene().DelayedCall(delay, std::forward<F>(fn), ignoreTimeScale);
}
inline Sequence NewSequence() {
    return Tweens::OfActiveScene().NewSequence();
}
inline int Kill(const void* target, bool complete = false) {
    // Asks the active scene's manager, whereas a transform's tweens live with the transform's own
    // scene; for a transform elsewhere, go through Of(component).Kill.
    return Tweens::OfActiveScene().Kill(target, complete);
}
// Steps the active scene's tweens set to UpdateType::Manual (developer tools).
inline void ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    Tweens::OfActiveScene().ManualUpdate(deltaTime, unscaledDeltaTime);
}

}  // namespace engine::tween
