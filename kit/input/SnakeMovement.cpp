/*
 * A list of transforms is moved as a chain: the head first, then the parts from front to back,
 * each easing toward the one ahead. Start grows the list to its opening size, Update advances it
 * and may extend it, and pointer moves shift the head separately. Entry 0 of bodyParts must exist
 * before Start, since it is both the head and the placement for the first copy.
 */
#include "kit/input/SnakeMovement.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vector.h"

void SnakeMovement::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "bodyParts", bodyParts, engine::kRequired);
    engine::Field(v, "minDistance", minDistance);
    engine::Field(v, "beginSize", beginSize, engine::Range{0, 10000});
    engine::Field(v, "speed", speed);
    engine::Field(v, "rotationSpeed", rotationSpeed);
    engine::Field(v, "bodyTemplate", bodyTemplate, engine::kRequired);
    engine::Field(v, "dis", dis);
    engine::Field(v, "curBodyPart", curBodyPart);
    engine::Field(v, "PrevBodyPart", PrevBodyPart);
    engine::Field(v, "_MouseInputController", _MouseInputController, engine::kRequired);
    engine::Field(v, "_prev", _prev);
}

void SnakeMovement::Start() {
    assert(_MouseInputController && "SnakeMovement needs a MouseInputController");
    _MouseInputController->MouseMoveEvent.Subscribe(this, &SnakeMovement::OnPointerMove);
    // The head counts as one, so with only a head listed a beginSize of 7 adds six parts; 0 or 1
    // adds none.
    for (int i = 0; i < beginSize - 1; ++i) AddBodyPart();
}

void SnakeMovement::AddBodyPart() {
    assert(!bodyParts.empty() && bodyParts.back() && "SnakeMovement needs a head in bodyParts");
    assert(bodyTemplate && "SnakeMovement needs a bodyTemplate");
    const engine::Transform& last = *bodyParts.back();
    engine::GameObject& copy = scene().Instantiate(*bodyTemplate, last.position(), last.rotation());
    copy.transform().SetParent(&transform(), true);
    // The new part becomes the one the next copy is placed on. It sits at distance 0 from its
    // predecessor, so it waits until that one moves away.
    bodyParts.emplace_back(&copy.transform());
}

void SnakeMovement::OnPointerMove(engine::Vec3 p) {
    // _prev survives between drags, so a new drag starts with a jump from where the last ended.
    bodyParts[0]->Translate({_prev.x - p.x, 0, 0}, engine::Space::World);
    // The shift runs against the pointer: going from x = 1 to x = 1.5 moves the head by -0.5.
    _prev = p;
}

void SnakeMovement::Update() {
    Move();
    if (engine::Input::GetKey(engine::KeyCode::Q)) AddBodyPart();
}

void SnakeMovement::Move() {
    engine::Transform& head = *bodyParts[0];
    float s = speed;
    // The doubled value also enters the follow rate below, so the parts speed up along with the
    // head.
    if (engine::Input::GetKey(engine::KeyCode::W)) s *= 2;
    // The head advances before it turns, so a turn changes its path from the next frame on.
    head.Translate(head.forward() * s * engine::Time::SmoothDeltaTime(), engine::Space::World);
    const float dt = engine::Time::DeltaTime();
    const float h = engine::Input::GetAxis("Horizontal");
    if (h != 0) head.Rotate(engine::kUp, rotationSpeed * dt * h, engine::Space::Self);

    // Going front to back means each part follows where its predecessor is now, not where it was
    // last frame.
    for (std::size_t i = 1; i < bodyParts.size(); ++i) {
        curBodyPart = bodyParts[i];
        PrevBodyPart = bodyParts[i - 1];
        engine::Transform& cur = *curBodyPart;
        const engine::Transform& prev = *PrevBodyPart;
        dis = engine::Distance(prev.position(), cur.position());
        // With s = 1, dt = 0.02, dis = 0.5 and minDistance = 0.25, t is 0.04. The cap stops a long
        // frame or a wide gap from taking a part more than halfway. minDistance must be above
        // zero.
        const float t = std::min(s * dt * dis / minDistance, 0.5f);
        // The height comes from the head, so parts level out to it even when the one ahead has not
        // yet.
        const engine::Vec3 goal{prev.position().x, head.position().y, prev.position().z};
        cur.SetPosition(engine::Slerp(cur.position(), goal, t));
        cur.SetRotation(engine::Slerp(cur.rotation(), prev.rotation(), t));
    }
}
