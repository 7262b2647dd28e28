/*
 * Handles the thorn's side of two contacts. AddJelly waits to be called, while the collision
 * handler filters for the bomb tag itself and runs the burst, the hiding, the bomb's effects, the
 * sound and the loss report in that order. No state records the hit, so a further bomb contact
 * runs the sequence again.
 */
#include "game/jelly/ThornController.h"

#include "engine/physics2d/Collision2D.h"
#include "engine/platform/Log.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/jelly/BombFeedbackController.h"
#include "game/jelly/EyesController.h"
#include "game/jelly/TextFlierManager.h"

using engine::Field;

void ThornController::Reflect(engine::FieldVisitor& v) {
    Field(v, "_explosionSound", _explosionSound);
    Field(v, "_exp", _exp);
    Field(v, "_view", _view);
    Field(v, "_mesh", _mesh);
    Field(v, "_textFlier", _textFlier);
    Field(v, "_rb", _rb);
    Field(v, "_eyesController", _eyesController);
}

TextFlierManager* ThornController::Flier() const {
    // A level file cannot name an object of the main scene; the scene's flier maker stands in.
    if (TextFlierManager* own = _textFlier.Get()) return own;
    // AddJelly tests the result, so a null here means a pop without a flier.
    return TextFlierManager::Instance();
}

void ThornController::AddJelly() {
    engine::log::Info("Add jelly");
    if (TextFlierManager* flier = Flier())
        flier->CreateFlier(transform().position() + engine::Vec3(0, 1, 0), kJellyScore, transform().parent());
}

void ThornController::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag(kBombTag)) return;

    if (engine::ParticleSystem* exp = _exp.Get()) {
        // Detached before the view is hidden, with its world placement kept, so the burst plays on
        // where the thorn stood whatever happens to its former parent.
        exp->transform().SetParent(nullptr, true);
        exp->Play(true);
    }
    if (engine::GameObject* view = _view.Get()) view->SetActive(false);
    if (auto* bomb = other->GetComponent<BombFeedbackController>()) bomb->PlayDesroy();
    // The game manager here and the detector below must both exist by the time a bomb makes
    // contact.
    GameManager::Instance()->PlayAudio(_explosionSound);
    // Refused before the first press and after a win: the effects above still play.
    LevelCompleteDetector::Instance()->OnWrongAction();
}
