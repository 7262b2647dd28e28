#pragma once
// BoundryDrower: an aid that keeps the world-space bounds of a sprite, refreshed every frame, and
// outlines them in the x-y plane in `_gizmoColor` while its object is shown.
//
// In a scene or prefab file:
//   {"type": "BoundryDrower", "fields": {"_target": {"ref": "starSprite"}, "_sortingOrder": 1}}
#include "engine/render/Renderer.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"

class BoundryDrower : public engine::Renderer {
    JELLY_COMPONENT(BoundryDrower)
public:
    // An axis-aligned box; extents are half its size.
    struct Bounds {
        engine::Vec3 center{0, 0, 0};
        engine::Vec3 extents{0, 0, 0};
        void Reflect(engine::FieldVisitor& v) {
            engine::Field(v, "center", center);
            engine::Field(v, "extents", extents);
        }
    };

    void Reflect(engine::FieldVisitor& v) override;
    // After an edit or a load: the sprite renderer beside it when none is set, then the bounds.
    void OnValidate() override {
        InitRenderer();
        InitBounds();
    }

    const Bounds& targetBounds() const { return _targetBounds; }
    void Emit(engine::RenderPass& pass) override;
    engine::Vec3 SortPosition() const override { return _targetBounds.center; }

    // InitBounds as an editor button.
    static void RegisterEditorMarkers();

protected:
    void Awake() override { InitBounds(); }
    void Update() override { InitBounds(); }

private:
    // Leaves the bounds as they are while there is no sprite renderer to measure.
    void InitBounds();
    void InitRenderer();

    engine::Ref<engine::SpriteRenderer> _target;
    engine::Color _gizmoColor{1, 0.92156863f, 0.015686275f, 1};
    Bounds _targetBounds;
};
