#pragma once
// Sits on each jelly beside its soft body: a touch of a thorn pops the jelly. The population
// hears of the pop through JellyDestroyEvent and takes the jelly out of play.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class JellieViewController;

class JellyController final : public engine::Behaviour {
    JELLY_COMPONENT(JellyController)
public:
    static constexpr const char* kThornTag = "Thorn";

    // Raised with this jelly at every thorn touch (more than once if it touches several
    // before its removal takes effect at the end of the frame).
    engine::Event<JellyController&> JellyDestroyEvent;

    void Reflect(engine::FieldVisitor& v) override;

    // The soft body's begin-contact report.
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    JellieViewController* viewController() const { return _jellieViewController.Get(); }

private:
    engine::Ref<JellieViewController> _jellieViewController;
};
