/*
 * Keeps a list of the enabled cameras and converts points between world, camera, viewport and
 * screen space. OnEnable and OnDisable maintain the list that Main and AllCameras read. World
 * points pass through the view matrix, then CameraToViewport, then the pixel rect; the opposite
 * direction undoes those steps in reverse order. Both directions take their scale from
 * HalfExtentsAtUnitDepth and carry depth along in z, so a projected point can be turned back into
 * a world point. Rays are built on the same path, starting at the near plane.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Immortal: cameras of scenes torn down during static destruction must still find it.
std::vector<Camera*>& Registry() {
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}

// Keeps a projection away from dividing by a zero depth: a point in the camera's plane lands far
// off screen on the side it lies instead of producing NaN.
float SafeDepth(float z) {
    constexpr float kTiny = 1e-6f;
    if (std::fabs(z) >= kTiny) return z;
    // The sign is kept so that a point just behind the plane still lands on the mirrored side;
    // zero itself counts as in front.
    return z < 0 ? -kTiny : kTiny;
}
}  // namespace

void Camera::Reflect(FieldVisitor& v) {
    Field(v, "_orthographic", orthographic_);
    Field(v, "_fieldOfView", fieldOfView_);
    Field(v, "_orthographicSize", orthographicSize_);
    Field(v, "_nearClipPlane", near_);
    Field(v, "_farClipPlane", far_);
    Field(v, "_backgroundColor", background_);
    Field(v, "_clearFlags", clearFlags_);
    // The mask travels through a signed int; with all 32 bits set it passes as -1 and converts
    // back to the same bits.
    int mask = static_cast<int>(cullingMask_.bits);
    Field(v, "_cullingMask", mask);
    cullingMask_.bits = static_cast<std::uint32_t>(mask);
    Field(v, "_depth", depth_);
    // Packed as x, y, width, height, so the Vec4's z and w hold a size, not a far corner.
    Vec4 r{rect_.x, rect_.y, rect_.width, rect_.height};
    Field(v, "_rect", r);
    rect_ = Rect{r.x, r.y, r.z, r.w};
}

void Camera::OnEnable() {
    Registry().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Registry(), this);
}

// The span views the live list, so enabling or disabling a camera while iterating over it can
// invalidate it.
std::span<Camera* const> Camera::AllCameras() {
    return Registry();
}

Camera* Camera::Main() {
    Scene* active = Scene::Active();
    Camera* fallback = nullptr;
    for (Camera* c : Registry()) {
        if (!c->CompareTag("MainCamera")) continue;
        // A match in the active scene wins at once; otherwise the earliest enabled tagged camera
        // from another scene is returned.
        if (&c->scene() == active) return c;
        if (!fallback) fallback = c;
    }
    return fallback;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // Clamped to the screen, as a rect reaching past the edge only draws its visible part.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect_.y, 0.0f, 1.0f) * h;
    // The edges are clamped, not the size: on an 800 pixel wide screen, x 0.5 with width 0.75 runs
    // from 400 to 800, leaving 400 pixels.
    const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f) * w, y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f) * h;
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

int Camera::pixelWidth() const {
    return static_cast<int>(std::lround(pixelRect().width));
}
int Camera::pixelHeight() const {
    return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    // A rect with no height reports 1, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vec2 Camera::HalfExtentsAtUnitDepth() const {
    // A 60 degree field of view gives tan(30°), about 0.577, so at depth 10 the view reaches about
    // 5.77 units above its centre.
    const float halfHeight = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * kDeg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    return InverseTRS(t.position(), t.rotation(), Vec3{1, 1, 1});
}

Mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    return TRS(t.position(), t.rotation(), Vec3{1, 1, 1});
}

Vec3 Camera::CameraToViewport(Vec3 c) const {
    const Vec2 half = HalfExtentsAtUnitDepth();
    // Perspective divides by depth, so points behind the camera come out mirrored. The returned z
    // is the unmodified depth, and its sign tells callers which side the point is on.
    const float scale = orthographic_ ? 1.0f : SafeDepth(c.z);
    const float nx = c.x / (half.x * scale), ny = c.y / (half.y * scale);
    return {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, c.z};
}

Vec3 Camera::ViewportToCamera(Vec3 vp) const {
    const Vec2 half = HalfExtentsAtUnitDepth();
    // Depth is used as given, so in perspective a z of 0 maps every viewport point to the camera's
    // own position.
    const float scale = orthographic_ ? 1.0f : vp.z;
    return {(vp.x * 2 - 1) * half.x * scale, (vp.y * 2 - 1) * half.y * scale, vp.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    return CameraToViewport(TransformPoint(worldToCameraMatrix(), world));
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return TransformPoint(cameraToWorldMatrix(), ViewportToCamera(viewport));
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    const Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 vp) const {
    const Rect r = pixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vec3 viewport) const {
    const Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_) return {onNear, transform().forward()};
    const Vec3 d = onNear - transform().position();
    const float len = glm::length(d);
    // With a near distance of 0 the point coincides with the camera and has no direction, so
    // forward is used.
    return {onNear, len > 0 ? d / len : transform().forward()};
}

Ray Camera::ScreenPointToRay(Vec3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
