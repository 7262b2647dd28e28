#pragma once
// The jelly's visible body: a fan through the soft body's ring, rebuilt every frame after the
// physics, so the skin squashes and wobbles with the blob. The outline is a smooth curve through
// the ring points (`_subdivisions` pieces per edge), so a ring of 16 reads as round, not as a
// polygon. Texture coordinates follow the ring's rest shape, turned as the body fits it best and
// measured in world axes: every outline point lands on the skin disc's rim, the skin stretches
// with the body instead of being cut by it, and the highlight stays up-left as the jelly rolls.
// An optional face (a child) squashes with the body's extents.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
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
    void FollowWithFace(engine::Vec2 halfExtents);

    engine::Ref<engine::SoftBody2D> _softBody;
    engine::Ref<engine::MeshFilter> _meshFilter;
    engine::Ref<engine::Transform> _face;
    float _uvScale = 1;     // texture square half-size over the rest radius
    int _subdivisions = 3;  // outline pieces per ring edge (1: the ring itself)
    float _faceSquash = 1;  // 0: the face keeps its shape; 1: it follows the body's extents

    engine::Vec3 facePosition_{0.0f, 0.0f, 0.0f};  // as authored, read on creation
    engine::Vec3 faceScale_{1.0f, 1.0f, 1.0f};
    std::vector<engine::Vec2> local_;  // scratch, kept between frames
    std::vector<engine::Vec2> rim_;    // texture directions of the ring points
};
