/*
 * Clones the shared mesh on the first call only; later calls return that copy.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

Mesh& MeshFilter::mesh() {
    if (!owns_) {
        const Mesh* shared = mesh_.get();
        mesh_ = Asset<Mesh>(shared ? std::make_shared<Mesh>(*shared) : std::make_shared<Mesh>());
        owns_ = true;
    }
    return *mesh_;
}

}  // namespace engine
