#pragma once
// Sits on the collider object of a bomb (a child of the bomb): the bomb's blow-up when a thorn
// sets it off. The blast outlives the bomb at the top of the scene.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

class BombFeedbackController final : public engine::Behaviour {
    JELLY_COMPONENT(BombFeedbackController)
public:
    // Seconds of the red flush and of the blast's swell; the bomb goes when the swell ends.
    static constexpr float kBlowUpDuration = 0.2f;
    static constexpr float kBlastScale = 1.3f;

    void Reflect(engine::FieldVisitor& v) override;

    // Tints the body red, swells the detached blast, plays it and destroys the bomb (the parent
    // of this object) when the swell ends.
    void PlayDesroy();

private:
    engine::Ref<engine::ParticleSystem> _exp;
    engine::Ref<engine::MeshRenderer> _view;
};
