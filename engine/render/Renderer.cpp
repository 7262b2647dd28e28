/*
 * Ties a drawing component to its scene's RenderService and manages whether its material is shared
 * or its own. service_ is set and cleared by the service, and both OnDisable and the destructor go
 * through it.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderService.h"

namespace engine {

// service_ and serial_ keep their defaults, so the copy is unregistered until its own OnEnable.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      material_(other.material_),
      ownsMaterial_(false),
      sortingLayer_(other.sortingLayer_),
      sortingOrder_(other.sortingOrder_) {}

Renderer::~Renderer() {
    if (service_) service_->Unregister(*this);
}

void Renderer::Reflect(FieldVisitor& v) {
    Field(v, "_sharedMaterial", material_);
    Field(v, "_sortingLayer", sortingLayer_);
    Field(v, "_sortingOrder", sortingOrder_);
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
    material_ = Asset<Material>(std::move(material));
    // The next material() call therefore copies the new material instead of changing the shared
    // one.
    ownsMaterial_ = false;
}

Material& Renderer::material() {
    if (!ownsMaterial_) {
        const Material* shared = material_.get();
        material_ =
            Asset<Material>(shared ? std::make_shared<Material>(*shared) : std::make_shared<Material>());
        material_->SetName(material_->name() + " (Instance)");
        ownsMaterial_ = true;
    }
    return *material_;
}

Vec3 Renderer::SortPosition() const {
    return transform().position();
}

void Renderer::OnEnable() {
    scene().Service<RenderService>().Register(*this);
}

void Renderer::OnDisable() {
    if (service_) service_->Unregister(*this);
}

}  // namespace engine
