/*
 * Keeps a number in step with the anchors or fill amount that show it and the pointer that moves
 * it. A press or drag passes from DragTo through SetNormalizedValue to Set, which clamps, stores,
 * redraws and then notifies. The range and whole-number setters call UpdateVisuals themselves,
 * because Set stops early when the value is unchanged.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    // Assigned directly rather than through Set, so correcting a loaded value raises no event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The bounds are sorted first, since std::clamp needs the lower one first and minValue may be
    // the larger.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    const float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue_ == minValue_) return 0;
    // A descending range works too: 2.5 in 10..0 gives -7.5 / -10 = 0.75.
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) {
    SetValue(minValue_ + (maxValue_ - minValue_) * n);
}

void Slider::SetMinValue(float v) {
    minValue_ = v;
    Set(value_, true);
    // Needed even when the value stays: 5 in 0..10 sits at 0.5, but with a minimum of 4 it sits at
    // 1/6.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
    fillRect_.Reset(r);
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
    handleRect_.Reset(r);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.Get()) {
        Image* image = fill->GetComponent<Image>();
        if (image && image->type() == ImageType::Filled) {
            image->SetFillAmount(n);
        } else {
            Vec2 lo = fill->anchorMin(), hi = fill->anchorMax();
            // Only the sliding axis changes. At n = 0.3 the fill spans 0..0.3, or 0.7..1 when
            // reversed.
            lo[a] = reversed() ? 1 - n : 0;
            hi[a] = reversed() ? 1 : n;
            if (lo != fill->anchorMin() || hi != fill->anchorMax()) fill->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* handle = handleRect_.Get()) {
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        lo[a] = hi[a] = reversed() ? 1 - n : n;
        if (lo != handle->anchorMin() || hi != handle->anchorMax()) handle->SetAnchors(lo, hi);
    }
}

void Slider::DragTo(Vec2 screen) {
    // The track is the area the handle or the fill moves in, or the slider itself.
    RectTransform* track = nullptr;
    if (handleRect_) track = handleRect_->parentRect();
    if (!track && fillRect_) track = fillRect_->parentRect();
    if (!track) track = &rectTransform();
    Vec2 local;
    if (!track->ScreenPointToLocal(screen, local)) return;
    const Rect r = track->rect();
    const int a = axis();
    const float extent = a == 0 ? r.width : r.height;
    if (extent <= 0) return;
    // The local point is measured from the pivot, so the rect's min is subtracted: on a 200-wide
    // track with a centred pivot, 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    float t = std::clamp((local[a] - r.min()[a]) / extent, 0.0f, 1.0f);
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) DragTo(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && isPressed()) DragTo(e.position);
}

}  // namespace engine
