/*
 * Runs a scene's object lifecycle and frame loop. objects_ owns the game objects, which own their
 * components; live_, pendingStart_ and routines_ are side lists that Frame walks by index. Code
 * called from those walks may add to or remove from them, so removal nulls or flags an entry and a
 * later sweep erases it. Awake and OnEnable are held back while the scene is dormant or building_
 * is above zero, and AwakeAndEnable later catches up on a whole tree. Destruction runs callbacks
 * first, then marks objects dead so that handles read null, and frees memory last.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {

Scene::Scene() { active_ = this; }

Scene::~Scene() {
    // Makes a Quit call from an OnDestroy below return at once.
    quitting_ = true;
    while (!roots_.empty()) DestroyNow(*roots_.back());
    // Destroying the objects only flagged their routines as stopped; the coroutine frames are
    // freed here. Services go after that, so OnDestroy can still reach them.
    for (RoutineEntry& r : routines_)
        if (r.handle) Routine::DestroyChain(r.handle);
    routines_.clear();
    while (!services_.empty()) services_.pop_back();  // newest first
    if (active_ == this) active_ = nullptr;
}

// ---- objects ----------------------------------------------------------------------------

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject& obj = *owned;
    // index_ mirrors the object's position in objects_, so RemoveObject needs no search. Whatever
    // moves an entry must update it.
    obj.index_ = objects_.size();
    objects_.push_back(std::move(owned));

    // The Transform is placed by hand as component 0, a position CopyTree relies on. Being marked
    // awoken and started, it is not passed to Attach by AwakeAndEnable and so stays out of live_
    // and pendingStart_.
    auto transform = std::make_unique<Transform>();
    obj.transform_ = transform.get();
    transform->gameObject_ = &obj;
    transform->awoken_ = transform->started_ = true;
    obj.components_.push_back(std::move(transform));

    if (parent) {
        assert(&parent->scene() == this && "parent must be in this scene");
        obj.transform_->parent_ = parent;
        parent->children_.push_back(obj.transform_);
        obj.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(&obj);
    }
    return obj;
}

void Scene::RemoveRoot(GameObject& obj) {
    // The scene goes away last root first: that one costs nothing to find.
    if (!roots_.empty() && roots_.back() == &obj)
        roots_.pop_back();
    else
        std::erase(roots_, &obj);
}

// Swaps the last entry into the gap, so the order of objects_ means nothing. With five objects,
// removing index 1 moves the one at 4 to 1 and rewrites its index_.
void Scene::RemoveObject(GameObject& obj) {
    std::size_t i = obj.index_;
    assert(i < objects_.size() && objects_[i].get() == &obj);
    if (i + 1 != objects_.size()) {
        std::swap(objects_[i], objects_.back());
        objects_[i]->index_ = i;
    }
    objects_.pop_back();  // frees the object and its components
}

// Returning false from the visitor ends the walk, so the first match in hierarchy order wins.
// Inactive objects are skipped along with their subtrees; null means no match.
GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    ForEachInHierarchy([&](GameObject& o) {
        if (o.name() == name) found = &o;
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    ForEachInHierarchy([&](GameObject& o) {
        if (o.CompareTag(tag)) found = &o;
        return found == nullptr;
    });
    return found;
}

// ---- lifecycle ------------------------------------------------------------------------------

bool Scene::Running(const Component& c) const {
    return c.awoken_ && c.enabled_ && c.gameObject_->activeInHierarchy_ && c.IsAlive();
}

// Wakes a component, or returns early when it must wait; AwakeAndEnable calls this again once the
// tree may run. A disabled component still gets Awake here, but not OnEnable.
void Scene::Attach(Component& c) {
    c.phases_ = c.Type().phases;
    if (dormant_ || building_ > 0 || !c.gameObject_->activeInHierarchy_) return;
    c.awoken_ = true;
    // Registered before Awake, so components that Awake adds come later in live_ and start later.
    c.liveIndex_ = live_.size();
    live_.push_back(&c);
    pendingStart_.push_back(&c);
    c.Awake();
    // Tested again because Awake may have disabled the component or its object. Awake may also
    // have toggled enabled, in which case EnableComponent already called OnEnable and
    // enabledCalled_ prevents a second call.
    if (c.enabled_ && c.gameObject_->activeInHierarchy_ && !c.enabledCalled_ && c.IsAlive()) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

// Inner builds only count down. The outermost EndBuild wakes the tree of the root it is given, so
// that root must contain everything built inside.
void Scene::EndBuild(GameObject& root) {
    assert(building_ > 0 && "EndBuild without BeginBuild");
    if (--building_ == 0) AwakeAndEnable(root);
}

// Wakes parents before children and components in list order. It also serves reactivation:
// components that are already awoken get only OnEnable.
void Scene::AwakeAndEnable(GameObject& obj) {
    if (dormant_ || building_ > 0 || !obj.activeInHierarchy_ || !obj.IsAlive()) return;
    // Index loops: Awake may add components or children.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (!obj.activeInHierarchy_) return;  // an Awake deactivated its own object
        if (!c.awoken_) {
            Attach(c);
        } else if (c.enabled_ && !c.enabledCalled_) {
            c.enabledCalled_ = true;
            c.OnEnable();
        }
    }
    for (std::size_t i = 0; i < obj.transform_->children_.size(); ++i)
        AwakeAndEnable(obj.transform_->children_[i]->gameObject());
}

// enabledCalled_ pairs the callbacks: only a component that had OnEnable gets OnDisable. It is
// cleared before the call so that a handler disabling its own component does not trigger OnDisable
// again. Routines stopped here do not resume on reactivation.
void Scene::Deactivate(GameObject& obj) {
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.enabledCalled_) {
            c.enabledCalled_ = false;
            if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(*b);
            c.OnDisable();
        }
    }
    for (std::size_t i = 0; i < obj.transform_->children_.size(); ++i) {
        GameObject& child = obj.transform_->children_[i]->gameObject();
        // A child switched off by itself was already inactive, so its subtree has nothing to
        // disable.
        if (child.activeSelf_) Deactivate(child);
    }
}

// Updates flags only. The whole subtree is consistent before the first callback runs.
void Scene::SetSubtreeActive(GameObject& obj, bool parentActive) {
    obj.activeInHierarchy_ = parentActive && obj.activeSelf_;
    for (Transform* child : obj.transform_->children_) SetSubtreeActive(child->gameObject(), obj.activeInHierarchy_);
}

void Scene::SetActive(GameObject& obj, bool active) {
    if (obj.activeSelf_ == active) return;
    bool wasActive = obj.activeInHierarchy_;
    obj.activeSelf_ = active;
    HierarchyChanged(obj, wasActive);
}

// Callbacks run only when the effective state flips. Activating a child under an inactive parent
// sets its activeSelf_, but activeInHierarchy_ stays false and the function returns early. While
// dormant or building, just the flags change.
void Scene::HierarchyChanged(GameObject& obj, bool wasActive) {
    Transform* parent = obj.transform_->parent_;
    SetSubtreeActive(obj, !parent || parent->gameObject().activeInHierarchy_);
    if (wasActive == obj.activeInHierarchy_ || dormant_ || building_ > 0) return;
    if (obj.activeInHierarchy_)
        AwakeAndEnable(obj);
    else
        Deactivate(obj);
}

void Scene::EnableComponent(Component& c) {
    c.enabled_ = true;
    if (c.awoken_ && c.gameObject_->activeInHierarchy_ && !c.enabledCalled_ && !dormant_) {
        c.enabledCalled_ = true;
        c.OnEnable();
    }
}

void Scene::DisableComponent(Component& c) {
    c.enabled_ = false;
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(*b);
        c.OnDisable();
    }
}

// Nulls the slots instead of erasing them, because RunPhase or RunPendingStarts may be walking
// these lists. The identity test also covers the Transform, which is awoken but not in live_.
void Scene::Unregister(Component& c) {
    if (c.awoken_ && c.liveIndex_ < live_.size() && live_[c.liveIndex_] == &c) {
        live_[c.liveIndex_] = nullptr;
        liveDirty_ = true;
    }
    for (Component*& p : pendingStart_)
        if (p == &c) p = nullptr;
}

void Scene::RunPendingStarts() {
    bool any = false;
    // Index loop: a Start may create components that start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) {
            any = true;
            continue;
        }
        // The entry stays in the list, so Start still comes before the first Update however late
        // the component is enabled.
        if (!Running(*c)) continue;  // disabled or inactive: starts when it first runs
        // The slot is cleared before Start, which may grow the vector.
        pendingStart_[i] = nullptr;
        any = true;
        c->started_ = true;
        c->Start();
    }
    if (any) std::erase(pendingStart_, nullptr);
}

void Scene::RunPhase(Phase phase) {
    // The count is fixed up front, so components added by this phase are not visited. Nulls are
    // skipped and live_ does not shrink here, since Compact runs later in Frame.
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = live_[i];
        // started_ keeps out newcomers from an earlier phase: one created in Update is awake at
        // once but gets no LateUpdate until a RunPendingStarts has started it.
        if (!c || !(c->phases_ & phase) || !c->started_ || !Running(*c)) continue;
        switch (phase) {
            case kPhaseUpdate: c->Update(); break;
            case kPhaseFixedUpdate: c->FixedUpdate(); break;
            case kPhaseLateUpdate: c->LateUpdate(); break;
        }
    }
}

// ---- destruction ------------------------------------------------------------------------------

void Scene::Destroy(Object& object, float delaySeconds) {
    if (!object.IsAlive()) return;
    if (auto* obj = dynamic_cast<GameObject*>(&object)) {
        obj->destroyPending_ = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        assert(!dynamic_cast<Transform*>(c) && "a Transform goes with its GameObject");
        c->destroyPending_ = true;
    }
    // The life block is shared so that the queue can tell the object is gone without touching its
    // pointer. A negative delay counts as zero.
    destroyQueue_.push_back({&object, object.Life(), Time::FrameClock() + std::max(0.0f, delaySeconds), false});
}

void Scene::DestroyImmediate(Object& object) {
    if (!object.IsAlive()) return;
    if (auto* obj = dynamic_cast<GameObject*>(&object))
        DestroyNow(*obj);
    else if (auto* c = dynamic_cast<Component*>(&object))
        DestroyNow(*c);
}

void Scene::DestroyNow(GameObject& obj) {
    if (!obj.IsAlive()) return;
    if (obj.activeInHierarchy_ && !dormant_) Deactivate(obj);

    // Each nesting level has its own list. The outer call uses list 0 and raises the depth to 1,
    // so an OnDestroy that destroys another tree fills list 1 and leaves the outer list intact.
    if (destroyDepth_ == destroyScratch_.size()) destroyScratch_.emplace_back();
    std::vector<GameObject*>& subtree = destroyScratch_[destroyDepth_];
    subtree.clear();
    struct Nesting {
        std::size_t& depth;
        explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
        ~Nesting() { --depth; }
    } nesting(destroyDepth_);
    auto collect = [&](auto& self, GameObject& o) -> void {
        subtree.push_back(&o);
        for (Transform* child : o.transform_->children_) self(self, child->gameObject());
    };
    collect(collect, obj);

    // Every OnDestroy in the subtree runs before anything in it is marked dead or freed, so
    // handlers can still use their parents and children. Components that were never awoken are
    // skipped.
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_ && c.IsAlive() && !dynamic_cast<Transform*>(&c)) c.OnDestroy();
        }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) {
            Unregister(*c);
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) StopRoutines(*b);
            c->MarkDead();
        }
        o->MarkDead();
    }

    Transform* parent = obj.transform_->parent_;
    if (parent)
        std::erase(parent->children_, obj.transform_);
    else
        RemoveRoot(obj);
    // Children last-first so that indices stay valid while swapping out of objects_.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveObject(**it);
}

void Scene::DestroyNow(Component& c) {
    if (!c.IsAlive()) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) StopRoutines(*b);
    if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    Unregister(c);
    c.MarkDead();
    // Searched after the callbacks, which may have changed the list. Erasing keeps the other
    // components in order with the Transform at index 0, and it frees c, so nothing may use c
    // afterwards.
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Scene::RunDueDestruction() {
    if (destroyQueue_.empty()) return;
    const double now = Time::FrameClock();
    bool any = false;
    // Index loop: OnDestroy may ask for more destruction.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        PendingDestroy& e = destroyQueue_[i];
        if (e.done) continue;
        // Already destroyed by another route, such as a second Destroy of the same object or the
        // loss of its parent.
        if (!e.life->alive) {
            e.done = any = true;
            continue;
        }
        if (now + 1e-6f < e.due) continue;
        // The entry is finished with before the call: OnDestroy may queue more destruction and
        // reallocate the vector, leaving e dangling.
        e.done = any = true;
        Object* target = e.object;
        DestroyImmediate(*target);
    }
    if (any) std::erase_if(destroyQueue_, [](const PendingDestroy& e) { return e.done; });
}

// Closes the gaps while keeping wake order, then renumbers. With [A, null, C], C's liveIndex_ goes
// from 2 to 1.
void Scene::Compact() {
    if (!liveDirty_) return;
    std::erase(live_, nullptr);
    for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
    liveDirty_ = false;
}

// ---- instantiation ------------------------------------------------------------------------------

namespace {
using RemapTable = std::vector<std::pair<const Object*, Object*>>;

Object* Lookup(const RemapTable& table, const Object* original) {
    for (const auto& [from, to] : table)
        if (from == original) return to;
    return nullptr;
}

// Points every reference into the copied tree at the copy.
class RemapVisitor final : public ReferenceVisitor {
public:
    explicit RemapVisitor(const RemapTable& table) : table_(table) {}
    void Reference(std::string_view, RefSlot slot) override {
        // References to objects outside the tree, and null ones, have no entry in the table and
        // are left alone.
        if (Object* copy = Lookup(table_, slot.get(slot.ref))) slot.set(slot.ref, copy);
    }

private:
    const RemapTable& table_;
};
}  // namespace

GameObject& Scene::CopyTree(const GameObject& original, Transform* parent, RemapTable& remap) {
    GameObject& copy = CreateGameObject(original.name_, parent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    // Only the object's own flag is copied; Instantiate settles activeInHierarchy_ for the whole
    // copy afterwards.
    copy.activeSelf_ = original.activeSelf_;
    Transform& t = *copy.transform_;
    const Transform& ot = *original.transform_;
    t.localPosition_ = ot.localPosition_;
    t.localRotation_ = ot.localRotation_;
    t.localScale_ = ot.localScale_;
    t.MarkDirty();  // written past the setters: the copy must not keep a placement read before
    remap.emplace_back(&original, &copy);
    remap.emplace_back(&ot, &t);
    // Starts at 1 because CreateGameObject already made the Transform at index 0.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        Component& cc = copy.AddComponent(c.Clone());
        remap.emplace_back(&c, &cc);
    }
    for (Transform* child : ot.children_) CopyTree(child->gameObject(), &t, remap);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Transform* parent) {
    RemapTable remap;
    // Holds back Awake until the copy is complete and its references are remapped.
    ++building_;
    GameObject& copy = CopyTree(original, parent, remap);
    if (!parent && original.transform_->parent_) {
        // A child copied out to the top level keeps where it was in the world.
        copy.transform_->localPosition_ = original.transform_->position();
        copy.transform_->localRotation_ = original.transform_->rotation();
        copy.transform_->localScale_ = original.transform_->lossyScale();
        copy.transform_->MarkDirty();
    }
    // Remapping waits for the full table, since a component may refer to one copied after it.
    RemapVisitor visitor(remap);
    for (const auto& [from, to] : remap)
        if (auto* c = dynamic_cast<Component*>(to)) c->Reflect(visitor);
    Transform* p = copy.transform_->parent_;
    SetSubtreeActive(copy, !p || p->gameObject().activeInHierarchy_);
    --building_;
    AwakeAndEnable(copy);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Quat rotation, Transform* parent) {
    // Starting from 0, building_ goes to 1 here and 2 in the inner call, whose own AwakeAndEnable
    // then does nothing. The copy wakes below, with its placement already set.
    ++building_;
    GameObject& copy = Instantiate(original, parent);
    copy.transform_->SetPosition(position);
    copy.transform_->SetRotation(rotation);
    --building_;
    AwakeAndEnable(copy);
    return copy;
}

Component* Scene::CopyOf(const Component& original, GameObject& copyRoot) const {
    // The component sits at the same index on the copied root.
    const auto& from = original.gameObject().components_;
    for (std::size_t i = 0; i < from.size(); ++i)
        if (from[i].get() == &original) return copyRoot.components_[i].get();
    return nullptr;
}

// ---- routines ----------------------------------------------------------------------------

RoutineId Scene::StartRoutine(Behaviour& owner, Routine routine) {
    // From here this function owns the coroutine frame: each path must destroy it or store it in
    // routines_.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (!owner.isActiveAndEnabled()) {
        log::Warningf("Routine not started: {} is inactive or disabled", owner.name());
        Routine::DestroyChain(h);
        return 0;
    }
    RoutineId id = ++nextRoutineId_;
    // Runs the first part at once. A routine that finishes here is never stored, so its id later
    // matches nothing. Id 0 means not started.
    if (Routine::Step(h, false)) {
        Routine::DestroyChain(h);
        return id;
    }
    routines_.push_back({h, &owner, owner.Life(), id, false});
    return id;
}

// Only flags the entry, because a routine may stop itself while its own frame is executing.
// StepRoutines frees it.
void Scene::StopRoutine(RoutineId id) {
    for (RoutineEntry& r : routines_)
        if (r.id == id) r.stopped = true;
}

void Scene::StopRoutines(const Behaviour& owner) {
    for (RoutineEntry& r : routines_)
        if (r.owner == &owner) r.stopped = true;
}

std::size_t Scene::routineCount() const {
    std::size_t n = 0;
    for (const RoutineEntry& r : routines_)
        if (r.handle && !r.stopped) ++n;
    return n;
}

void Scene::StepRoutines(bool endOfFrame) {
    bool finished = false;
    // Index loop: a routine may start routines (they run their first part at once).
    const std::size_t n = routines_.size();
    // Entries are indexed afresh each time, since Step may start a routine and reallocate
    // routines_. Those added during the pass lie beyond n and wait for a later one.
    for (std::size_t i = 0; i < n; ++i) {
        if (!routines_[i].handle) continue;
        if (routines_[i].stopped || !routines_[i].ownerLife->alive) {
            finished = true;
            continue;
        }
        Routine::Handle h = routines_[i].handle;
        if (Routine::Step(h, endOfFrame)) {
            routines_[i].stopped = true;
            finished = true;
        } else if (routines_[i].stopped) {
            finished = true;
        }
    }
    if (!finished) return;
    // Frames are destroyed only after the pass, when none of the stepped routines is still
    // executing.
    for (RoutineEntry& r : routines_)
        if (r.stopped && r.handle) {
            Routine::DestroyChain(r.handle);
            r.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// ---- frame loop ----------------------------------------------------------------------------

void Scene::Frame(float realDelta) {
    if (dormant_) return;
    TimeState& t = Time::state_;
    realDelta = std::max(realDelta, 0.0f);
    // Limits the catch-up after a long frame. With a maximum of 0.1 and a time scale of 0.5, a 0.3
    // s frame gives deltaTime 0.05, while unscaledDeltaTime stays 0.3.
    const float clamped = std::min(realDelta, t.maximumDeltaTime);
    t.frameCount += 1;
    t.unscaledDeltaTime = realDelta;
    t.unscaledTime += realDelta;
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    // A running average seeded by the first frame: a 0.07 s frame after a smoothed 0.02 gives
    // 0.016 + 0.014 = 0.03.
    t.smoothDeltaTime = t.frameCount == 1 ? t.deltaTime : t.smoothDeltaTime * 0.8f + t.deltaTime * 0.2f;

    ForEachService([](SceneService& s) { s.BeginFrame(); });

    RunPendingStarts();
    // The remainder carries over: with 0.02 s steps, 0.05 s runs two steps and leaves 0.01 for the
    // next frame.
    t.fixedAccumulator += t.deltaTime;
    // A hair of tolerance so that 0.02 s frames take exactly one step each despite rounding.
    while (t.fixedAccumulator >= t.fixedDeltaTime * 0.9999f) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        RunPendingStarts();
        RunPhase(kPhaseFixedUpdate);
        const float dt = t.fixedDeltaTime;
        ForEachService([dt](SceneService& s) { s.Simulate(dt); });
        // A separate pass, so reports go out only after every service has simulated this step.
        ForEachService([](SceneService& s) { s.DeliverReports(); });
        t.inFixedStep = false;
    }

    ForEachService([](SceneService& s) { s.BeforeUpdate(); });
    // Repeated so that components created in the fixed steps or BeforeUpdate start in time for
    // this Update.
    RunPendingStarts();
    RunPhase(kPhaseUpdate);
    StepRoutines(false);
    ForEachService([](SceneService& s) { s.AfterUpdate(); });
    RunPhase(kPhaseLateUpdate);
    ForEachService([](SceneService& s) { s.Render(); });
    StepRoutines(true);
    // Comes after the last phase and the end-of-frame routines, so a destroyed object completes
    // its frame. Compact follows because destruction leaves null slots in live_.
    RunDueDestruction();
    Compact();
    ForEachService([](SceneService& s) { s.EndFrame(); });
}

void Scene::Quit() {
    if (quitting_) return;
    // Set before the callbacks so that a handler calling Quit again returns at once.
    quitting_ = true;
    // Disabled and inactive components are told too, as long as they have been awoken.
    for (std::size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]) c->OnApplicationQuit();
    ForEachService([](SceneService& s) { s.OnQuit(); });
}

}  // namespace engine
