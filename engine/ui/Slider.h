#pragma once
// Slider: a value between minValue and maxValue shown by a fill and an optional handle, and
// set by pressing or dragging along it while interactable. The fill is the fill rect's anchors
// (stretched from the start to the value), or its Image's fillAmount when that image is Filled;
// the handle is anchored at the value.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static constexpr std::string_view names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

class Slider final : public Selectable {
    JELLY_COMPONENT(Slider)
public:
    Slider() = default;
    Slider(const Slider& o)
        : Selectable(o),
          minValue_(o.minValue_),
          maxValue_(o.maxValue_),
          value_(o.value_),
          wholeNumbers_(o.wholeNumbers_),
          direction_(o.direction_),
          fillRect_(o.fillRect_),
          handleRect_(o.handleRect_) {}

    void Reflect(FieldVisitor& v) override {
        Selectable::Reflect(v);
        Field(v, "_minValue", minValue_);
        Field(v, "_maxValue", maxValue_);
        Field(v, "_value", value_);
        Field(v, "_wholeNumbers", wholeNumbers_);
        Field(v, "_direction", direction_);
        Field(v, "_fillRect", fillRect_);
        Field(v, "_handleRect", handleRect_);
    }
    void OnValidate() override { UpdateVisuals(); }

    // Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<float> onValueChanged;

    float value() const { return value_; }
    // Kept within the range (and whole when wholeNumbers is on).
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    float minValue() const { return minValue_; }
    void SetMinValue(float v);
    float maxValue() const { return maxValue_; }
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    SliderDirection direction() const { return direction_; }
    void SetDirection(SliderDirection d);

    RectTransform* fillRect() const { return fillRect_.Get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* r);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

protected:
    void Awake() override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void DragTo(Vec2 screen);
    int axis() const {
        return direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0
                                                                                                        : 1;
    }
    bool reversed() const {
        return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
    }

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
};

}  // namespace engine
