/*
 * Builds a flier by copying the template, placing it, and starting two tweens on it: a fade on the
 * label and a rise on the whole object. The end of the rise destroys the flier, so no list of live
 * fliers is kept. A template without a label still rises and is destroyed.
 */
#include "game/jelly/TextFlierManager.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Shortcuts.h"

using engine::Field;

void TextFlierManager::Reflect(engine::FieldVisitor& v) {
    Field(v, "_flyerTextTemplate", _flyerTextTemplate);
    Field(v, "_frameCountToSkipForNextFlier", _frameCountToSkipForNextFlier);
}

std::string TextFlierManager::ScoreText(int score) {
    // Negative numbers already carry their sign; zero reads "+0".
    return score >= 0 ? "+" + std::to_string(score) : std::to_string(score);
}

engine::TextLabel* TextFlierManager::CreateFlier(engine::Vec3 position, int score,
                                                 engine::Transform* parent) {
    _previousFrameCount = engine::Time::FrameCount();
    if (!_flyerTextTemplate) return nullptr;

    // The flier belongs where it is shown: the parent's scene, or the running one. This manager
    // may itself be a template in a dormant library that never steps.
    engine::Scene* s = parent ? &parent->scene() : engine::Scene::Active();
    if (!s) s = &scene();
    engine::GameObject& flier = s->Instantiate(_flyerTextTemplate->gameObject());
    flier.transform().SetPosition(position);
    flier.transform().SetParent(parent, true);
    flier.SetActive(true);

    engine::TextLabel* label = flier.GetComponentInChildren<engine::TextLabel>();
    if (label) {
        label->SetText(ScoreText(score));
        // Starts invisible; the fade takes 0.3 s of the 0.5 s rise, leaving about 0.2 s at full
        // opacity.
        label->SetAlpha(0);
        engine::tween::Of(*label)
            .ToAlpha([label] { return label->color(); }, [label](engine::Color c) { label->SetColor(c); },
                     1.0f, kFadeInDuration)
            .SetTarget(label)
            .SetLink(*label);
    }
    const float y = flier.transform().position().y;
    engine::GameObject* flierObject = &flier;
    // Destroyed through the scene that created it. The returned label goes with it, so callers
    // must not keep that pointer past the rise.
    engine::tween::MoveY(flier.transform(), y + kRiseHeight, kRiseDuration).OnComplete([s, flierObject] {
        s->Destroy(*flierObject);
    });
    return label;
}
