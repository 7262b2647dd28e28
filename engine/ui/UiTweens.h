/*
 * Builds each tween from a getter and a setter that work on the live element, then passes it
 * through Own, which ties it to that element and hands it back for further chaining. The lambdas
 * hold the element by reference, so they rely on that link to end the tween before the element is
 * gone. Values go through the elements' public setters, so a tweened step has the same effects as
 * a direct call.
 */
#pragma once
// Tween shortcuts for UI elements, in the same voice as the transform ones:
//
//   tween::AnchorPos(skipButton, shownPosition, 0.5f).SetEase(Ease::Linear);
//   tween::Value(progressSlider, 0.8f, 0.5f);
//
// Each tween targets its element (Tweens::Kill(&element) stops it) and is linked to it, so it
// dies quietly with the element. They run on the element's own scene's tweens.
#include "engine/tween/Shortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::tween {

namespace detail {
template <class C>
Tween Own(Tween t, C& element) {
    t.SetTarget(&element).SetLink(element);
    return t;
}
}  // namespace detail

inline Tween AnchorPos(RectTransform& r, Vec2 end, float duration) {
    return detail::Own(Of(r).To([&r] { return r.anchoredPosition(); },
                                [&r](Vec2 v) { r.SetAnchoredPosition(v); }, end, duration),
                       r);
}
inline Tween AnchorPosX(RectTransform& r, float end, float duration) {
    return detail::Own(Of(r).To([&r] { return r.anchoredPosition().x; },
                                [&r](float x) {
                                    // The current y is read back on every step, so an AnchorPosY
                                    // tween can run on the same element at once.
                                    r.SetAnchoredPosition({x, r.anchoredPosition().y});
                                },
                                end, duration),
                       r);
}
inline Tween AnchorPosY(RectTransform& r, float end, float duration) {
    return detail::Own(Of(r).To([&r] { return r.anchoredPosition().y; },
                                [&r](float y) {
                                    r.SetAnchoredPosition({r.anchoredPosition().x, y});
                                },
                                end, duration),
                       r);
}
// The end is a sizeDelta, not a size: with anchors spanning 400 units, an end of 50 gives a rect
// 450 wide.
inline Tween SizeDelta(RectTransform& r, Vec2 end, float duration) {
    return detail::Own(
        Of(r).To([&r] { return r.sizeDelta(); }, [&r](Vec2 v) { r.SetSizeDelta(v); }, end, duration), r);
}
// Steps go through SetValue, so onValueChanged fires whenever the clamped value changes; with
// whole numbers, that is only when a step rounds to a new number.
inline Tween Value(Slider& s, float end, float duration) {
    return detail::Own(Of(s).To([&s] { return s.value(); }, [&s](float v) { s.SetValue(v); }, end, duration),
                       s);
}
// The type is written engine::Color because this function's name hides it inside the namespace.
inline Tween Color(Graphic& g, engine::Color end, float duration) {
    return detail::Own(
        Of(g).To([&g] { return g.color(); }, [&g](engine::Color c) { g.SetColor(c); }, end, duration), g);
}
inline Tween Fade(Graphic& g, float endAlpha, float duration) {
    return detail::Own(Of(g).ToAlpha([&g] { return g.color(); }, [&g](engine::Color c) { g.SetColor(c); },
                                     endAlpha, duration),
                       g);
}
inline Tween FillAmount(Image& i, float end, float duration) {
    return detail::Own(
        Of(i).To([&i] { return i.fillAmount(); }, [&i](float v) { i.SetFillAmount(v); }, end, duration), i);
}
inline Tween Fade(CanvasGroup& g, float endAlpha, float duration) {
    return detail::Own(
        Of(g).To([&g] { return g.alpha(); }, [&g](float a) { g.SetAlpha(a); }, endAlpha, duration), g);
}

}  // namespace engine::tween
