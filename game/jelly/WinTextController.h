#pragma once
// The praise text of a win: a random entry of the list, shown with a pulse of the component's
// own object (out to 1.3 and back in one second).
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"

class WinTextController final : public engine::Behaviour {
    JELLY_COMPONENT(WinTextController)
public:
    static constexpr float kPulseScale = 1.3f;
    static constexpr float kPulseHalfDuration = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;

    // Returns the pulse, for chaining.
    engine::tween::Tween ShowText();
    void HideText();

protected:
    void Awake() override;

private:
    engine::Ref<engine::TextLabel> _winText;
    int _orderInLayer = 0;
    std::vector<std::string> _winTexts;
};
