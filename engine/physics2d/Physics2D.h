#pragma once
// 2D queries against the active scene's Physics2DWorld (Scene::Active()); see Physics2DWorld for
// what each answers. With no active scene nothing is hit.
#include <vector>

#include "engine/core/Layers.h"
#include "engine/physics2d/RaycastHit2D.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);

    static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());
    static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::Everything());
    static void OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
    static bool Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastHit2D& hit);
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e5f,
                                LayerMask mask = LayerMask::Everything());
    static bool Linecast(Vec2 from, Vec2 to, LayerMask mask, RaycastHit2D& hit);
};

}  // namespace engine
