#pragma once
// 3D casts against the active scene's Physics3DWorld (Scene::Active()), and ignored collider
// pairs in the colliders' own scene; see Physics3DWorld for what each answers.
#include "engine/core/Layers.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/physics3d/RaycastHit.h"

namespace engine {

class Collider;

class Physics3D {
public:
    static constexpr LayerMask kDefaultRaycastLayers = Physics3DWorld::kDefaultRaycastLayers;

    static Vec3 gravity();
    static void SetGravity(Vec3 gravity);

    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask, RaycastHit& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = 1e5f,
                        LayerMask layerMask = kDefaultRaycastLayers);
    static bool Linecast(Vec3 from, Vec3 to, LayerMask layerMask, RaycastHit& hit);
    static bool Linecast(Vec3 from, Vec3 to, LayerMask layerMask = kDefaultRaycastLayers);
    static void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
};

}  // namespace engine
