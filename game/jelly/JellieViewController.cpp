/*
 * Gives a jelly a randomly drawn texture and spawns its pop effects. Start draws _randomIndex, and
 * the pop depends on it: the burst shares the mesh's material with that texture, and the splash
 * takes the colour at the same index. Both effects are separate copies with their own timed
 * destruction, so they do not need the jelly to stay alive.
 */
#include "game/jelly/JellieViewController.h"

#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "kit/utils/ListUtility.h"

using engine::Field;

void JellieViewController::Reflect(engine::FieldVisitor& v) {
    Field(v, "_sprites", _sprites);
    Field(v, "_splashes", _splashes);
    Field(v, "_colors", _colors);
    Field(v, "_mesh", _mesh);
    Field(v, "_colorExpParticle", _colorExpParticle);
    Field(v, "_splash", _splash);
    Field(v, "_randomIndex", _randomIndex);
}

void JellieViewController::Start() {
    // Overwrites an index loaded through Reflect, so a stored value does not fix the skin.
    _randomIndex = engine::Random::Default().Range(0, static_cast<int>(_sprites.size()));
    if (_mesh && !_sprites.empty()) _mesh->material().SetMainTexture(_sprites[_randomIndex].ptr());
}

void JellieViewController::PlayFeedbacks() {
    SetupParticle();
    SetupSplashTexture();
}

void JellieViewController::SetupParticle() {
    if (!_colorExpParticle || !_mesh) return;
    engine::Scene& s = scene();
    engine::GameObject& burst = s.Instantiate(*_colorExpParticle);
    burst.transform().SetPosition(_mesh->transform().position());
    // Activated once in place, so an inactive template still yields a visible burst.
    burst.SetActive(true);

    // The burst wears the jelly's own skin: its material copy, shared, not copied again.
    const engine::MaterialPtr& skin = _mesh->materialPtr();
    if (auto* r = burst.GetComponent<engine::ParticleSystemRenderer>()) r->SetSharedMaterial(skin);
    // Besides the root, just the first child gets the skin; other children keep the template's
    // material.
    if (burst.transform().childCount() > 0)
        if (auto* r =
                burst.transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystemRenderer>())
            r->SetSharedMaterial(skin);
    s.Destroy(burst, kParticleLifetime);
}

void JellieViewController::SetupSplashTexture() {
    if (!_splash || !_mesh) return;
    engine::Scene& s = scene();
    engine::GameObject& splash = s.Instantiate(*_splash);
    splash.transform().SetPosition(_mesh->transform().position());
    splash.SetActive(true);
    splash.transform().Rotate(engine::kForward, engine::Random::Default().Range(0.0f, 360.0f),
                              engine::Space::Self);

    if (auto* sprite = splash.GetComponent<engine::SpriteRenderer>()) {
        if (!_splashes.empty()) sprite->SetSprite(ListUtility::GetRandomValue(_splashes).ptr());
        // With fewer colours than skins, an index past the end leaves the splash in its template's
        // colour.
        if (_randomIndex < static_cast<int>(_colors.size())) sprite->SetColor(_colors[_randomIndex]);
        // The fade reaches zero at 1.5 s, before the removal at 1.8 s, so the decal does not
        // vanish abruptly. The link ties the tween to the sprite its lambdas hold by raw pointer.
        engine::tween::Of(*sprite)
            .ToAlpha([sprite] { return sprite->color(); }, [sprite](engine::Color c) { sprite->SetColor(c); },
                     0.0f, kSplashFadeDuration)
            .SetTarget(sprite)
            .SetLink(*sprite);
    }
    s.Destroy(splash, kSplashLifetime);
}
