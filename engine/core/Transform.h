#pragma once
// Transform: placement of a GameObject, relative to its parent. Positions in world units,
// rotations as unit quaternions, angles in degrees (conventions in engine/math/Types.h).
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
    JELLY_COMPONENT(Transform)
public:
    Transform() = default;
    // A copy takes the local placement only; the scene links copies into their hierarchy.
    Transform(const Transform& o)
        : Component(o),
          localPosition_(o.localPosition_),
          localRotation_(o.localRotation_),
          localScale_(o.localScale_) {}

    void Reflect(FieldVisitor& v) override;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkDirty();
    }
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkDirty();
    }
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);

    Vec3 position() const { return World().position; }
    void SetPosition(Vec3 world);
    Quat rotation() const { return World().rotation; }
    void SetRotation(Quat world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 degrees);
    // World scale, ignoring shear from rotated non-uniform parents.
    Vec3 lossyScale() const { return World().scale; }
    void SetPositionAndRotation(Vec3 position, Quat rotation);

    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    Vec3 forward() const { return rotation() * kForward; }
    // Turns the object so that forward points along `direction` (up kept near world up).
    void SetForward(Vec3 direction);
    void SetUp(Vec3 direction);
    void SetRight(Vec3 direction);

    void Translate(Vec3 offset, Space relativeTo = Space::Self);
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vec3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);
    void LookAt(Vec3 worldPoint, Vec3 worldUp = kUp);
    void LookAt(const Transform& target, Vec3 worldUp = kUp) { LookAt(target.position(), worldUp); }

    // Local point -> world point (with scale), and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Directions: rotation only.
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const;
    // Vectors: rotation and scale, no translation.
    Vec3 TransformVector(Vec3 local) const;
    Vec3 InverseTransformVector(Vec3 world) const;
    Mat4 localToWorldMatrix() const { return World().matrix; }
    Mat4 worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    std::span<Transform* const> children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A direct child by name, or a path "a/b/c".
    Transform* Find(std::string_view path) const;

private:
    friend class Scene;

    // The world placement, made from the parent's on first use after a change and kept until the
    // next: a dirty transform has only dirty descendants, so marking stops at a dirty child.
    struct WorldCache {
        Mat4 matrix{1.0f};
        Mat4 inverse{1.0f};  // worldToLocal, made only when asked for
        Vec3 position{0, 0, 0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1, 1, 1};
        bool dirty = true;
        bool inverseDirty = true;
    };
    const WorldCache& World() const {
        if (world_.dirty) UpdateWorld();
        return world_;
    }
    void UpdateWorld() const;
    // After any change of the local placement or of the parent.
    void MarkDirty();

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable WorldCache world_;
};

}  // namespace engine
