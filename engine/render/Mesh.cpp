/*
 * Builds and checks indexed triangle lists. Circle makes an outline and passes it to SetFan, which
 * replaces the mesh's geometry, while Quad writes its four corners directly. Both return a new
 * mesh without vertex colours.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Mesh::Clear() {
    vertices_.clear();
    colors_.clear();
    uvs_.clear();
    indices_.clear();
}

// Old colours are dropped because their count might not match the new vertices. An empty outline
// leaves the centre vertex and no triangles.
void Mesh::SetFan(Vec2 center, std::span<const Vec2> outline, float uvRadius) {
    const std::size_t n = outline.size();
    vertices_.resize(n + 1);
    uvs_.resize(n + 1);
    colors_.clear();
    indices_.resize(n * 3);
    if (uvRadius <= 0) {
        for (Vec2 p : outline)
            uvRadius = std::max({uvRadius, std::fabs(p.x - center.x), std::fabs(p.y - center.y)});
        // An outline that is empty or collapsed onto the centre would otherwise divide by zero
        // below.
        if (uvRadius <= 0) uvRadius = 1;
    }
    // With uvRadius 2, k is 0.25, so a point 2 right of the centre gets u = 0.5 + 2 * 0.25 = 1.
    const float k = 0.5f / uvRadius;
    vertices_[0] = Vec3{center, 0};
    uvs_[0] = Vec2{0.5f, 0.5f};
    for (std::size_t i = 0; i < n; ++i) {
        vertices_[i + 1] = Vec3{outline[i], 0};
        uvs_[i + 1] = Vec2{0.5f + (outline[i].x - center.x) * k, 0.5f + (outline[i].y - center.y) * k};
        indices_[i * 3] = 0;
        indices_[i * 3 + 1] = static_cast<int>(i + 1);
        // The last triangle wraps to the first outline point: for n = 4 it is 0, 4, 1.
        indices_[i * 3 + 2] = static_cast<int>(i + 1 == n ? 1 : i + 2);
    }
}

MeshPtr Mesh::Quad(Vec2 size, std::string name) {
    auto m = Create(std::move(name));
    const Vec2 h = size * 0.5f;
    m->vertices_ = {{-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}};
    m->uvs_ = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    m->indices_ = {0, 1, 2, 0, 2, 3};
    return m;
}

MeshPtr Mesh::Circle(float radius, int segments, std::string name) {
    auto m = Create(std::move(name));
    segments = std::max(segments, 3);
    std::vector<Vec2> outline(segments);
    for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        outline[i] = Vec2{std::cos(a), std::sin(a)} * radius;
    }
    m->SetFan(Vec2{0, 0}, outline, radius);
    return m;
}

Vec3 Mesh::BoundsCenter() const {
    if (vertices_.empty()) return Vec3{0, 0, 0};
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return (lo + hi) * 0.5f;
}

bool Mesh::IsValid() const {
    const std::size_t n = vertices_.size();
    if (!colors_.empty() && colors_.size() != n) return false;
    if (!uvs_.empty() && uvs_.size() != n) return false;
    // Three indices make one triangle, so a remainder means an incomplete one.
    if (indices_.size() % 3 != 0) return false;
    return std::all_of(indices_.begin(), indices_.end(),
                       [n](int i) { return i >= 0 && static_cast<std::size_t>(i) < n; });
}

}  // namespace engine
