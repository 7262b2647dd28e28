/*
 * Runs a state machine whose transitions depend on named parameters and on time spent in the
 * current state. Awake copies the declared parameters into values_ and enters the start state;
 * Update then adds scaled time and fires at most one transition. Setters, getters and conditions
 * meet in values_, where entries are found by the hash of the parameter's name. Play and fired
 * transitions both go through Enter, which invokes StateEnteredEvent.
 */
#include "engine/animation/Animator.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (const char c : name) {
        // The cast keeps bytes above 127 from being sign-extended where char is signed, which
        // would change the hash.
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::Reflect(FieldVisitor& v) {
    Field(v, "_parameters", _parameters);
    Field(v, "_states", _states);
    Field(v, "_anyStateTransitions", _anyStateTransitions);
    Field(v, "_defaultState", _defaultState);
    Field(v, "_speed", _speed);
}

void Animator::OnValidate() {
    CheckSetup();
}

void Animator::Awake() {
    // Values come first, because listeners called by Enter may read them; anything set before
    // Awake is dropped here.
    ResetParameters();
    current_ = -1;
    if (!_states.empty()) {
        // An empty default name means the first state, and so does an unknown one.
        const int start = _defaultState.empty() ? 0 : StateIndex(_defaultState);
        Enter(start < 0 ? 0 : start);
    }
}

void Animator::CheckSetup() const {
    // A misspelt state name would leave the machine stuck without a word; say so once, on load.
    auto check = [&](const AnimatorTransition& t, std::string_view from) {
        if (StateIndex(t.to) < 0)
            log::Warningf("Animator on \"{}\": transition from {} to unknown state \"{}\"", name(), from,
                          t.to);
    };
    for (const AnimatorState& s : _states)
        for (const AnimatorTransition& t : s.transitions) check(t, s.name);
    for (const AnimatorTransition& t : _anyStateTransitions) check(t, "any state");
    if (!_defaultState.empty() && StateIndex(_defaultState) < 0)
        log::Warningf("Animator on \"{}\": unknown default state \"{}\"", name(), _defaultState);
}

void Animator::ResetParameters() {
    values_.clear();
    values_.reserve(_parameters.size());
    for (const AnimatorParameter& p : _parameters) {
        Value& v = FindOrMake(StringToHash(p.name), p.type);
        v.type = p.type;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset whatever defaultBool says.
        v.b = p.type == AnimatorParameterType::Trigger ? false : p.defaultBool;
    }
}

Animator::Value* Animator::Find(int id) {
    for (Value& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

const Animator::Value* Animator::Find(int id) const {
    for (const Value& v : values_)
        if (v.id == id) return &v;
    return nullptr;
}

// The type counts only for a new entry; an existing one keeps its own. The reference holds until
// values_ next reallocates or is cleared.
Animator::Value& Animator::FindOrMake(int id, AnimatorParameterType type) {
    if (Value* v = Find(id)) return *v;
    values_.push_back(Value{id, type});
    return values_.back();
}

void Animator::SetFloat(int id, float value) {
    FindOrMake(id, AnimatorParameterType::Float).f = value;
}
float Animator::GetFloat(int id) const {
    const Value* v = Find(id);
    if (!v) return 0.0f;
    return v->type == AnimatorParameterType::Int ? static_cast<float>(v->i) : v->f;
}
void Animator::SetInteger(int id, int value) {
    FindOrMake(id, AnimatorParameterType::Int).i = value;
}
int Animator::GetInteger(int id) const {
    const Value* v = Find(id);
    if (!v) return 0;
    // The cast drops the fraction: 2.7 reads as 2 and -2.7 as -2.
    return v->type == AnimatorParameterType::Float ? static_cast<int>(v->f) : v->i;
}
void Animator::SetBool(int id, bool value) {
    FindOrMake(id, AnimatorParameterType::Bool).b = value;
}
bool Animator::GetBool(int id) const {
    const Value* v = Find(id);
    return v && v->b;
}
void Animator::SetTrigger(int id) {
    FindOrMake(id, AnimatorParameterType::Trigger).b = true;
}
void Animator::ResetTrigger(int id) {
    if (Value* v = Find(id)) v->b = false;
}
bool Animator::IsTriggerSet(int id) const {
    const Value* v = Find(id);
    return v && v->type == AnimatorParameterType::Trigger && v->b;
}

int Animator::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentStateName() const {
    static const std::string kNone;
    // The static empty string gives the returned reference something lasting to refer to when no
    // state is current.
    return current_ >= 0 && current_ < static_cast<int>(_states.size()) ? _states[current_].name : kNone;
}

// Skips conditions and exit time, and restarts the state if it is already running. An unknown name
// changes nothing.
bool Animator::Play(std::string_view stateName) {
    const int i = StateIndex(stateName);
    if (i < 0) return false;
    Enter(i);
    return true;
}

// Needs a valid index into _states. State and time are set before the event so that a listener
// already sees the new state.
void Animator::Enter(int state) {
    current_ = state;
    stateTime_ = 0;
    StateEnteredEvent.Invoke(_states[state].name);
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Value* v = Find(StringToHash(c.parameter));
    // A parameter with no entry fails every mode, even IfNot and NotEqual.
    if (!v) return false;
    const bool isInt = v->type == AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(v->i) : v->f;
    switch (c.mode) {
        case AnimatorConditionMode::If:
            return v->b;
        case AnimatorConditionMode::IfNot:
            return !v->b;
        case AnimatorConditionMode::Greater:
            return number > c.threshold;
        case AnimatorConditionMode::Less:
            return number < c.threshold;
        case AnimatorConditionMode::Equals:
            return number == c.threshold;
        case AnimatorConditionMode::NotEqual:
            return number != c.threshold;
    }
    return false;
}

bool Animator::MayFire(const AnimatorTransition& t) const {
    // Scaled time is compared here: with a combined speed of 2, an exitTime of 1 is reached after
    // 0.5 of unscaled DeltaTime.
    if (stateTime_ < t.exitTime) return false;
    if (StateIndex(t.to) < 0) return false;
    for (const AnimatorCondition& c : t.conditions)
        if (!Holds(c)) return false;
    return true;
}

void Animator::Fire(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        // Triggers are spent only when a transition fires, and before Enter, so one set again by a
        // listener stays set for a later update.
        Value* v = Find(StringToHash(c.parameter));
        if (v && v->type == AnimatorParameterType::Trigger) v->b = false;
    }
    Enter(StateIndex(t.to));
}

void Animator::Update() {
    if (current_ < 0) return;
    stateTime_ += Time::DeltaTime() * _speed * _states[current_].speed;
    for (const AnimatorTransition& t : _anyStateTransitions) {
        // An any-state transition into the state already running would restart it every frame.
        if (StateIndex(t.to) == current_) continue;
        if (MayFire(t)) {
            Fire(t);
            // Enter has changed current_ and zeroed stateTime_, so going on could fire a second
            // transition in the same update.
            return;
        }
    }
    for (const AnimatorTransition& t : _states[current_].transitions) {
        // Reached only when no any-state transition fired; list order decides between several that
        // may fire.
        if (MayFire(t)) {
            Fire(t);
            return;
        }
    }
}

}  // namespace engine
