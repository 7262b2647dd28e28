#pragma once
// MeshFilter: holds the mesh a MeshRenderer on the same object draws. sharedMesh is drawn as it
// is; mesh() gives this object its own copy first (for meshes one object rebuilds every frame).
#include "engine/core/Component.h"
#include "engine/render/Asset.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
    JELLY_COMPONENT(MeshFilter)
public:
    MeshFilter() = default;
    // A copy shares the original's mesh; its own mesh() makes a fresh copy.
    MeshFilter(const MeshFilter& o) : Component(o), mesh_(o.mesh_) {}

    void Reflect(FieldVisitor& v) override { Field(v, "_mesh", mesh_); }

    Mesh* sharedMesh() const { return mesh_.get(); }
    const MeshPtr& sharedMeshPtr() const { return mesh_.ptr(); }
    void SetSharedMesh(MeshPtr mesh) {
        mesh_ = Asset<Mesh>(std::move(mesh));
        owns_ = false;
    }
    // This object's own mesh (an empty one when there was none).
    Mesh& mesh();

private:
    Asset<Mesh> mesh_;
    bool owns_ = false;
};

}  // namespace engine
