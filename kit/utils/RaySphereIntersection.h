#pragma once
// RaySphereIntersection: an aid that shows where a ray meets a circle in the x-y plane. `_center`
// and `_rayOrigin` are typed in as offsets from the object and become world positions on
// creation. While its object is shown it draws the circle as a blue wire sphere, the ray's origin
// as a yellow dot, the ray in green and a green dot at the far meeting point.
//
// In a scene or prefab file:
//   {
//     "type": "RaySphereIntersection",
//     "fields": {
//       "_radius": 0.8,
//       "_center": [0, 0],
//       "_rayOrigin": [-1.3, -0.4],
//       "_rayDirection": [0.958, 0.287]
//     }
//   }
#include "engine/render/Renderer.h"
#include "engine/math/Types.h"
#include "engine/render/Ray.h"

class RaySphereIntersection : public engine::Renderer {
    JELLY_COMPONENT(RaySphereIntersection)
public:
    // Parameters along the ray (its direction of unit length in 3D) where the line meets the
    // circle, the z parts ignored: t1 the far one, t2 the near one. Both NaN when the line misses
    // the circle; the result says whether it meets it (a touch included).
    static bool DetectIntersection(const engine::Ray& ray, engine::Vec2 center, float radius, float& t1,
                                   float& t2);

    void Reflect(engine::FieldVisitor& v) override;
    void Emit(engine::RenderPass& pass) override;
    engine::Vec3 SortPosition() const override { return _center; }

    float _radius = 1;
    engine::Vec3 _center{0, 0, 0};
    engine::Vec3 _rayOrigin{0, 0, 0};
    engine::Vec3 _rayDirection{0, 0, 0};

protected:
    void Awake() override;
};
