#pragma once
// Plays the win particles: three sources started together on every accepted win.
#include <vector>

#include "engine/core/Singleton.h"
#include "engine/render/ParticleSystem.h"

class WinAnimPlayer final : public engine::Singleton<WinAnimPlayer> {
    JELLY_COMPONENT(WinAnimPlayer)
public:
    void Reflect(engine::FieldVisitor& v) override { engine::Field(v, "_threeSources", _threeSources); }

    void Play();
    // Stops emitting; particles already out finish their lives.
    void Stop();

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _threeSources{3};
};
