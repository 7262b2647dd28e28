#pragma once
// A jelly's looks: a random skin on its first frame, and the pop effects (a colour burst in the
// jelly's skin and a splash decal in its colour) that outlive the jelly.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Asset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

class JellieViewController final : public engine::Behaviour {
    JELLY_COMPONENT(JellieViewController)
public:
    // Seconds the burst and the splash stay in the scene after a pop.
    static constexpr float kParticleLifetime = 1.5f;
    static constexpr float kSplashFadeDuration = 1.5f;
    static constexpr float kSplashLifetime = 1.8f;

    void Reflect(engine::FieldVisitor& v) override;

    // The colour burst, then the splash, at the jelly's mesh.
    void PlayFeedbacks();

    int randomIndex() const { return _randomIndex; }

protected:
    void Start() override;

private:
    void SetupParticle();
    void SetupSplashTexture();

    // Skins, and one colour per skin in the same order (at least as many colours as skins).
    std::vector<engine::Asset<engine::Texture>> _sprites;
    std::vector<engine::Asset<engine::Sprite>> _splashes;
    std::vector<engine::Color> _colors;
    engine::Ref<engine::MeshRenderer> _mesh;
    // Templates copied at a pop, to the top of the scene.
    engine::Ref<engine::GameObject> _colorExpParticle;
    engine::Ref<engine::GameObject> _splash;
    int _randomIndex = 0;
};
