#pragma once
// Scene: owns the game objects, runs the frame loop and holds the scene-wide services.
//
// Frame order (Frame):
//   input (services' BeginFrame); fixed steps from an accumulator, each: FixedUpdate, services'
//   Simulate then DeliverReports; services' BeforeUpdate (UI pointer events); Update; routines;
//   services' AfterUpdate (tweens); LateUpdate;
//   services' Render; end-of-frame routines; deferred destruction; services' EndFrame.
// The frame delta is clamped to Time::MaximumDeltaTime() before scaling.
//
// Changing the scene while it is being walked is safe: components added during a step take
// their first step next frame, destruction waits for the end of the frame.
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneService.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The loaded scene that scene-wide lookups (Singleton) search; the newest scene by default.
    static Scene* Active() { return active_; }
    void MakeActive() { active_ = this; }

    // A holder of templates (prefabs, level templates): its objects never run any step.
    void SetDormant(bool dormant) { dormant_ = dormant; }
    bool IsDormant() const { return dormant_; }

    GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

    // Builds an object tree without running any step (a file loader filling fields); Awake and
    // OnEnable run for the tree when EndBuild is called for its root. Builds nest.
    void BeginBuild() { ++building_; }
    void EndBuild(GameObject& root);

    // Copies an object tree (from this scene or another) with its components; references inside
    // the copied tree are remapped to the copies, references outside it are kept.
    // With a parent, the copy keeps its local placement under it.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent = nullptr);
    template <class T>
    T& Instantiate(const T& component, Transform* parent = nullptr) {
        GameObject& copy = Instantiate(component.gameObject(), parent);
        return *static_cast<T*>(CopyOf(component, copy));
    }

    // Destroys a GameObject (with its children) or a component at the end of this frame, or
    // `delaySeconds` of scaled time later. Until then it is still found and still runs.
    void Destroy(Object& object, float delaySeconds = 0);
    // Now, mid-frame; for level unloading and tests. Never from inside the object's own step.
    void DestroyImmediate(Object& object);

    std::span<GameObject* const> roots() const { return roots_; }
    std::size_t objectCount() const { return objects_.size(); }

    // First component of type T on an active object, in hierarchy order.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out) const;
    template <class T>
    int CountObjectsOfType() const;
    GameObject* Find(std::string_view name) const;  // active objects, by name
    GameObject* FindWithTag(std::string_view tag) const;

    // The service of type S, made on first use (from (Scene&) if it takes one).
    template <class S>
    S& Service();
    template <class S>
    S* FindService() const;
    template <class S>
    S& AddService(std::unique_ptr<S> service);

    // One frame of `realDelta` seconds.
    void Frame(float realDelta);
    // OnApplicationQuit to every component and service, once.
    void Quit();

    // Routines (Behaviour::StartRoutine goes through here).
    RoutineId StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Behaviour& owner);
    std::size_t routineCount() const;

    // Visits every object depth first in hierarchy order; return false from fn to stop.
    template <class Fn>
    bool ForEachInHierarchy(Fn&& fn, bool includeInactive = false) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct RoutineEntry {
        Routine::Handle handle;
        Behaviour* owner;
        std::shared_ptr<LifeBlock> ownerLife;
        RoutineId id;
        bool stopped;
    };
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<LifeBlock> life;
        double due;  // on Time::FrameClock
        bool done;
    };

    // Lifecycle plumbing, called by GameObject and Component.
    void Attach(Component& c);  // a new component on an object of this scene
    void SetActive(GameObject& obj, bool active);
    void HierarchyChanged(GameObject& obj, bool wasActive);
    void SetSubtreeActive(GameObject& obj, bool parentActive);
    void Deactivate(GameObject& obj);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void AwakeAndEnable(GameObject& obj);
    void DestroyNow(GameObject& obj);
    void DestroyNow(Component& c);
    void Unregister(Component& c);
    bool Running(const Component& c) const;
    void RunPendingStarts();
    void RunPhase(Phase phase);
    void StepRoutines(bool endOfFrame);
    void RunDueDestruction();
    void Compact();
    void RemoveRoot(GameObject& obj);
    Component* CopyOf(const Component& original, GameObject& copyRoot) const;
    GameObject& CopyTree(const GameObject& original, Transform* parent, std::vector<std::pair<const Object*, Object*>>& remap);
    void RemoveObject(GameObject& obj);
    template <class Fn>
    void ForEachService(Fn&& fn);
    template <class Fn>
    static bool Walk(GameObject& obj, Fn& fn, bool includeInactive);

    static inline Scene* active_ = nullptr;
    bool dormant_ = false;
    int building_ = 0;
    bool steppingRoutines_ = false;
    bool quitting_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> live_;          // awoken components, in the order they woke
    std::vector<Component*> pendingStart_;  // awoken, not yet started
    std::vector<PendingDestroy> destroyQueue_;
    // The subtrees being destroyed, one list per nesting level (an OnDestroy may destroy more),
    // kept between frames so that destruction allocates nothing once warm. A deque, so that a
    // deeper level never moves the lists of the levels above it.
    std::deque<std::vector<GameObject*>> destroyScratch_;
    std::size_t destroyDepth_ = 0;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 0;
    bool liveDirty_ = false;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneService>>> services_;
};

template <class Fn>
bool Scene::Walk(GameObject& obj, Fn& fn, bool includeInactive) {
    if (!includeInactive && !obj.activeInHierarchy()) return true;
    if (!fn(obj)) return false;
    for (Transform* child : obj.transform().children())
        if (!Walk(child->gameObject(), fn, includeInactive)) return false;
    return true;
}

template <class Fn>
bool Scene::ForEachInHierarchy(Fn&& fn, bool includeInactive) const {
    for (GameObject* root : roots_)
        if (!Walk(*root, fn, includeInactive)) return false;
    return true;
}

template <class T>
T* Scene::FindObjectOfType() const {
    T* found = nullptr;
    ForEachInHierarchy([&](GameObject& o) {
        found = o.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out) const {
    ForEachInHierarchy([&](GameObject& o) {
        o.GetComponents<T>(out);
        return true;
    });
}

template <class T>
int Scene::CountObjectsOfType() const {
    int n = 0;
    ForEachInHierarchy([&](GameObject& o) {
        for (const auto& c : o.components())
            if (dynamic_cast<T*>(c.get())) ++n;
        return true;
    });
    return n;
}

template <class S>
S* Scene::FindService() const {
    for (const auto& [type, service] : services_)
        if (type == std::type_index(typeid(S))) return static_cast<S*>(service.get());
    return nullptr;
}

template <class S>
S& Scene::AddService(std::unique_ptr<S> service) {
    S& ref = *service;
    auto at = services_.begin();
    while (at != services_.end() && at->second->Order() <= ref.Order()) ++at;
    services_.emplace(at, std::type_index(typeid(S)), std::move(service));
    return ref;
}

template <class S>
S& Scene::Service() {
    if (S* s = FindService<S>()) return *s;
    if constexpr (std::is_constructible_v<S, Scene&>) {
        return AddService(std::make_unique<S>(*this));
    } else {
        return AddService(std::make_unique<S>());
    }
}

template <class Fn>
void Scene::ForEachService(Fn&& fn) {
    // Index loop: a service may make another service on first use.
    for (std::size_t i = 0; i < services_.size(); ++i) fn(*services_[i].second);
}

}  // namespace engine
