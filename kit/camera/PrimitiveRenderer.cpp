#include "kit/camera/PrimitiveRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPass.h"

namespace {

using engine::Vec3;

constexpr int kSegments = 16;  // around
constexpr int kRings = 8;      // pole to pole (split between the caps of a capsule)

// The direction toward the light, and how much of a face's colour it gets without and with it.
const Vec3 kTowardLight = glm::normalize(Vec3{-0.4f, 1.0f, -0.55f});
constexpr float kAmbient = 0.42f;
constexpr float kDiffuse = 0.58f;

void Quad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    out.insert(out.end(), {a, b, c, a, c, d});
}

// A face a-b-c-d cut into tiles of at most kTile units a side. The renderer clips only at the near
// plane, so a large face close to the camera would project to coordinates far off the screen,
// more than the software rasteriser's fixed point holds; small tiles keep every corner in range.
constexpr float kTile = 2.0f;
void TiledQuad(std::vector<Vec3>& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const int nu = std::clamp(static_cast<int>(std::ceil(glm::length(b - a) / kTile)), 1, 32);
    const int nv = std::clamp(static_cast<int>(std::ceil(glm::length(d - a) / kTile)), 1, 32);
    const auto at = [&](int i, int j) {
        const float u = float(i) / float(nu), v = float(j) / float(nv);
        const Vec3 lo = a + (b - a) * u, hi = d + (c - d) * u;
        return lo + (hi - lo) * v;
    };
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) Quad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

void BuildBox(std::vector<Vec3>& out, Vec3 size) {
    const Vec3 h = size * 0.5f;
    const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                       {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    TiledQuad(out, p[0], p[1], p[2], p[3]);  // back
    TiledQuad(out, p[5], p[4], p[7], p[6]);  // front
    TiledQuad(out, p[4], p[0], p[3], p[7]);  // left
    TiledQuad(out, p[1], p[5], p[6], p[2]);  // right
    TiledQuad(out, p[3], p[2], p[6], p[7]);  // top
    TiledQuad(out, p[4], p[5], p[1], p[0]);  // bottom
}

// A point of a sphere of radii r at latitude lat (−90 south .. 90 north) and longitude lon.
Vec3 OnSphere(Vec3 r, float lat, float lon) {
    const float cl = std::cos(lat), sl = std::sin(lat);
    return {r.x * cl * std::sin(lon), r.y * sl, r.z * cl * std::cos(lon)};
}

// Latitude rings of a sphere of radii r, the northern half lifted by `lift` and the southern half
// lowered by it: a capsule's caps, with the straight wall to go in the gap.
void BuildBands(std::vector<Vec3>& out, Vec3 r, float lift, int rings) {
    const float kHalfPi = engine::kPi * 0.5f;
    for (int i = 0; i < rings; ++i) {
        const float lat0 = -kHalfPi + engine::kPi * float(i) / float(rings);
        const float lat1 = -kHalfPi + engine::kPi * float(i + 1) / float(rings);
        const Vec3 y{0, i < rings / 2 ? -lift : lift, 0};
        for (int j = 0; j < kSegments; ++j) {
            const float lon0 = 2 * engine::kPi * float(j) / float(kSegments);
            const float lon1 = 2 * engine::kPi * float(j + 1) / float(kSegments);
            const Vec3 a = OnSphere(r, lat0, lon0) + y;
            const Vec3 b = OnSphere(r, lat0, lon1) + y;
            const Vec3 c = OnSphere(r, lat1, lon1) + y;
            const Vec3 d = OnSphere(r, lat1, lon0) + y;
            // The poles close into single triangles.
            if (i > 0) out.insert(out.end(), {a, b, c});
            if (i + 1 < rings) out.insert(out.end(), {a, c, d});
        }
    }
}

}  // namespace

void PrimitiveRenderer::Reflect(engine::FieldVisitor& v) {
    engine::Renderer::Reflect(v);
    engine::Field(v, "_shape", _shape);
    engine::Field(v, "_size", _size);
    engine::Field(v, "_color", _color);
}

void PrimitiveRenderer::Awake() {
    Build();
}

