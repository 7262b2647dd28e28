#pragma once
// TransformExtension: placement shortcuts and tag searches on transforms and scene objects.
// Distances are between world positions, in world units.
//
//   TransformExtension::SetY(transform(), 0);
//   for (engine::Transform* t : TransformExtension::GetChildrenByTag(board, "Thorn")) ...
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

class TransformExtension {
public:
    // The y of the local (or world) position replaced; x and z kept.
    static void SetLocalY(engine::Transform& transform, float value);
    static void SetY(engine::Transform& transform, float value);

    // The transform itself and its descendants, depth first, whose object carries `tag`.
    // Without includeInactive an inactive object and everything under it are left out.
    static std::vector<engine::Transform*> GetChildrenByTag(const engine::Transform& transform,
                                                            std::string_view tag,
                                                            bool includeInactive = true);
    static std::vector<engine::GameObject*> GetChildrenByTag(const engine::GameObject& gameObject,
                                                             std::string_view tag,
                                                             bool includeInactive = true);
    // The direct children in child order.
    static std::vector<engine::Transform*> GetChildren(const engine::Transform& transform);

    static float Distance(const engine::GameObject& a, const engine::GameObject& b);
    static float Distance(const engine::Transform& a, const engine::Transform& b);
    static float Distance(const engine::Transform& a, engine::Vec3 point);

    static void SetActive(engine::Transform& transform, bool isActive);
};
