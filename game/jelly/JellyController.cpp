/*
 * Turns a begin-contact with a thorn-tagged object into a pop: the thorn's flier, this jelly's own
 * effects, then the event. Either effect is skipped when its component is absent, and the event is
 * still raised.
 */
#include "game/jelly/JellyController.h"

#include <string>

#include "engine/physics2d/Collision2D.h"
#include "engine/platform/Log.h"
#include "game/jelly/JellieViewController.h"
#include "game/jelly/ThornController.h"

void JellyController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_jellieViewController", _jellieViewController);
}

void JellyController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag(kThornTag)) return;

    // The thorn shows its flier first, so the "+1" and the splash appear together.
    if (ThornController* thorn = other->GetComponent<ThornController>()) thorn->AddJelly();
    if (JellieViewController* view = _jellieViewController.Get()) view->PlayFeedbacks();
    engine::log::Infof("{} (GameObject) collided {} (GameObject)", gameObject().name(), other->name());
    // Raised last because a handler may take the jelly out of play.
    JellyDestroyEvent(*this);
}
