/*
 * Forwards static 2D queries and gravity to the Physics2DWorld service of the active scene, looked
 * up afresh on each call. Without an active scene, queries find nothing and setting gravity has no
 * effect.
 */
#include "engine/physics2d/Physics2D.h"

#include "engine/core/Scene.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

namespace {
Physics2DWorld* ActiveWorld() {
    Scene* s = Scene::Active();
    return s ? &s->Service<Physics2DWorld>() : nullptr;
}
}  // namespace

Vec2 Physics2D::gravity() {
    Physics2DWorld* w = ActiveWorld();
    // Without a scene the default is reported, even after a SetGravity call, which stores nothing
    // in that case.
    return w ? w->gravity() : Physics2DWorld::kDefaultGravity;
}

void Physics2D::SetGravity(Vec2 g) {
    if (Physics2DWorld* w = ActiveWorld()) w->SetGravity(g);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerMask mask) {
    Physics2DWorld* w = ActiveWorld();
    return w ? w->OverlapPoint(point, mask) : nullptr;
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, LayerMask mask) {
    Physics2DWorld* w = ActiveWorld();
    return w ? w->OverlapCircle(center, radius, mask) : nullptr;
}

void Physics2D::OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out) {
    // The world appends to out, so colliders already in the list stay there.
    if (Physics2DWorld* w = ActiveWorld()) w->OverlapCircle(center, radius, mask, &out);
}

bool Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastHit2D& hit) {
    // Cleared before the world is looked up, so a miss or a missing scene leaves no earlier hit
    // behind.
    hit = {};
    Physics2DWorld* w = ActiveWorld();
    return w && w->Raycast(origin, direction, distance, mask, hit);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
    RaycastHit2D hit;
    Raycast(origin, direction, distance, mask, hit);
    return hit;
}

bool Physics2D::Linecast(Vec2 from, Vec2 to, LayerMask mask, RaycastHit2D& hit) {
    hit = {};
    Physics2DWorld* w = ActiveWorld();
    return w && w->Linecast(from, to, mask, hit);
}

}  // namespace engine
