#pragma once
// GameScreenButton: ties the Button on its object to one of the game screen's click operations,
// so that a scene file wires the Next, Replay and Skip buttons by naming the action.
//
// In a scene or prefab file:
//   {"type": "GameScreenButton"}
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"

enum class GameScreenButtonAction { NextLevel, Replay, Skip };
template <>
struct engine::EnumNames<GameScreenButtonAction> {
    static constexpr std::string_view names[] = {"NextLevel", "Replay", "Skip"};
};

class GameScreenButton final : public engine::Behaviour {
    JELLY_COMPONENT(GameScreenButton)
public:
    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_action", _action); }

    GameScreenButtonAction action() const { return _action; }
    // What a click does: the operation on UIController::Instance().
    void Press();

protected:
    void Awake() override;

private:
    GameScreenButtonAction _action = GameScreenButtonAction::NextLevel;
};
