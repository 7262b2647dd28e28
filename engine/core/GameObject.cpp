/*
 * Creates objects bound to a scene, hands activation and component start-up to that scene, and
 * answers hierarchy queries through the Transform.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

// Runs before the members are destroyed, so the object is already marked dead while its components
// go.
GameObject::~GameObject() { MarkDead(); }

void GameObject::SetLayer(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool active) { scene_->SetActive(*this, active); }

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
    assert(component && "AddComponent needs a component");
    Component& c = *component;
    // The back pointer and ownership must be in place before Attach, because Awake may run inside
    // it.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->Attach(c);
    return c;
}

std::size_t GameObject::ChildCount() const { return transform_->children().size(); }
GameObject& GameObject::ChildAt(std::size_t index) const { return transform_->children()[index]->gameObject(); }
GameObject* GameObject::ParentObject() const {
    Transform* p = transform_->parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace engine
