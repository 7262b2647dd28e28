/*
 * Thin helpers over the engine's transforms: most forward to one engine call, and the GameObject
 * overloads go through the Transform ones, so a change to the tag search or the distance there
 * reaches both.
 */
#include "kit/utils/TransformExtension.h"

#include "engine/math/Vector.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

void TransformExtension::SetLocalY(Transform& transform, float value) {
    // Position is read and set as a whole vector, so the edit is made on a copy and written back.
    Vec3 p = transform.localPosition();
    p.y = value;
    transform.SetLocalPosition(p);
}

void TransformExtension::SetY(Transform& transform, float value) {
    Vec3 p = transform.position();
    p.y = value;
    transform.SetPosition(p);
}

std::vector<Transform*> TransformExtension::GetChildrenByTag(const Transform& transform, std::string_view tag,
                                                             bool includeInactive) {
    std::vector<Transform*> all;
    transform.gameObject().GetComponentsInChildren<Transform>(all, includeInactive);
    // The engine call gathers the whole subtree, and this drops what lacks the tag while keeping
    // the order of the rest. The pointers are not owned by the caller.
    std::erase_if(all, [tag](const Transform* t) { return !t->CompareTag(tag); });
    return all;
}

std::vector<GameObject*> TransformExtension::GetChildrenByTag(const GameObject& gameObject,
                                                              std::string_view tag, bool includeInactive) {
    std::vector<GameObject*> found;
    for (Transform* t : GetChildrenByTag(gameObject.transform(), tag, includeInactive))
        found.push_back(&t->gameObject());
    return found;
}

std::vector<Transform*> TransformExtension::GetChildren(const Transform& transform) {
    const auto children = transform.children();
    // A copy of the list, so the caller may move or add children while walking it.
    return {children.begin(), children.end()};
}

float TransformExtension::Distance(const GameObject& a, const GameObject& b) {
    return Distance(a.transform(), b.transform());
}

float TransformExtension::Distance(const Transform& a, const Transform& b) {
    return engine::Distance(a.position(), b.position());
}

float TransformExtension::Distance(const Transform& a, Vec3 point) {
    return engine::Distance(a.position(), point);
}

void TransformExtension::SetActive(Transform& transform, bool isActive) {
    transform.gameObject().SetActive(isActive);
}
