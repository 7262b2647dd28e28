#pragma once
// Toggle: an on/off switch. A click flips isOn and raises onValueChanged with the new state;
// SetIsOn raises it only when the state changes; SetIsOnWithoutNotify raises nothing. The
// graphic (a check mark, an "on" icon) is enabled exactly while the toggle is on.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle final : public Selectable {
    JELLY_COMPONENT(Toggle)
public:
    Toggle() = default;
    Toggle(const Toggle& o) : Selectable(o), isOn_(o.isOn_), graphic_(o.graphic_) {}

    void Reflect(FieldVisitor& v) override {
        Selectable::Reflect(v);
        Field(v, "_isOn", isOn_);
        Field(v, "_graphic", graphic_);
    }

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(const PointerEventData& e) override;

protected:
    void Awake() override;

private:
    void ShowState();

    bool isOn_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace engine
