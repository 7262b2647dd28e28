#pragma once
// PrimitiveRenderer: draws a box, sphere, capsule or plane with flat shading: each face lit by one
// fixed light from above, faces turned away from the camera left out (a plane shows both sides),
// and the rest drawn back to front, so convex shapes read correctly without a depth buffer.
//
// _size is in the object's local units: the box's edges; the sphere's diameters (x, y, z); the
// capsule's diameter (x) and full height along local up (y); the plane's width (x) and depth (z)
// in its local x-z plane, facing local up.
//
// In a scene or prefab file:
//   {
//     "type": "PrimitiveRenderer",
//     "fields": {"_shape": "Box", "_size": [40, 1], "_color": "#8FD67A", "_sortingOrder": -100}
//   }
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Renderer.h"

enum class PrimitiveShape { Box, Sphere, Capsule, Plane };
template <>
struct engine::EnumNames<PrimitiveShape> {
    static constexpr std::string_view names[] = {"Box", "Sphere", "Capsule", "Plane"};
};

class PrimitiveRenderer final : public engine::Renderer {
    JELLY_COMPONENT(PrimitiveRenderer)
public:
    void Reflect(engine::FieldVisitor& v) override;
    void OnValidate() override { Build(); }
    void Emit(engine::RenderPass& pass) override;

    void SetShape(PrimitiveShape shape, engine::Vec3 size);
    void SetColor(engine::Color color) { _color = color; }
    engine::Color color() const { return _color; }
    // Triangles of the shape in local space, three corners each.
    const std::vector<engine::Vec3>& triangles() const { return triangles_; }

protected:
    void Awake() override;

private:
    struct Visible {
        float depth;  // camera-space z of the face's centre
        engine::Vec3 a, b, c;
        engine::Color color;
    };

    void Build();

    PrimitiveShape _shape = PrimitiveShape::Box;
    engine::Vec3 _size{1, 1, 1};
    engine::Color _color{1, 1, 1, 1};

    std::vector<engine::Vec3> triangles_;
    std::vector<Visible> visible_;  // per-frame scratch; keeps its capacity
};
