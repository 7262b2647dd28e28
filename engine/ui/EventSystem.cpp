/*
 * Turns the frame's mouse and touch state into press, drag, release and click calls on UI widgets,
 * and draws the canvases as one overlay. BeforeUpdate feeds each pointer to Press, Move or
 * Release; Press raycasts for the top graphic, climbs to its handler and stores it in the Pointer,
 * and the later steps talk to that stored handler. Raycasting and drawing share one sorted canvas
 * list, walked from opposite ends, so what is seen on top is also hit first. That list is rebuilt
 * lazily, so it must be reached through SortCanvases.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/InputService.h"
#include "engine/render/RenderService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
namespace {

// The topmost raycast target under `screen` in the tree at `t`, as drawn: later wins.
void RaycastTree(Transform& t, Vec2 screen, bool groupsAllow, Graphic*& best) {
    // An inactive object prunes its whole subtree. groupsAllow is passed by value, so a blocking
    // group affects its own object and descendants but not its siblings, and a nested group cannot
    // turn raycasts back on.
    GameObject& o = t.gameObject();
    if (!o.activeInHierarchy()) return;
    for (const auto& c : o.components()) {
        if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts())
            groupsAllow = false;
    }
    if (groupsAllow) {
        for (const auto& c : o.components()) {
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (g && g->raycastTarget() && g->isActiveAndEnabled() && g->HitTest(screen)) best = g;
        }
    }
    // Children come after the object's own graphics, so a child that is hit replaces its parent in
    // best.
    for (Transform* child : t.children()) RaycastTree(*child, screen, groupsAllow, best);
}

PointerEventData EventFor(int id, Vec2 position, Vec2 delta, Vec2 pressPosition, Graphic* hit) {
    PointerEventData e;
    e.pointerId = id;
    e.position = position;
    e.delta = delta;
    e.pressPosition = pressPosition;
    e.hit = hit ? &hit->gameObject() : nullptr;
    return e;
}

}  // namespace

EventSystem::EventSystem(Scene& scene)
    : scene_(scene), input_(scene.Service<InputService>()), drawing_(*this) {
    // The input service and the renderer now hold pointers into this object; the destructor has to
    // withdraw both.
    input_.SetPointerOverUI(this);
    scene.Service<RenderService>().AddOverlay(drawing_);
    canvases_.reserve(8);
    sorted_.reserve(8);
    pointers_.reserve(4);
}

EventSystem::~EventSystem() {
    // Services go in reverse order of their Order: the renderer is already gone, input is not.
    if (RenderService* render = scene_.FindService<RenderService>()) render->RemoveOverlay(drawing_);
    // Cleared only if it still points here, so a system installed since then keeps its
    // registration.
    if (InputService* input = scene_.FindService<InputService>(); input && input->pointerOverUI() == this)
        input->SetPointerOverUI(nullptr);
}

EventSystem* EventSystem::current() {
    Scene* scene = Scene::Active();
    return scene ? scene->FindService<EventSystem>() : nullptr;
}

// Adding a canvas twice has no effect. Only the raw pointer is kept, so a canvas must be removed
// before it is destroyed.
void EventSystem::Add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvases_.push_back(&canvas);
    sortedDirty_ = true;
}

void EventSystem::Remove(Canvas& canvas) {
    std::erase(canvases_, &canvas);
    // sorted_ still holds the removed pointer until the next SortCanvases; this flag forces the
    // rebuild before the list is read again.
    sortedDirty_ = true;
}

void EventSystem::SortCanvases() {
    // Sorting orders may change at any time; re-sort when the order is not already right.
    bool inOrder = !sortedDirty_;
    // Orders 0, 5, 5 pass and cost one scan; 0, 5, 3 fail at i = 2 and trigger a rebuild from
    // canvases_.
    for (std::size_t i = 1; inOrder && i < sorted_.size(); ++i)
        inOrder = sorted_[i - 1]->sortingOrder() <= sorted_[i]->sortingOrder();
    if (inOrder) return;
    sorted_.assign(canvases_.begin(), canvases_.end());
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
    sortedDirty_ = false;
}

std::span<Canvas* const> EventSystem::canvases() {
    SortCanvases();
    // The span views sorted_ directly, so a later rebuild can invalidate it.
    return sorted_;
}

Graphic* EventSystem::Raycast(Vec2 screen) {
    SortCanvases();
    for (auto it = sorted_.rbegin(); it != sorted_.rend(); ++it) {
        Canvas& canvas = **it;
        if (!canvas.isActiveAndEnabled()) continue;
        // Rects must match the current screen size before they are tested against a screen point.
        canvas.UpdateLayout();
        Graphic* best = nullptr;
        RaycastTree(canvas.transform(), screen, true, best);
        if (best) return best;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto* self = const_cast<EventSystem*>(this);  // raycasting lays out canvases, nothing more
    if (pointerId == kMousePointerId) return input_.hasMouse() && self->Raycast(input_.mouseOnlyPosition());
    const Touch* touch = input_.FindTouch(pointerId);
    return touch && self->Raycast(touch->position);
}

GameObject* EventSystem::pressedObject(int pointerId) const {
    for (const Pointer& p : pointers_)
        if (p.id == pointerId && p.down) {
            Component* c = p.pressed.Get();
            return c ? &c->gameObject() : nullptr;
        }
    return nullptr;
}

// Finds the nearest enabled handler, starting on the hit object itself. Disabled ones are skipped,
// so a parent may take the press; the root canvas's own object is still checked before the climb
// ends.
Component* EventSystem::HandlerFor(Graphic* hit) const {
    if (!hit) return nullptr;
    for (Transform* t = &hit->transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<IPointerHandler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
        if (t->GetComponent<Canvas>() && t->GetComponent<Canvas>()->isRootCanvas()) break;
    }
    return nullptr;
}

// The reference points into a vector that may grow, so it holds only until the next call with a
// new id.
EventSystem::Pointer& EventSystem::PointerFor(int id) {
    for (Pointer& p : pointers_)
        if (p.id == id) return p;
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

void EventSystem::Press(Pointer& p, Vec2 position) {
    p.down = true;
    p.position = p.pressPosition = position;
    Graphic* hit = Raycast(position);
    Component* handler = HandlerFor(hit);
    // Stored before the callback, so pressedObject already answers inside OnPointerDown. With no
    // handler the pointer still counts as down, but its moves and release send nothing.
    p.pressed.Reset(handler);
    if (handler)
        dynamic_cast<IPointerHandler*>(handler)->OnPointerDown(
            EventFor(p.id, position, {0, 0}, position, hit));
}

void EventSystem::Move(Pointer& p, Vec2 position) {
    const Vec2 delta = position - p.position;
    // Updated even when no drag is sent, so each delta covers one step: (10, 10) to (14, 10) gives
    // (4, 0).
    p.position = position;
    if (!p.down || delta == Vec2(0, 0)) return;
    Component* handler = p.pressed.Get();
    if (!handler || !handler->isActiveAndEnabled()) return;
    // The drag goes to the pressed handler even after the pointer has left it; no raycast is made,
    // so the event's hit is null.
    dynamic_cast<IPointerHandler*>(handler)->OnDrag(
        EventFor(p.id, position, delta, p.pressPosition, nullptr));
}

void EventSystem::Release(Pointer& p, Vec2 position, bool canceled) {
    if (!p.down) return;
    const Vec2 delta = position - p.position;
    // The press is cleared before the callbacks run, so a repeated release does nothing. A
    // cancelled pointer still gets OnPointerUp, just no click.
    p.down = false;
    p.position = position;
    Component* handler = p.pressed.Get();
    p.pressed.Reset(nullptr);
    if (!handler) return;
    Graphic* hit = Raycast(position);
    const PointerEventData e = EventFor(p.id, position, delta, p.pressPosition, hit);
    auto* h = dynamic_cast<IPointerHandler*>(handler);
    h->OnPointerUp(e);
    // The up handler may have destroyed or switched off the element: check before clicking.
    if (!canceled && handler->IsAlive() && handler->isActiveAndEnabled() && HandlerFor(hit) == handler)
        h->OnPointerClick(e);
}

void EventSystem::BeforeUpdate() {
    if (!routingEnabled_) return;
    if (canvases_.empty()) {
        // Nothing to route to; forget presses so that a canvas enabled later starts clean.
        pointers_.clear();
        return;
    }

    // The mouse: a press and a release inside one frame are replayed in the order they came.
    const ButtonState& b = input_.mouseButton(0);
    const Vec2 at = input_.mouseOnlyPosition();
    if (input_.hasMouse()) {
        Pointer& mouse = PointerFor(kMousePointerId);
        if (b.down && b.up && !b.held) {
            Press(mouse, at);
            Release(mouse, at, false);
        } else {
            // Release goes before press: when both happen in a frame that ends with the button
            // held, the old press must finish before the new one overwrites it.
            if (b.up) Release(mouse, at, false);
            if (b.down) Press(mouse, at);
            if (b.held && !b.down) Move(mouse, at);
            if (!b.held && !b.down && !b.up) mouse.position = at;
        }
    }

    // The mouse is not in the touch list, so it is marked seen here; otherwise the sweep below
    // would cancel its press.
    for (Pointer& p : pointers_) p.seen = p.id == kMousePointerId;
    for (int i = 0; i < input_.touchCount(); ++i) {
        const Touch& t = input_.GetTouch(i);
        Pointer& p = PointerFor(t.fingerId);
        p.seen = true;
        switch (t.phase) {
            case TouchPhase::Began:
                Press(p, t.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                Move(p, t.position);
                break;
            case TouchPhase::Ended:
                Release(p, t.position, false);
                break;
            case TouchPhase::Canceled:
                Release(p, t.position, true);
                break;
        }
    }
    // Fingers that vanished without an end: drop their presses without a click.
    for (Pointer& p : pointers_)
        if (!p.seen && p.down) Release(p, p.position, true);
    // Finished touches are dropped, while the mouse entry stays between presses.
    std::erase_if(pointers_, [](const Pointer& p) { return !p.down && p.id != kMousePointerId; });
}

void EventSystem::Drawing::DrawOverlay(DrawList& list) {
    for (Canvas* c : owner_.canvases())
        if (c->isActiveAndEnabled()) c->Draw(list);
}

// Uses the size passed in, whereas Raycast lays out for the current screen.
void EventSystem::Drawing::LayOutOverlay(int width, int height) {
    for (Canvas* c : owner_.canvases())
        if (c->isActiveAndEnabled()) c->UpdateLayout(width, height);
}

}  // namespace engine
