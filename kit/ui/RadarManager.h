#pragma once
// RadarManager: an arrow at the edge of the screen pointing toward a target while the target is
// out of the camera's view. The arrow sits where the line from the player's place on screen
// toward the target leaves a rectangle 5 % in from each screen edge, turned along that line, and
// its circular fill refills every 2 s while it shows. Rebuilt from scratch every frame. The arrow
// is placed in screen pixels: it belongs on an overlay canvas.
//
// In a scene or prefab file:
//   {
//     "type": "RadarManager",
//     "fields": {
//       "_target": {"ref": "target"},
//       "_player": {"ref": "player"},
//       "_images": [{"ref": "arrowImage"}, {"ref": "radarFill"}],
//       "_progressBarObject": {"ref": "radarTutorialBar"},
//       "_radarParent": {"ref": "radarArrow"},
//       "_progress": {"ref": "radarFill"}
//     }
//   }
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

class RadarManager final : public engine::Singleton<RadarManager> {
    JELLY_COMPONENT(RadarManager)
public:
    // An axis-aligned box by centre and size.
    struct Bounds {
        engine::Vec3 center{0, 0, 0};
        engine::Vec3 size{0, 0, 0};
        // The slab test: the distance along `direction` at which the ray enters the box (negative
        // when the origin is inside), or false when the ray misses.
        bool IntersectRay(engine::Vec3 origin, engine::Vec3 direction, float& distance) const;
    };

    void Reflect(engine::FieldVisitor& v) override;

    // Every arrow image off (their objects stay active).
    void DisableRadars();
    // Every arrow image on; the arrow at (radarCenter, 0) in screen pixels, turned toward
    // `direction`; its fill image kept upright-turned at 180 degrees whatever the arrow's turn.
    void EnableRadar(engine::Vec2 radarCenter, engine::Vec2 direction);
    void SetProgressBarForTutorialEnabled(bool enabled);

    // The radar rectangle in screen pixels, fixed on creation.
    const Bounds& screenBounds() const { return _screenBounds; }

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _target;
    engine::Ref<engine::Transform> _player;
    std::vector<engine::Ref<engine::Image>> _images;
    engine::Ref<engine::GameObject> _progressBarObject;
    engine::Ref<engine::RectTransform> _radarParent;
    engine::Ref<engine::Image> _progress;
    engine::Ref<engine::Camera> _mainCamera;
    Bounds _screenBounds;
};
