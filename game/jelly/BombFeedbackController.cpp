/*
 * Runs the bomb's red tint and the blast's swell side by side for the same duration; the end of
 * the swell is also the moment the bomb is removed.
 */
#include "game/jelly/BombFeedbackController.h"

#include "engine/core/Scene.h"
#include "engine/tween/Shortcuts.h"

void BombFeedbackController::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_exp", _exp);
    engine::Field(v, "_view", _view);
}

void BombFeedbackController::PlayDesroy() {
    engine::tween::Tweens& tweens = engine::tween::Of(*this);
    if (engine::MeshRenderer* view = _view.Get()) {
        engine::Material* body = &view->material();
        tweens
            .To([body] { return body->color(); }, [body](engine::Color c) { body->SetColor(c); },
                engine::Color(1, 0, 0, 1), kBlowUpDuration)
            .SetTarget(body)
            .SetLink(*view);
    }

    engine::ParticleSystem* exp = _exp.Get();
    if (!exp) return;
    // Detached first, keeping its world placement, so that destroying the bomb does not take the
    // blast along.
    exp->transform().SetParent(nullptr, true);
    engine::Transform* parent = transform().parent();
    // The callback checks this reference because the bomb may already be gone when the swell ends.
    engine::Ref<engine::GameObject> bomb(parent ? &parent->gameObject() : nullptr);
    engine::Scene* s = &scene();
    engine::tween::Scale(exp->transform(), engine::Vec3(kBlastScale), kBlowUpDuration).OnComplete([s, bomb] {
        if (engine::GameObject* b = bomb.Get()) s->Destroy(*b);
    });
    exp->Play(true);
}
