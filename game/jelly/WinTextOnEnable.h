#pragma once
// Shows a praise text whenever this object becomes active and hides it when it goes, so that a
// popup in a scene file pulses its praise each time it opens. Uses the WinTextController on its
// own object when the file names none.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class WinTextController;

class WinTextOnEnable final : public engine::Behaviour {
    JELLY_COMPONENT(WinTextOnEnable)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnValidate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<WinTextController> _winTextController;
};