void PrimitiveRenderer::SetShape(PrimitiveShape shape, engine::Vec3 size) {
    _shape = shape;
    _size = size;
    Build();
}

void PrimitiveRenderer::Build() {
    triangles_.clear();
    switch (_shape) {
        case PrimitiveShape::Box:
            BuildBox(triangles_, _size);
            break;
        case PrimitiveShape::Sphere:
            BuildBands(triangles_, _size * 0.5f, 0, kRings);
            break;
        case PrimitiveShape::Capsule: {
            const float radius = _size.x * 0.5f;
            const float straight = std::max(0.0f, _size.y - 2 * radius);
            BuildBands(triangles_, Vec3{radius}, straight * 0.5f, kRings);
            // The straight wall between the caps.
            for (int j = 0; j < kSegments && straight > 0; ++j) {
                const float lon0 = 2 * engine::kPi * float(j) / float(kSegments);
                const float lon1 = 2 * engine::kPi * float(j + 1) / float(kSegments);
                const Vec3 lo{0, -straight * 0.5f, 0}, hi{0, straight * 0.5f, 0};
                const Vec3 e0 = OnSphere(Vec3{radius}, 0, lon0), e1 = OnSphere(Vec3{radius}, 0, lon1);
                Quad(triangles_, e0 + lo, e1 + lo, e1 + hi, e0 + hi);
            }
            break;
        }
        case PrimitiveShape::Plane: {
            const float x = _size.x * 0.5f, z = _size.z * 0.5f;
            TiledQuad(triangles_, {-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z});
            break;
        }
    }
}

void PrimitiveRenderer::Emit(engine::RenderPass& pass) {
    if (_color.a <= 0 || triangles_.empty()) return;
    const engine::Material* m = sharedMaterial();
    const engine::Color tint = m ? m->color() : engine::Color{1, 1, 1, 1};
    const engine::Mat4 toWorld = transform().localToWorldMatrix();
    const Vec3 centre = transform().position();
    const engine::Transform& eye = pass.camera().transform();
    const bool ortho = pass.orthographic();
    const bool twoSided = _shape == PrimitiveShape::Plane;

    visible_.clear();
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const Vec3 a = Vec3{toWorld * engine::Vec4{triangles_[i], 1}};
        const Vec3 b = Vec3{toWorld * engine::Vec4{triangles_[i + 1], 1}};
        const Vec3 c = Vec3{toWorld * engine::Vec4{triangles_[i + 2], 1}};
        Vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length <= 1e-9f) continue;
        n /= length;
        const Vec3 mid = (a + b + c) / 3.0f;
        // Faces of the convex shapes point away from their centre; a plane faces its own up.
        if (twoSided) {
            n = transform().up();
        } else if (glm::dot(n, mid - centre) < 0) {
            n = -n;
        }
        const Vec3 toEye = ortho ? -eye.forward() : eye.position() - mid;
        if (glm::dot(n, toEye) <= 0) {
            if (!twoSided) continue;
            n = -n;
        }
        const float light = kAmbient + kDiffuse * std::max(0.0f, glm::dot(n, kTowardLight));
        const engine::Color shade{_color.r * tint.r * light, _color.g * tint.g * light,
                                  _color.b * tint.b * light, _color.a * tint.a};
        visible_.push_back(Visible{pass.WorldToCamera(mid).z, a, b, c, shade});
    }
    std::sort(visible_.begin(), visible_.end(),
              [](const Visible& x, const Visible& y) { return x.depth > y.depth; });

    auto& positions = pass.scratchPositions();
    auto& colors = pass.scratchColors();
    auto& indices = pass.scratchIndices();
    positions.clear();
    colors.clear();
    indices.clear();
    for (const Visible& t : visible_) {
        const int base = static_cast<int>(positions.size());
        positions.insert(positions.end(), {t.a, t.b, t.c});
        colors.insert(colors.end(), {t.color, t.color, t.color});
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
    pass.DrawMesh(engine::Mat4{1.0f}, positions, colors, {}, indices, engine::Color{1, 1, 1, 1}, nullptr,
                  m ? m->blendMode() : engine::BlendMode::Alpha);
}
