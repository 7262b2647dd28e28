#pragma once
// The jelly's visible body: a fan through the soft body's ring, rebuilt every frame after the
// physics, so the skin squashes and wobbles with the blob. Texture coordinates follow the rest
// circle, so the skin stretches with the body instead of sliding over it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Types.h"
#include "engine/physics2d/SoftBody2D.h"
#include "engine/render/MeshFilter.h"

class SoftBodyMesh final : public engine::Behaviour {
    JELLY_COMPONENT(SoftBodyMesh)
public:
    void Reflect(engine::FieldVisitor& v) override;
    // Finds the soft body and mesh holder on its own object when the file names none.
    void OnValidate() override;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::SoftBody2D> _softBody;
    engine::Ref<engine::MeshFilter> _meshFilter;
    float _uvScale = 1;                // texture square half-size over the rest radius
    std::vector<engine::Vec2> local_;  // scratch, kept between frames
};
