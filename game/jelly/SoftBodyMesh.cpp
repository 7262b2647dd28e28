/*
 * Each frame, turns the soft body's current ring into a triangle fan around its centre and
 * overwrites the mesh's vertices, texture coordinates and indices in place. Texture directions
 * come from the rest ring while positions come from the live one, so deformation moves vertices
 * without moving their spot on the skin. The bounds gathered on the way, in world units, drive the
 * optional face. Awake must run first: it resolves the references and stores the face's authored
 * pose, from which every later squash is computed.
 */
#include "game/jelly/SoftBodyMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"

namespace {

// Uniform Catmull-Rom between b and c: passes through every ring point, so the outline touches
// exactly what the physics touches.
engine::Vec2 CatmullRom(engine::Vec2 a, engine::Vec2 b, engine::Vec2 c, engine::Vec2 d, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (3.0f * b - a - 3.0f * c + d) * t3);
}

engine::Vec2 Direction(engine::Vec2 v) {
    const float len = glm::length(v);
    // A vector too short to have a direction yields +x, avoiding a division by zero.
    return len > 1e-6f ? v / len : engine::Vec2{1.0f, 0.0f};
}

}  // namespace

void SoftBodyMesh::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_softBody", _softBody);
    engine::Field(v, "_meshFilter", _meshFilter);
    engine::Field(v, "_face", _face);
    engine::Field(v, "_uvScale", _uvScale);
    engine::Field(v, "_subdivisions", _subdivisions, engine::Range{1, 8});
    engine::Field(v, "_faceSquash", _faceSquash);
}

void SoftBodyMesh::OnValidate() {
    if (!_softBody) _softBody = GetComponent<engine::SoftBody2D>();
    if (!_meshFilter) _meshFilter = GetComponent<engine::MeshFilter>();
    _subdivisions = std::clamp(_subdivisions, 1, 8);
}

void SoftBodyMesh::Awake() {
    OnValidate();
    // Read once: scaling the face from its current pose instead would compound the squash every
    // frame.
    if (_face) {
        facePosition_ = _face->localPosition();
        faceScale_ = _face->localScale();
    }
}

void SoftBodyMesh::LateUpdate() {
    if (!_softBody || !_meshFilter || !_softBody->HasBlob()) return;
    const std::span<const engine::Vec2> ring = _softBody->outline();
    const std::size_t n = ring.size();
    // Fewer than three points enclose no area; the mesh keeps its previous shape.
    if (n < 3) return;
    const engine::Vec2 center = _softBody->center();

    // Where each ring point sits on the skin: its rest direction, turned with the body.
    const std::span<const engine::Vec2> rest = _softBody->restOutline();
    rim_.resize(n);
    if (rest.size() == n) {
        const float turn = _softBody->angle() * engine::kDeg2Rad;
        const float c = std::cos(turn), s = std::sin(turn);
        for (std::size_t i = 0; i < n; ++i)
            rim_[i] = Direction({c * rest[i].x - s * rest[i].y, s * rest[i].x + c * rest[i].y});
    } else {
        // Without a matching rest ring, the live directions from the centre stand in.
        for (std::size_t i = 0; i < n; ++i) rim_[i] = Direction(ring[i] - center);
    }

    // The ring is in world space; the mesh is drawn through this object's placement.
    const engine::Mat4 toLocal = transform().worldToLocalMatrix();
    local_.resize(n);
    engine::Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (std::size_t i = 0; i < n; ++i) {
        local_[i] = engine::Vec2(toLocal * engine::Vec4(ring[i], 0, 1));
        lo = glm::min(lo, ring[i]);
        hi = glm::max(hi, ring[i]);
    }

    const int sub = std::max(_subdivisions, 1);
    // A ring of 16 with 3 pieces per edge gives 48 outline vertices, plus the centre at index 0,
    // and 48 triangles.
    const std::size_t m = n * static_cast<std::size_t>(sub);
    engine::Mesh& mesh = _meshFilter->mesh();
    std::vector<engine::Vec3>& verts = mesh.vertices();
    std::vector<engine::Vec2>& uvs = mesh.uvs();
    std::vector<int>& indices = mesh.indices();
    mesh.colors().clear();
    verts.resize(m + 1);
    uvs.resize(m + 1);
    indices.resize(m * 3);

    // Scale 1 puts the rim at 0.5, the texture's edge; 1.25 puts it at 0.4. The floor keeps the
    // divisor positive.
    const float rimUv = 0.5f / std::max(_uvScale, 1e-3f);
    verts[0] = engine::Vec3(engine::Vec2(toLocal * engine::Vec4(center, 0, 1)), 0);
    uvs[0] = {0.5f, 0.5f};
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        // Neighbours wrap around the ring; adding n before subtracting keeps the unsigned index
        // from underflowing at i = 0.
        const engine::Vec2 a = local_[(i + n - 1) % n], b = local_[i], c = local_[j], d = local_[(i + 2) % n];
        for (int k = 0; k < sub; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(sub);
            const std::size_t v = 1 + i * sub + k;
            verts[v] = engine::Vec3(k == 0 ? b : CatmullRom(a, b, c, d, t), 0);
            // Normalising the blend keeps in-between points on the rim circle; plain mixing would
            // cut across the chord.
            uvs[v] = engine::Vec2{0.5f, 0.5f} + Direction(glm::mix(rim_[i], rim_[j], t)) * rimUv;
        }
    }
    for (std::size_t v = 0; v < m; ++v) {
        indices[v * 3] = 0;
        indices[v * 3 + 1] = static_cast<int>(v + 1);
        // The last triangle closes the fan back to vertex 1, the first outline point.
        indices[v * 3 + 2] = static_cast<int>(v + 1 == m ? 1 : v + 2);
    }

    if (_face) FollowWithFace((hi - lo) * 0.5f);
}

void SoftBodyMesh::FollowWithFace(engine::Vec2 halfExtents) {
    // The face squashes with the body but less than it, and never so far that it stops reading.
    const float r = _softBody->radius() * std::max(transform().lossyScale().x, transform().lossyScale().y);
    if (r <= 0) return;
    const auto follow = [&](float extent) {
        // With squash 0.5, an extent of 1.2 r gives 1.1; with squash 1, an extent of 0.4 r is held
        // at 0.6.
        return std::clamp(1.0f + (extent / r - 1.0f) * _faceSquash, 0.6f, 1.5f);
    };
    const float sx = follow(halfExtents.x), sy = follow(halfExtents.y);
    _face->SetLocalPosition({facePosition_.x * sx, facePosition_.y * sy, facePosition_.z});
    _face->SetLocalScale({faceScale_.x * sx, faceScale_.y * sy, faceScale_.z});
}
