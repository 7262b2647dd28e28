#pragma once
// AbstractInputController: the base of every pointer source. It owns the tap, move and release
// events and the switch that silences them; concrete sources decide when to raise them.
//
// Every event carries a camera-plane position: (x, 0, z) in world units on the plane 20 units in
// front of the main camera, in the camera's own axes (x toward screen right, z toward screen up).
// Subscribers are called in the order they subscribed.
//
//   _inputController->MouseMoveEvent.Subscribe(this, &Steer::OnMove);
//   _inputController->IsInputEnabled = true;
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"

class AbstractInputController : public engine::Behaviour {
public:
    engine::Event<engine::Vec3> MouseTapEvent;
    engine::Event<engine::Vec3> MouseMoveEvent;
    engine::Event<engine::Vec3> MouseReleaseEvent;
    // While false the controller raises nothing. Switched by the game while it runs.
    bool IsInputEnabled = false;

    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "IsInputEnabled", IsInputEnabled); }

    virtual void Reset() {}

protected:
    void OnTap(engine::Vec3 position) { MouseTapEvent.Invoke(position); }
    void OnMove(engine::Vec3 position) { MouseMoveEvent.Invoke(position); }
    void OnRelease(engine::Vec3 position) { MouseReleaseEvent.Invoke(position); }
};
