#pragma once
// Mesh: triangles in an object's local space, with optional per-vertex colours and texture
// coordinates (0..1, bottom-left origin). Meshes that change every frame (a jelly's body) are
// rebuilt in place: the vectors keep their capacity, so a warm rebuild allocates nothing.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh {
public:
    static constexpr const char* kAssetKind = "mesh";

    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    static MeshPtr Create(std::string name = {}) { return std::make_shared<Mesh>(std::move(name)); }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }

    // Direct access for rebuilding in place; colours and uvs are either empty or one per vertex.
    std::vector<Vec3>& vertices() { return vertices_; }
    std::vector<Color>& colors() { return colors_; }
    std::vector<Vec2>& uvs() { return uvs_; }
    std::vector<int>& indices() { return indices_; }
    std::span<const Vec3> vertices() const { return vertices_; }
    std::span<const Color> colors() const { return colors_; }
    std::span<const Vec2> uvs() const { return uvs_; }
    std::span<const int> indices() const { return indices_; }

    void SetVertices(std::span<const Vec3> v) { vertices_.assign(v.begin(), v.end()); }
    void SetColors(std::span<const Color> c) { colors_.assign(c.begin(), c.end()); }
    void SetUVs(std::span<const Vec2> uv) { uvs_.assign(uv.begin(), uv.end()); }
    void SetIndices(std::span<const int> i) { indices_.assign(i.begin(), i.end()); }
    void Clear();

    // A fan around `center` through the closed outline (counter-clockwise or not), in the z = 0
    // plane: vertex 0 is the centre, the outline follows. Texture coordinates map the square of
    // half-size `uvRadius` around the centre onto the whole texture (0 = fit the outline).
    void SetFan(Vec2 center, std::span<const Vec2> outline, float uvRadius = 0);
    // Built-in shapes in the z = 0 plane, centred on the origin, texture mapped to their square.
    static MeshPtr Quad(Vec2 size, std::string name = "quad");
    static MeshPtr Circle(float radius, int segments = 32, std::string name = "circle");

    // Centre of the axis-aligned box around the vertices (origin when empty).
    Vec3 BoundsCenter() const;
    // False when an index points past the vertices or a colour/uv list has the wrong length.
    bool IsValid() const;

private:
    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Color> colors_;
    std::vector<Vec2> uvs_;
    std::vector<int> indices_;
};

}  // namespace engine
