#pragma once
// The records an Animator is set up from: parameters, states and the transitions between them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::string_view names[] = {"Float", "Int", "Bool", "Trigger"};
};

// If / IfNot test a bool or trigger; Greater / Less a float or int against the threshold;
// Equals / NotEqual an int.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<AnimatorConditionMode> {
    static constexpr std::string_view names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;

    void Reflect(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "type", type);
        Field(v, "defaultFloat", defaultFloat);
        Field(v, "defaultInt", defaultInt);
        Field(v, "defaultBool", defaultBool);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;

    void Reflect(FieldVisitor& v) {
        Field(v, "parameter", parameter);
        Field(v, "mode", mode);
        Field(v, "threshold", threshold);
    }
};

// Fires when every condition holds (none: at once) and the state has run at least exitTime
// seconds. Triggers it tests are used up when it fires.
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float exitTime = 0;

    void Reflect(FieldVisitor& v) {
        Field(v, "to", to);
        Field(v, "conditions", conditions);
        Field(v, "exitTime", exitTime);
    }
};

struct AnimatorState {
    std::string name;
    float speed = 1;  // how fast the state's time runs
    std::vector<AnimatorTransition> transitions;

    void Reflect(FieldVisitor& v) {
        Field(v, "name", name);
        Field(v, "speed", speed);
        Field(v, "transitions", transitions);
    }
};

}  // namespace engine
