/*
 * Keeps each object's placement as local position, rotation and scale, and derives the world
 * placement through the parent chain on demand. Setters write the local fields and mark the
 * subtree dirty; the next world read rebuilds the cache, parents first. World-space setters
 * convert into the parent's space before storing. Reparenting and sibling moves edit the parent's
 * child list, or the scene's root list for an object without a parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cassert>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {
// Matrices apply right to left: scale, then rotation, then translation. With scale 2 and
// translation (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0).
Mat4 Trs(Vec3 t, Quat r, Vec3 s) {
    return glm::translate(Mat4(1.0f), t) * glm::mat4_cast(r) * glm::scale(Mat4(1.0f), s);
}
}  // namespace

void Transform::Reflect(FieldVisitor& v) {
    // Far beyond any level or scene (a board is about 8 units across), and near enough that
    // physics, drawing and the grids built over them keep their precision.
    Field(v, "position", localPosition_, Range{-1e6, 1e6});
    Field(v, "rotation", localRotation_);
    Field(v, "scale", localScale_, Range{-1e4, 1e4});
    // A loading visitor writes the fields directly.
    MarkDirty();
}

void Transform::MarkDirty() {
    if (world_.dirty) return;  // its descendants are dirty already
    world_.dirty = world_.inverseDirty = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    // The same arithmetic as walking the parent chain on every call, so cached and fresh agree
    // to the bit.
    WorldCache& w = world_;
    const Mat4 local = Trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // World() brings the parent up to date first, recursively up to the root. So a clean
        // transform never hangs under a dirty one, which is what lets MarkDirty stop early.
        const WorldCache& p = parent_->World();
        w.matrix = p.matrix * local;
        w.position = Vec3(p.matrix * Vec4(localPosition_, 1.0f));
        w.rotation = p.rotation * localRotation_;
        // Multiplied axis by axis, so shear is not represented; the full matrix above does carry
        // it.
        w.scale = p.scale * localScale_;
    } else {
        w.matrix = local;
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    w.dirty = false;
    // The old inverse belongs to the previous matrix; worldToLocalMatrix remakes it when asked.
    w.inverseDirty = true;
}

void Transform::SetLocalRotation(Quat q) {
    // Rotate stores products of quaternions through here, so normalizing keeps rounding errors
    // from building up in the length.
    localRotation_ = Normalized(q);
    MarkDirty();
}
Vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localRotation_ = Euler(degrees);
    MarkDirty();
}

void Transform::SetPosition(Vec3 world) {
    // Under a parent at x = 10 with scale 2 and no rotation, world x = 14 is stored as local x =
    // 2.
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    MarkDirty();
}

void Transform::SetRotation(Quat world) {
    world = Normalized(world);
    // Solves UpdateWorld's product, world = parent * local, for the local rotation.
    localRotation_ = parent_ ? Normalized(glm::inverse(parent_->rotation()) * world) : world;
    MarkDirty();
}

Vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(Euler(degrees));
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(Vec3 direction) {
    SetRotation(LookRotation(direction, kUp));
}
void Transform::SetUp(Vec3 direction) {
    // The turn from the current up to the new one goes on top of the present rotation, so the old
    // heading carries over instead of being rebuilt from scratch.
    SetRotation(FromToRotation(up(), direction) * rotation());
}
void Transform::SetRight(Vec3 direction) {
    SetRotation(FromToRotation(right(), direction) * rotation());
}

void Transform::Translate(Vec3 offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so its length stays in world units even under a
    // scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(Vec3 eulerDegrees, Space relativeTo) {
    Quat q = Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; multiplying the world rotation
    // on the left turns about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(Vec3 axis, float degrees, Space relativeTo) {
    Quat q = AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    Quat q = AngleAxis(degrees, axis);
    // The offset from the pivot is turned and added back: 180 degrees about y around (1, 0, 0)
    // takes (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 worldUp) {
    SetRotation(LookRotation(worldPoint - position(), worldUp));
}

Mat4 Transform::worldToLocalMatrix() const {
    const WorldCache& w = World();
    if (w.inverseDirty) {
        world_.inverse = glm::inverse(w.matrix);
        world_.inverseDirty = false;
    }
    return world_.inverse;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // w = 1 lets the matrix's translation apply; the vector versions below pass 0 to drop it.
    return Vec3(localToWorldMatrix() * Vec4(local, 1.0f));
}
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 1.0f));
}
Vec3 Transform::InverseTransformDirection(Vec3 world) const {
    return glm::inverse(rotation()) * world;
}
Vec3 Transform::TransformVector(Vec3 local) const {
    return Vec3(localToWorldMatrix() * Vec4(local, 0.0f));
}
Vec3 Transform::InverseTransformVector(Vec3 world) const {
    return Vec3(worldToLocalMatrix() * Vec4(world, 0.0f));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make root() loop forever and World() recurse without end.
    assert((!newParent || !newParent->IsChildOf(*this)) && "a transform cannot become its own descendant");
    assert((!newParent || &newParent->scene() == &scene()) && "parent and child must share a scene");
    // Read before the links change, because these values are derived through the old parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = gameObject().activeInHierarchy();

    if (parent_)
        std::erase(parent_->children_, this);
    else
        scene().RemoveRoot(gameObject());
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene().roots_.push_back(&gameObject());

    // Before anything reads it again: the world placement was made from the old parent.
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1.0f);
        // Undoes the parent's scale on each axis: world 6 under a parent of 2 gives local 3. An
        // axis where the parent's scale is 0 gets 0, avoiding a division by zero.
        localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                           ps.z != 0 ? worldScale.z / ps.z : 0);
        MarkDirty();
    }
    // Called last, when links and placement are final, with the active state from before the move.
    scene().HierarchyChanged(gameObject(), wasActive);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    assert(index >= 0 && index < childCount() && "child index out of range");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = scene().roots_;
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts positions without the item: in A, B, C, moving
    // A to 2 or to 9 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_)
        MoveTo(parent_->children_, this, index);
    else
        MoveTo(scene().roots_, &gameObject(), index);
}

void Transform::SetAsLastSibling() {
    // Larger than any real list; MoveTo clamps it to the end.
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->gameObject().name() == name) {
                // The first match in sibling order wins and there is no backtracking: if this
                // child lacks the rest of the path, a later child of the same name is not tried.
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // Each matched name moves at to a child, so at is still this only for an empty path, which
    // finds nothing.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

}  // namespace engine
