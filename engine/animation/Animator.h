#pragma once
// Animator: a small animation state machine driven by named parameters.
//
//   static const int kSpeed = Animator::StringToHash("Speed");
//   animator.SetFloat(kSpeed, 2.5f);
//   animator.SetTrigger(Animator::StringToHash("Dancing"));
//
// Parameters are float, int, bool or trigger, addressed by the hash of their name. Declared ones
// start from their defaults; setting one that was not declared makes it, with the setter's type.
// Reading an unknown parameter gives 0 / false. A trigger stays set until a transition uses it or
// ResetTrigger clears it.
//
// Each frame the state's time advances (scaled game time · _speed · the state's speed), then the
// first transition that may fire, any-state transitions first, moves to its target state. At most
// one transition a frame. Without states the Animator only keeps parameters.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

class Animator final : public Behaviour {
    JELLY_COMPONENT(Animator)
public:
    // The same name always gives the same id (32-bit FNV-1a), in every run.
    static int StringToHash(std::string_view name);

    void Reflect(FieldVisitor& v) override;
    void OnValidate() override;

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    int GetInteger(int id) const;
    void SetBool(int id, bool value);
    bool GetBool(int id) const;  // also true for a trigger that is set
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    bool IsTriggerSet(int id) const;
    bool HasParameter(int id) const { return Find(id) != nullptr; }

    // Jumps to a state by name now (its time from 0); false when there is no such state.
    bool Play(std::string_view stateName);
    // Empty without states.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Seconds the current state has run, at its speed.
    float stateTime() const { return stateTime_; }

    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // The name of each state entered, by a transition or Play.
    Event<const std::string&> StateEnteredEvent;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Value {
        int id;
        AnimatorParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };

    Value* Find(int id);
    const Value* Find(int id) const;
    Value& FindOrMake(int id, AnimatorParameterType type);
    void ResetParameters();
    int StateIndex(std::string_view name) const;
    bool Holds(const AnimatorCondition& c) const;
    bool MayFire(const AnimatorTransition& t) const;
    void Fire(const AnimatorTransition& t);
    void Enter(int state);
    void CheckSetup() const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _anyStateTransitions;
    std::string _defaultState;  // empty: the first state
    float _speed = 1;

    std::vector<Value> values_;
    int current_ = -1;
    float stateTime_ = 0;
};

}  // namespace engine
