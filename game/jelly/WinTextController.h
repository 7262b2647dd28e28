#pragma once
// The praise text of a win: a random entry of the list, shown with a pulse of the component's
// own object (out to 1.3 and back in one second). The text is a world label or a canvas text
// (the level-up popup's praise).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/TextContent.h"
#include "engine/tween/Tween.h"

class WinTextController final : public engine::Behaviour {
    JELLY_COMPONENT(WinTextController)
public:
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseHalfDuration = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;

    // Returns the pulse, for chaining. A pulse still running is finished first, so praise shown
    // again at once pulses about the same size instead of growing.
    engine::tween::Tween ShowText();
    void HideText();

protected:
    void Awake() override;

private:
    engine::TextContent* text() const { return dynamic_cast<engine::TextContent*>(_winText.Get()); }

    // A TextLabel or a canvas Text; its drawing order is set only where it has one (a world label).
    engine::Ref<engine::Component> _winText;
    int _orderInLayer = 0;
    std::vector<std::string> _winTexts;

    // The running pulse; a copy of the component starts without one.
    struct Pulse {
        Pulse() = default;
        Pulse(const Pulse&) {}
        Pulse& operator=(const Pulse&) { return *this; }
        engine::tween::Tween tween;
    } pulse_;
};
