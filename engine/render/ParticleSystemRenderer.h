#pragma once
// ParticleSystemRenderer: draws the particles of the ParticleSystem on its object as quads facing
// the camera, each its particle's size (world units), rotation and colour times the material's
// colour, textured with the material's main texture (a soft disc when it has none).
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

enum class ParticleSortMode { OldestInFront, YoungestInFront };
template <>
struct EnumNames<ParticleSortMode> {
    static constexpr std::string_view names[] = {"OldestInFront", "YoungestInFront"};
};

class ParticleSystemRenderer final : public Renderer {
    JELLY_COMPONENT(ParticleSystemRenderer)
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& o)
        : Renderer(o), sortMode_(o.sortMode_), maxScreenSize_(o.maxScreenSize_) {}

    void Reflect(FieldVisitor& v) override;

    ParticleSortMode sortMode() const { return sortMode_; }
    void SetSortMode(ParticleSortMode m) { sortMode_ = m; }
    // Largest particle as a share of the screen height.
    float maxScreenSize() const { return maxScreenSize_; }
    void SetMaxScreenSize(float s) { maxScreenSize_ = s; }

    void Emit(RenderPass& pass) override;

private:
    ParticleSystem* system() const;

    ParticleSortMode sortMode_ = ParticleSortMode::YoungestInFront;
    float maxScreenSize_ = 0.5f;
    mutable Ref<ParticleSystem> system_;
};

}  // namespace engine
