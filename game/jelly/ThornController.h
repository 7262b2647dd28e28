#pragma once
// A thorn of the level: a jelly that touches it pops (the jelly's side handles that and asks for
// the "+1" flier here); a bomb that touches it explodes with it and the level is lost.
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

class TextFlierManager;
class EyesController;

class ThornController final : public engine::Behaviour {
    JELLY_COMPONENT(ThornController)
public:
    static constexpr const char* kBombTag = "Bomb";
    static constexpr int kJellyScore = 1;

    void Reflect(engine::FieldVisitor& v) override;

    // A jelly popped on this thorn: a flier one unit above it, riding with the thorn's parent.
    void AddJelly();

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    TextFlierManager* Flier() const;

    engine::AudioClip _explosionSound;
    // A child of the thorn until the first bomb sets it off; then it stays at the top of the scene.
    engine::Ref<engine::ParticleSystem> _exp;
    engine::Ref<engine::GameObject> _view;
    engine::Ref<engine::MeshRenderer> _mesh;
    engine::Ref<TextFlierManager> _textFlier;
    engine::Ref<engine::Rigidbody2D> _rb;
    engine::Ref<EyesController> _eyesController;
};
