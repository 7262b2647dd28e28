/*
 * Measures a sprite as an axis-aligned world-space box and draws that box as a closed outline.
 * InitBounds writes _targetBounds, and Emit works from the stored box alone, without looking at
 * the sprite. When the target or its sprite is missing, the last measured box stays in use.
 */
#include "kit/utils/BoundryDrower.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "kit/utils/EditorMarkers.h"
#include "kit/utils/GizmoLines.h"

void BoundryDrower::Reflect(engine::FieldVisitor& v) {
    engine::Renderer::Reflect(v);
    engine::Field(v, "_target", _target);
    engine::Field(v, "_gizmoColor", _gizmoColor);
    engine::Field(v, "_targetBounds", _targetBounds);
}

void BoundryDrower::RegisterEditorMarkers() {
    EditorMarkers::AddMethod<BoundryDrower>("InitBounds", ExposeMethodInEditorAttribute(),
                                            &BoundryDrower::InitBounds);
}

void BoundryDrower::InitBounds() {
    const engine::SpriteRenderer* target = _target.Get();
    if (!target || !target->sprite()) return;
    engine::Rect local = target->localBounds();
    // A flip mirrors the quad about the object's origin.
    if (target->flipX())
        local = engine::Rect::MinMax(-local.xMax(), local.yMin(), -local.xMin(), local.yMax());
    // Negating swaps the ends, so the old maximum gives the new minimum: y from -1 to 3 becomes -3
    // to 1.
    if (target->flipY())
        local = engine::Rect::MinMax(local.xMin(), -local.yMax(), local.xMax(), -local.yMin());
    const engine::Transform& t = target->transform();
    // All four corners are needed because rotation can make any of them the extreme. A 2 by 2
    // sprite centred on its origin and turned 45 degrees gets x and y extents of about 1.41, not
    // 1.
    engine::Vec3 lo = t.TransformPoint({local.xMin(), local.yMin(), 0});
    engine::Vec3 hi = lo;
    for (const engine::Vec2 corner :
         {local.max(), engine::Vec2(local.xMin(), local.yMax()), engine::Vec2(local.xMax(), local.yMin())}) {
        const engine::Vec3 p = t.TransformPoint({corner.x, corner.y, 0});
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    _targetBounds.center = (lo + hi) * 0.5f;
    _targetBounds.extents = (hi - lo) * 0.5f;
}

void BoundryDrower::InitRenderer() {
    if (!_target) _target = GetComponent<engine::SpriteRenderer>();
}

void BoundryDrower::Emit(engine::RenderPass& pass) {
    const engine::Vec3 c = _targetBounds.center, e = _targetBounds.extents;
    if (e == engine::Vec3(0, 0, 0)) return;  // nothing measured yet
    // Corners run around the perimeter, so the closed loop follows the edges and not the
    // diagonals.
    const engine::Vec3 outline[] = {c - e, {c.x - e.x, c.y + e.y, c.z}, c + e, {c.x + e.x, c.y - e.y, c.z}};
    GizmoLines::Draw(pass, outline, true, _gizmoColor);
}
