#pragma once
// A border piece of a level: sizes its visible part from its length and thickness whenever its
// settings are edited. It does nothing while the game runs.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class BorderController final : public engine::Behaviour {
    JELLY_COMPONENT(BorderController)
public:
    enum class BorderType { Vertical = 0, Horizontal = 1 };
    // Depth of every border piece, world units.
    static constexpr float kDepth = 0.5f;

    void Reflect(engine::FieldVisitor& v) override;
    void OnValidate() override;

private:
    engine::Ref<engine::Transform> _view;
    BorderType _borderType = BorderType::Vertical;
    float _length = 0;     // along the border, world units
    float _thickness = 0;  // across it
};

template <>
struct engine::EnumNames<BorderController::BorderType> {
    static constexpr std::string_view names[] = {"Vertical", "Horizontal"};
};
