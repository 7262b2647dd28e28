#include "game/jelly/SoftBodyMesh.h"

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Transform.h"

void SoftBodyMesh::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_softBody", _softBody);
    engine::Field(v, "_meshFilter", _meshFilter);
    engine::Field(v, "_uvScale", _uvScale);
}

void SoftBodyMesh::OnValidate() {
    if (!_softBody) _softBody = GetComponent<engine::SoftBody2D>();
    if (!_meshFilter) _meshFilter = GetComponent<engine::MeshFilter>();
}

void SoftBodyMesh::Awake() {
    OnValidate();
}

void SoftBodyMesh::LateUpdate() {
    if (!_softBody || !_meshFilter || !_softBody->HasBlob()) return;
    std::span<const engine::Vec2> ring = _softBody->outline();
    if (ring.size() < 3) return;
    // The ring is in world space; the mesh is drawn through this object's placement.
    const engine::Mat4 toLocal = transform().worldToLocalMatrix();
    local_.resize(ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        local_[i] = engine::Vec2(toLocal * engine::Vec4(ring[i], 0, 1));
    const engine::Vec2 center = engine::Vec2(toLocal * engine::Vec4(_softBody->center(), 0, 1));
    const float scale = std::max(transform().lossyScale().x, transform().lossyScale().y);
    const float uvRadius = scale > 0 ? _softBody->radius() * _uvScale / scale : 0;
    _meshFilter->mesh().SetFan(center, local_, uvRadius);
}
