#pragma once
// Component: the unit of behaviour attached to a GameObject.
//
// Lifecycle, run by the scene: Awake on creation of an active object (or its first activation),
// OnEnable, Start before the first Update or FixedUpdate, then Update / FixedUpdate /
// LateUpdate, OnDisable, OnDestroy. Inactive objects and disabled components get no steps.
// A component is owned by its GameObject; everyone else holds a Ref to it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
struct Collision2D;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    ~Component() override = default;

    virtual const ComponentType& Type() const = 0;
    virtual std::unique_ptr<Component> Clone() const = 0;
    // Declares the component's fields (see Fields.h).
    virtual void Reflect(FieldVisitor&) {}
    // Runs after the fields were loaded from a file (what an editor would run on edit).
    virtual void OnValidate() {}

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, not destroyed.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The application is quitting; every component hears it once.
    virtual void OnApplicationQuit() {}

    // Collision begin reports, delivered after the physics step that found them.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionEnter(const Collision&) {}

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyPending_ = false;
    std::uint8_t phases_ = 0;
    std::size_t liveIndex_ = 0;
};

template <class T>
ComponentType MakeComponentType(std::string_view name, std::uint8_t phases) {
    std::unique_ptr<Component> (*create)() = nullptr;
    if constexpr (std::is_default_constructible_v<T>) create = [] { return std::unique_ptr<Component>(new T()); };
    return ComponentType{name, create, phases};
}

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Inside Reflect: a component of type T must sit on the same object (what the component reaches
// with GetComponent<T>() and cannot do without). Loaders refuse a file that leaves it out.
template <class T>
void Companion(FieldVisitor& v) {
    v.Companion(T::StaticType().name, [](const Component& self) { return self.GetComponent<T>() != nullptr; });
}

// Inside Reflect: a T must be somewhere in the scene the component runs in. The scene is only
// declared here: the look-up is spelled on a deduced type so that it is checked where Reflect is
// defined, beside the scene's full declaration.
template <class T, class SceneType>
bool HoldsObjectOfType(const SceneType& scene) {
    return scene.template FindObjectOfType<T>() != nullptr;
}
template <class T>
void InScene(FieldVisitor& v) {
    v.InScene(T::StaticType().name, [](const Component& self) { return HoldsObjectOfType<T>(self.scene()); });
}
}  // namespace engine
