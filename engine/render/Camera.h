#pragma once
// Camera: looks along its object's forward (+Z) and projects the world onto its part of the screen.
//
// Spaces, all with y up:
// - screen: pixels, origin at the bottom-left corner of the screen; z = depth in world units along
//   the camera's forward, measured from the camera.
// - viewport: the camera's rect as 0..1, (0, 0) its bottom-left corner, (1, 1) its top-right; z as
//   for the screen.
// - camera: x right, y up, z forward, origin at the camera, world units (the camera's own scale
//   is ignored, as for any view).
// Perspective cameras take a vertical field of view; orthographic ones a half height (size).
#include <span>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };
template <>
struct EnumNames<CameraClearFlags> {
    static constexpr std::string_view names[] = {"SolidColor", "DepthOnly", "Nothing"};
};

class Camera final : public Component {
    JELLY_COMPONENT(Camera)
public:
    void Reflect(FieldVisitor& v) override;

    // The enabled camera on an object tagged "MainCamera", preferring the active scene; null
    // when there is none.
    static Camera* Main();
    // Enabled cameras of every running scene, in the order they were enabled.
    static std::span<Camera* const> AllCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool o) { orthographic_ = o; }
    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float d) { far_ = d; }

    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    // Objects on layers outside the mask are not drawn by this camera.
    LayerMask cullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask m) { cullingMask_ = m; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // The part of the screen the camera draws to, as fractions (0, 0, 1, 1 is the whole screen).
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }

    // The camera's rect in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // Width / height of the camera's rect.
    float aspect() const;

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // From the near plane through the screen point; the direction is unit length.
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ViewportPointToRay(Vec3 viewport) const;

    Mat4 worldToCameraMatrix() const;
    Mat4 cameraToWorldMatrix() const;

    // Camera space to viewport and back (what the renderers use with a matrix of their own).
    Vec3 CameraToViewport(Vec3 cameraPoint) const;
    Vec3 ViewportToCamera(Vec3 viewport) const;
    // Half the view's width and height at depth 1 (perspective) or at any depth (orthographic).
    Vec2 HalfExtentsAtUnitDepth() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool orthographic_ = false;
    float fieldOfView_ = 60;
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    Color background_ = Color::FromHexRgb(0x8ED8F8);
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    LayerMask cullingMask_ = LayerMask::Everything();
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
};

}  // namespace engine
