/*
 * Turns the live particles into one batch of screen-space quads. Emit finds the particle system,
 * takes tint, texture and blend mode from the material, reserves four vertices and six indices per
 * particle, then fills them in drawing order. Particles are only read here; their ageing and
 * motion belong to the system.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderPass.h"

namespace engine {

void ParticleSystemRenderer::Reflect(FieldVisitor& v) {
    Renderer::Reflect(v);
    Field(v, "_sortMode", sortMode_);
    Field(v, "_maxScreenSize", maxScreenSize_);
}

ParticleSystem* ParticleSystemRenderer::system() const {
    // While the reference is empty the lookup runs again on each call, so a system added after
    // this renderer is still found.
    if (!system_) system_.Reset(GetComponent<ParticleSystem>());
    return system_.Get();
}

void ParticleSystemRenderer::Emit(RenderPass& pass) {
    const ParticleSystem* ps = system();
    if (!ps || ps->particleCount() == 0) return;
    const Material* m = sharedMaterial();
    const Color tint = m ? m->color() : Color::kWhite;
    if (tint.a <= 0) return;
    // Painted once, on the first draw that gets this far, even if the material has its own
    // texture.
    static const TexturePtr fallback = ProceduralArt::SoftCircle(64);
    const Texture* texture = m && m->mainTexture() ? m->mainTexture() : fallback.get();
    const BlendMode blend = m ? m->blendMode() : BlendMode::Alpha;

    const auto particles = ps->particles();
    const int n = static_cast<int>(particles.size());
    const bool local = ps->simulationSpace == SimulationSpace::Local;
    // Simulation space straight to camera space, one matrix for every particle.
    const Mat4 toCamera =
        local ? pass.worldToCamera() * transform().localToWorldMatrix() : pass.worldToCamera();
    // Caps half the quad's side, hence the 0.5: a share of 0.5 on a 1080-pixel target gives 270,
    // so a quad at most 540 pixels wide before rotation.
    const float maxPixels = maxScreenSize_ * static_cast<float>(pass.list().targetHeight()) * 0.5f;
    const float nearZ = pass.nearPlane();

    DrawList::Writer w = pass.list().Allocate(texture, blend, n * 4, n * 6);
    for (int k = 0; k < n; ++k) {
        // The pool is oldest first: drawing it in order puts the youngest in front.
        const Particle& p = particles[sortMode_ == ParticleSortMode::YoungestInFront ? k : n - 1 - k];
        const Vec3 c = Vec3{toCamera * Vec4{p.position, 1.0f}};
        SDL_Vertex* v = w.vertices + k * 4;
        int* idx = w.indices + k * 6;
        // Indices count from the start of the list's vertices, not from this batch: with base 100,
        // particle 2 starts at 108 and uses 108, 109, 110, 108, 110, 111.
        const int b = w.base + k * 4;
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        for (int i = 0; i < 6; ++i) idx[i] = b + quad[i];
        if (c.z < nearZ && !pass.orthographic()) {
            // Behind the camera: a quad of no size keeps the buffer's layout.
            for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{{0, 0}, {0, 0, 0, 0}, {0, 0}};
            continue;
        }
        const SDL_FPoint center = pass.Project(c);
        const float half = std::min(p.size * 0.5f * pass.PixelsPerUnit(c.z), maxPixels);
        const float a = p.rotation * kDeg2Rad;
        // Screen y points down in the stored form, so a counter-clockwise turn negates the sine.
        const float cx = std::cos(a) * half, sx = std::sin(a) * half;
        const SDL_Color color = ToSdlColor(p.color * tint);
        v[0] = SDL_Vertex{{center.x - cx + sx, center.y + sx + cx}, color, {0, 1}};
        v[1] = SDL_Vertex{{center.x + cx + sx, center.y - sx + cx}, color, {1, 1}};
        v[2] = SDL_Vertex{{center.x + cx - sx, center.y - sx - cx}, color, {1, 0}};
        v[3] = SDL_Vertex{{center.x - cx - sx, center.y + sx - cx}, color, {0, 0}};
    }
}

}  // namespace engine
