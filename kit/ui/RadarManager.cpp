#include "kit/ui/RadarManager.h"

#include <cassert>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Screen.h"

namespace {

constexpr float kTiny = 0.00001f;
constexpr float kRadToDeg = 57.29578f;

engine::Vec3 NormalizedOrZero(engine::Vec3 v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : engine::Vec3(0);
}

engine::Vec2 NormalizedOrZero(engine::Vec2 v) {
    const float length = glm::length(v);
    return length > kTiny ? v / length : engine::Vec2(0);
}

}  // namespace

bool RadarManager::Bounds::IntersectRay(engine::Vec3 origin, engine::Vec3 direction, float& distance) const {
    const engine::Vec3 min = center - size * 0.5f;
    const engine::Vec3 max = center + size * 0.5f;
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0) {
            // Parallel to this pair of planes: no limit from them if the origin lies between them.
            if (origin[axis] < min[axis] || origin[axis] > max[axis]) return false;
            continue;
        }
        float t0 = (min[axis] - origin[axis]) / direction[axis];
        float t1 = (max[axis] - origin[axis]) / direction[axis];
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
    }
    if (tNear > tFar || tFar < 0) return false;
    distance = tNear;
    return true;
}

void RadarManager::Reflect(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "_target", _target);
    Field(v, "_player", _player);
    Field(v, "_images", _images);
    Field(v, "_progressBarObject", _progressBarObject);
    Field(v, "_radarParent", _radarParent);
    Field(v, "_progress", _progress);
}

void RadarManager::Awake() {
    Singleton::Awake();
    _mainCamera.Reset(engine::Camera::Main());
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    _screenBounds.center = {w * 0.5f, h * 0.5f, 0};
    _screenBounds.size = {w * 0.9f, h * 0.9f, 0.9f};
    DisableRadars();
}

void RadarManager::DisableRadars() {
    for (const engine::Ref<engine::Image>& image : _images)
        if (image) image->SetEnabled(false);
}

void RadarManager::EnableRadar(engine::Vec2 radarCenter, engine::Vec2 direction) {
    for (const engine::Ref<engine::Image>& image : _images)
        if (image) image->SetEnabled(true);
    engine::Transform& arrow = _radarParent->transform();
    arrow.SetPosition({radarCenter.x, radarCenter.y, 0});
    arrow.SetRotation(engine::AngleAxis(std::atan2(direction.y, direction.x) * kRadToDeg, {0, 0, 1}));
    _progress->transform().SetRotation(engine::AngleAxis(180, {0, 0, 1}));
}

void RadarManager::SetProgressBarForTutorialEnabled(bool enabled) {
    _progressBarObject->SetActive(enabled);
}

void RadarManager::Update() {
    DisableRadars();
    engine::Transform* target = _target.Get();
    engine::Transform* player = _player.Get();
    if (!target || !player) return;
    // A file may list the camera after the radar; its camera registers only once the whole tree
    // is awake, so look again rather than fail.
    if (!_mainCamera) _mainCamera.Reset(engine::Camera::Main());
    assert(_mainCamera && "RadarManager needs a main camera in the scene");
    const engine::Camera& camera = *_mainCamera;

    // Bounds included; the depth is not looked at, so a target behind the camera that projects
    // into the view counts as shown.
    const engine::Vec3 v = camera.WorldToViewportPoint(target->position());
    if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return;

    _progress->SetFillAmount(std::fmod(engine::Time::TimeSinceStart() * 0.5f, 1.0f));

    const engine::Vec3 w = NormalizedOrZero(target->position() - player->position());
    const engine::Vec3 p = camera.WorldToScreenPoint(player->position());
    const engine::Vec3 q = camera.WorldToScreenPoint(player->position() + w);
    const engine::Vec2 d = NormalizedOrZero(engine::Vec2(q.x - p.x, q.y - p.y));
    // The target on the player's own point of the screen: no way to point, no arrow.
    if (d == engine::Vec2(0)) return;

    // Backwards from the player: with the player inside, the entry distance is minus the way to
    // the border toward the target.
    float t = 0;
    if (!_screenBounds.IntersectRay({p.x, p.y, 0}, {-d.x, -d.y, 0}, t)) return;
    EnableRadar(engine::Vec2(p.x, p.y) - d * t, d);
}
