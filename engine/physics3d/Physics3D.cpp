/*
 * Passes physics calls on to the Physics3DWorld of the active scene, looked up afresh on each
 * call, so they follow a change of scene. With no active scene, casts miss, gravity reads as the
 * default and setting it has no effect. The ignore-pair calls work on the scene of the first
 * collider instead, active or not.
 */
#include "engine/physics3d/Physics3D.h"

#include "engine/core/Scene.h"
#include "engine/physics3d/Collider.h"

namespace engine {

namespace {
Physics3DWorld* ActiveWorld() {
    Scene* s = Scene::Active();
    return s ? &s->Service<Physics3DWorld>() : nullptr;
}
}  // namespace

Vec3 Physics3D::gravity() {
    Physics3DWorld* w = ActiveWorld();
    return w ? w->gravity() : Physics3DWorld::kDefaultGravity;
}

void Physics3D::SetGravity(Vec3 g) {
    if (Physics3DWorld* w = ActiveWorld()) w->SetGravity(g);
}

bool Physics3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask,
                        RaycastHit& hit) {
    // Cleared before the world is looked up, so a caller reusing the struct never sees an earlier
    // hit when there is no world.
    hit = {};
    Physics3DWorld* w = ActiveWorld();
    return w && w->Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics3D::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask layerMask) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

bool Physics3D::Linecast(Vec3 from, Vec3 to, LayerMask layerMask, RaycastHit& hit) {
    hit = {};
    Physics3DWorld* w = ActiveWorld();
    return w && w->Linecast(from, to, layerMask, hit);
}

bool Physics3D::Linecast(Vec3 from, Vec3 to, LayerMask layerMask) {
    RaycastHit hit;
    return Linecast(from, to, layerMask, hit);
}

void Physics3D::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    a.scene().Service<Physics3DWorld>().IgnoreCollision(a, b, ignore);
}

bool Physics3D::GetIgnoreCollision(const Collider& a, const Collider& b) {
    // FindService may give null, and a scene without a physics world has no ignored pairs.
    const Physics3DWorld* w = a.scene().FindService<Physics3DWorld>();
    return w && w->IsIgnored(a, b);
}

}  // namespace engine
