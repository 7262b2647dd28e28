/*
 * Makes tweens and sequences in pooled storage, checks the handles that refer to them, frees them,
 * and applies kill, pause and similar operations to whole groups. A typed call boxes its end value
 * and reaches NewNode through Create, which lists the new node in roots_, or in added_ while busy_
 * is above zero. Handles carry a manager serial, an index and a generation, and Live turns them
 * back into a node or null. Callbacks may call back into the manager, so work that can run them
 * raises busy_ through BusyScope, and Flush merges and frees once the outermost scope ends. The
 * stepping entry points only choose an update type and deltas for StepAll.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine::tween {

using detail::kNone;
using detail::TweenNode;

namespace {

struct RegistryEntry {
    std::uint32_t serial;
    Tweens* manager;
};
// Live managers, so that a handle can tell that its manager is gone. Main thread only.
std::vector<RegistryEntry>& Registry() {
    // A function-local static is built on first use, so a manager constructed during static
    // initialisation still finds a ready list.
    static std::vector<RegistryEntry> entries;
    return entries;
}
// Handles are matched by serial and not by address: a new manager placed where an old one stood
// gets another number, so handles to the old one do not reach it.
std::uint32_t nextSerial = 1;

void TextPointerGet(void* ctx, std::string& out) {
    out = *static_cast<std::string*>(ctx);
}
void TextPointerSet(void* ctx, const std::string& in) {
    *static_cast<std::string*>(ctx) = in;
}
// Create puts these in place of a missing accessor, so get and set can be called without a null
// test. NoGet leaves the output value as it was.
void NoGet(void*, TweenValue&) {}
void NoSet(void*, const TweenValue&) {}

}  // namespace

Tweens::Tweens() : serial_(nextSerial++) {
    Registry().push_back({serial_, this});
}

// The scene is not used; delegating keeps registration in one place.
Tweens::Tweens(Scene&) : Tweens() {}

Tweens::~Tweens() {
    auto& r = Registry();
    // The entry goes before the members are destroyed, so captured state that holds a handle finds
    // no manager when its destructor runs.
    std::erase_if(r, [this](const RegistryEntry& e) { return e.manager == this; });
    // The pools' destructors drop every callable; no callback runs while the manager ends.
}

// Returns a reference and so has no way to report a missing scene: it logs and aborts.
Tweens& Tweens::OfActiveScene() {
    Scene* scene = Scene::Active();
    if (!scene) {
        log::Error("Tweens: no active scene to animate in");
        std::abort();
    }
    return Of(*scene);
}

Tweens* Tweens::Find(std::uint32_t serial) {
    for (const RegistryEntry& e : Registry())
        if (e.serial == serial) return e.manager;
    return nullptr;
}

// ---- creation ---------------------------------------------------------------------------

std::uint32_t Tweens::NewNode(ValueKind kind) {
    // The node is wiped, given its defaults and listed. While busy it goes to added_, so a loop
    // over roots_ does not see the list grow under it.
    const std::uint32_t i = nodes_.Acquire();
    TweenNode& n = nodes_[i];
    // The generation must outlive the wipe. Live compares it with the one in the handle, and a
    // reset could let a handle to an earlier tween at this index match the new one.
    const std::uint32_t generation = n.generation;
    n = TweenNode{};
    n.generation = generation;
    n.kind = kind;
    n.flags =
        detail::kInUse | detail::kPlaying | detail::kListed | (defaultAutoKill_ ? detail::kAutoKill : 0u);
    // A sequence runs linearly unless told otherwise, so that the default ease does not bend the
    // timing of the tweens inside it.
    n.ease = kind == ValueKind::Sequence ? Ease::Linear : defaultEase_;
    // The lists never need more room than there are nodes: reserving here keeps steps and kills
    // free of allocation.
    if (roots_.capacity() < nodes_.Capacity()) {
        // roots_ stands for all three lists in the capacity test, because they are reserved
        // together here and in Reserve.
        roots_.reserve(nodes_.Capacity());
        added_.reserve(nodes_.Capacity());
        dead_.reserve(nodes_.Capacity());
    }
    (busy_ > 0 ? added_ : roots_).push_back(i);
    return i;
}

std::uint32_t Tweens::NewSlot() {
    const std::uint32_t s = slots_.Acquire();
    // Room for every slot is kept ready, so that parking a slot in ReleaseSlot does not allocate.
    if (deadSlots_.capacity() < slots_.Capacity()) deadSlots_.reserve(slots_.Capacity());
    return s;
}

// Clears the caller's variable as well, so a second release through the same variable does
// nothing.
void Tweens::ReleaseSlot(std::uint32_t& slot) {
    if (slot == kNone) return;
    if (busy_ > 0) {
        deadSlots_.push_back(slot);  // it may be the callable that is running right now
    } else {
        slots_[slot].Reset();
        slots_.Release(slot);
    }
    slot = kNone;
}

// The node takes over access.slot, and Free releases it along with the callbacks. A pointer target
// has kNone there and stays the caller's to keep alive.
Tween Tweens::Create(ValueKind kind, Access access, const TweenValue& end, float duration) {
    const std::uint32_t i = NewNode(kind);
    TweenNode& n = nodes_[i];
    n.ctx = access.ctx;
    n.get = access.get ? access.get : &NoGet;
    n.set = access.set ? access.set : &NoSet;
    n.accessSlot = access.slot;
    n.end = end;
    // A negative duration counts as zero: -2 becomes 0.
    detail::SetDuration(n, std::max(0.0f, duration));
    // The kind alone is not enough: a float tween made from a getter and setter has the same kind,
    // but its ctx points at the accessor pair and not at a float. Comparing the setter tells them
    // apart.
    if (kind == ValueKind::Float && n.set == &detail::PointerSet<float>) n.flags |= detail::kDirectFloat;
    if (kind == ValueKind::Shake) {
        // Unsigned arithmetic wraps, so the state just moves on for each shake or text. It starts
        // from a constant, so the same order of creation gives the same seeds.
        nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
        n.seed = nextSeed_;
    }
    return Tween(IdOf(i));
}

Tween Tweens::CreateText(Access access, detail::GetTextFn get, detail::SetTextFn set, std::string_view end,
                         float duration, bool richText, ScrambleMode scramble, std::string_view chars) {
    // The node itself carries no value; text travels through the get and set in TextData, which
    // receive the same ctx.
    Tween t = Create(ValueKind::String, access, TweenValue{}, duration);
    TweenNode& n = nodes_[t.id().index];
    n.extra = texts_.Acquire();
    detail::TextData& text = texts_[n.extra];
    // Pooled text may hold an earlier tween's strings. Both views are copied here, so the caller's
    // text need not outlive this call.
    text.start.clear();
    text.end.assign(end);
    text.out.clear();
    text.scrambleChars.assign(chars);
    text.get = get;
    text.set = set;
    text.richText = richText;
    text.scramble = scramble;
    nextSeed_ = nextSeed_ * 1664525u + 1013904223u;
    // Setting the lowest bit keeps the seed from being zero: a state of 6 gives 7, and 0 gives 1.
    n.seed = nextSeed_ | 1u;
    return t;
}

Tween Tweens::To(float* target, float end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Float,
                  Access{target, &detail::PointerGet<float>, &detail::PointerSet<float>, kNone}, e, duration);
}
Tween Tweens::To(int* target, int end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Int, Access{target, &detail::PointerGet<int>, &detail::PointerSet<int>, kNone},
                  e, duration);
}
Tween Tweens::To(Vec2* target, Vec2 end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Vec2,
                  Access{target, &detail::PointerGet<Vec2>, &detail::PointerSet<Vec2>, kNone}, e, duration);
}
Tween Tweens::To(Vec3* target, Vec3 end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Vec3,
                  Access{target, &detail::PointerGet<Vec3>, &detail::PointerSet<Vec3>, kNone}, e, duration);
}
Tween Tweens::To(Vec4* target, Vec4 end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Vec4,
                  Access{target, &detail::PointerGet<Vec4>, &detail::PointerSet<Vec4>, kNone}, e, duration);
}
Tween Tweens::To(Color* target, Color end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Color,
                  Access{target, &detail::PointerGet<Color>, &detail::PointerSet<Color>, kNone}, e, duration);
}
Tween Tweens::To(Quat* target, Quat end, float duration) {
    TweenValue e;
    e.Set(end);
    return Create(ValueKind::Quat,
                  Access{target, &detail::PointerGet<Quat>, &detail::PointerSet<Quat>, kNone}, e, duration);
}
Tween Tweens::ToAlpha(Color* target, float endAlpha, float duration) {
    TweenValue e;
    // Only the alpha counts for this kind; the three zeros are never a colour to move toward.
    e.Set(Color{0, 0, 0, endAlpha});
    return Create(ValueKind::Alpha,
                  Access{target, &detail::PointerGet<Color>, &detail::PointerSet<Color>, kNone}, e, duration);
}
Tween Tweens::ToText(std::string* target, std::string_view end, float duration, bool richText,
                     ScrambleMode scramble, std::string_view scrambleChars) {
    return CreateText(Access{target, nullptr, nullptr, kNone}, &TextPointerGet, &TextPointerSet, end,
                      duration, richText, scramble, scrambleChars);
}

Sequence Tweens::NewSequence() {
    const std::uint32_t i = NewNode(ValueKind::Sequence);
    TweenNode& n = nodes_[i];
    n.get = &NoGet;
    n.set = &NoSet;
    // A sequence has no start value of its own to read, so it counts as started from the
    // beginning.
    n.flags |= detail::kStarted;
    n.extra = sequences_.Acquire();
    detail::SequenceData& sd = sequences_[n.extra];
    sd.items.clear();
    sd.length = 0;
    sd.lastInsertAt = 0;
    sd.rendered = -1;
    return Sequence(IdOf(i));
}

void Tweens::Reserve(std::uint32_t tweens, std::uint32_t callbacks) {
    nodes_.Reserve(tweens);
    slots_.Reserve(callbacks);
    // The lists are sized from the pools' capacity and not from the arguments, since that is the
    // number of indices that can come to be listed.
    roots_.reserve(nodes_.Capacity());
    added_.reserve(nodes_.Capacity());
    dead_.reserve(nodes_.Capacity());
    deadSlots_.reserve(slots_.Capacity());
}

// ---- handles ----------------------------------------------------------------------------

TweenId Tweens::IdOf(std::uint32_t i) const {
    return TweenId{serial_, i, nodes_[i].generation};
}

TweenNode* Tweens::Live(TweenId id) {
    // The serial and the index are checked before nodes_ is touched, because an index from another
    // manager may lie outside this pool.
    if (id.manager != serial_ || id.index >= nodes_.made()) return nullptr;
    TweenNode& n = nodes_[id.index];
    // A killed node stays in place until the flush, so the generation alone may still match; the
    // killed flag makes its handles dead at once.
    return n.generation == id.generation && (n.flags & detail::kInUse) && !(n.flags & detail::kKilled)
               ? &n
               : nullptr;
}

const TweenNode* Tweens::Live(TweenId id) const {
    // The cast is sound because the other overload changes nothing.
    return const_cast<Tweens*>(this)->Live(id);
}

TweenNode* Tweens::Controllable(TweenId id, const char* what) {
    TweenNode* n = Live(id);
    // A dead handle gives null without a word; only a live nested tween earns the warning.
    if (n && (n->flags & detail::kNested)) {
        log::Warningf("Tweens: {} ignored on a tween inside a sequence; control the sequence", what);
        return nullptr;
    }
    return n;
}

void Tweens::SetEaseSlot(TweenId id, std::uint32_t slot) {
    TweenNode* n = Live(id);
    if (!n) {
        // This call owns the slot from the start, so with a dead tween it must release it or the
        // slot would stay taken.
        ReleaseSlot(slot);
        return;
    }
    // With busy_ raised, the old curve is only parked. Its captured state is destroyed when the
    // scope ends, after the node already points at the new curve.
    BusyScope busy(*this);
    ReleaseSlot(n->easeSlot);
    n->easeSlot = slot;
    n->ease = Ease::Custom;
}

// ---- freeing ----------------------------------------------------------------------------

void Tweens::Free(std::uint32_t i) {
    TweenNode& n = nodes_[i];
    // Frees at once, where ReleaseSlot would only park the slot again, because Flush holds busy_
    // above zero while it calls Free.
    auto drop = [this](std::uint32_t& slot) {
        if (slot == kNone) return;
        slots_[slot].Reset();
        slots_.Release(slot);
        slot = kNone;
    };
    for (std::uint32_t& slot : n.callbacks) drop(slot);
    drop(n.easeSlot);
    drop(n.accessSlot);
    if (n.kind == ValueKind::Sequence && n.extra != kNone) {
        // Nested tweens were killed with the sequence and are freed on their own.
        detail::SequenceData& sd = sequences_[n.extra];
        for (detail::SequenceItem& item : sd.items)
            if (item.kind == detail::SequenceItem::kCallback) drop(item.ref);
        sd.items.clear();
        sequences_.Release(n.extra);
    } else if (n.kind == ValueKind::String && n.extra != kNone) {
        detail::TextData& text = texts_[n.extra];
        // Clearing instead of replacing the strings lets the next text reuse their storage.
        text.start.clear();
        text.end.clear();
        text.out.clear();
        texts_.Release(n.extra);
    }
    n.extra = kNone;
    n.link.reset();
    n.flags = 0;
    // Comes last, once the node holds no slot, link or extra data, because the index can be handed
    // out again from here on.
    nodes_.Release(i);
}

void Tweens::Flush() {
    // During an update the new tweens stay in added_, so the list being stepped does not change.
    if (!updating_ && !added_.empty()) {
        roots_.insert(roots_.end(), added_.begin(), added_.end());
        added_.clear();
    }
    // Freeing runs destructors of captured state, which may reach back into the manager.
    ++busy_;
    // Indexed loops that read the size on each pass, since a destructor may kill more tweens or
    // release more slots and so lengthen these lists.
    for (std::size_t k = 0; k < dead_.size(); ++k) Free(dead_[k]);
    dead_.clear();
    for (std::size_t k = 0; k < deadSlots_.size(); ++k) {
        slots_[deadSlots_[k]].Reset();
        slots_.Release(deadSlots_[k]);
    }
    deadSlots_.clear();
    // Lowered by hand and not through BusyScope, which would start another Flush. Tweens made by
    // the destructors above wait in added_ for the next one.
    --busy_;
}

// ---- stepping ---------------------------------------------------------------------------

void Tweens::AfterUpdate() {
    Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void Tweens::Simulate(float dt) {
    // Skips the walk while anyFixed_ is unset. A physics step has a single delta, so it serves as
    // both the scaled and the unscaled one.
    if (anyFixed_) StepAll(UpdateType::Fixed, dt, dt);
}

void Tweens::Update(float deltaTime, float unscaledDeltaTime) {
    StepAll(UpdateType::Normal, deltaTime, unscaledDeltaTime);
}

void Tweens::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    StepAll(UpdateType::Manual, deltaTime, unscaledDeltaTime);
}

void Tweens::FixedUpdate(float deltaTime) {
    StepAll(UpdateType::Fixed, deltaTime, deltaTime);
}

// ---- every tween of a target -------------------------------------------------------------

bool Tweens::HasTarget(std::uint32_t i, const void* target) const {
    // Compares addresses and never reads through target. The search goes down through nested
    // sequences: if A holds B and B holds a tween of the target, A matches.
    const TweenNode& n = nodes_[i];
    if (n.target == target) return true;
    if (n.kind != ValueKind::Sequence) return false;
    for (const detail::SequenceItem& item : sequences_[n.extra].items)
        if (item.kind == detail::SequenceItem::kTween && HasTarget(item.ref, target)) return true;
    return false;
}

template <class Pred, class Op>
int Tweens::ForEachRoot(Pred&& pred, Op&& op) {
    // Keeps killed nodes from being freed before the loop ends, so the indices and flags read
    // below stay meaningful even when op runs callbacks.
    BusyScope busy(*this);
    int count = 0;
    auto visit = [&](std::uint32_t i) {
        const TweenNode& n = nodes_[i];
        // Tested at each visit, because a callback run for an earlier tween may have killed this
        // one. Nested tweens are left to their sequence.
        if (!(n.flags & detail::kInUse) || (n.flags & (detail::kKilled | detail::kNested))) return;
        if (!pred(i)) return;
        op(i);
        ++count;
    };
    // Tweens made by the operation's callbacks land in added_ beyond these counts.
    const std::size_t roots = roots_.size();
    // With 3 roots and 1 added, an operation whose callbacks make 2 more tweens still visits 4 at
    // most.
    const std::size_t added = added_.size();
    for (std::size_t k = 0; k < roots; ++k) visit(roots_[k]);
    for (std::size_t k = 0; k < added; ++k) visit(added_[k]);
    return count;
}

int Tweens::Kill(const void* target, bool complete) {
    return ForEachRoot([&](std::uint32_t i) { return HasTarget(i, target); },
                       [&](std::uint32_t i) {
                           // Completing may already kill a tween that has auto-kill on, hence the
                           // test before KillNode; one with auto-kill off still needs the explicit
                           // kill.
                           if (complete) CompleteNode(i);
                           if (!(nodes_[i].flags & detail::kKilled)) KillNode(i, false);
                       });
}

int Tweens::KillById(std::int64_t id, bool complete) {
    // hasId keeps tweens without an id from matching whatever value their id field holds.
    return ForEachRoot([&](std::uint32_t i) { return nodes_[i].hasId && nodes_[i].id == id; },
                       [&](std::uint32_t i) {
                           if (complete) CompleteNode(i);
                           if (!(nodes_[i].flags & detail::kKilled)) KillNode(i, false);
                       });
}

int Tweens::KillAll(bool complete) {
    // With complete set, tweens made by the completion callbacks are not visited and so survive
    // this call.
    return ForEachRoot([](std::uint32_t) { return true; },
                       [&](std::uint32_t i) {
                           if (complete) CompleteNode(i);
                           if (!(nodes_[i].flags & detail::kKilled)) KillNode(i, false);
                       });
}

int Tweens::Complete(const void* target) {
    return ForEachRoot([&](std::uint32_t i) { return HasTarget(i, target); },
                       [&](std::uint32_t i) { CompleteNode(i); });
}

int Tweens::Pause(const void* target) {
    // Only the flag changes, so Play resumes from the same position. Tweens already paused are
    // counted too.
    return ForEachRoot([&](std::uint32_t i) { return HasTarget(i, target); },
                       [&](std::uint32_t i) { nodes_[i].flags &= ~detail::kPlaying; });
}

int Tweens::Play(const void* target) {
    return ForEachRoot([&](std::uint32_t i) { return HasTarget(i, target); },
                       [&](std::uint32_t i) { nodes_[i].flags |= detail::kPlaying; });
}

int Tweens::Restart(const void* target) {
    return ForEachRoot([&](std::uint32_t i) { return HasTarget(i, target); },
                       [&](std::uint32_t i) {
                           // Rewinding comes with setting the playing flag, so a paused or
                           // finished tween runs again as well.
                           RewindNode(i);
                           nodes_[i].flags |= detail::kPlaying;
                       });
}

bool Tweens::IsTweening(const void* target) const {
    // No callback can run here, so the lists are read directly without a BusyScope. The flags are
    // tested first to spare the walk through a sequence's items.
    auto check = [&](std::uint32_t i) {
        const TweenNode& n = nodes_[i];
        if (!(n.flags & detail::kInUse) ||
            (n.flags & (detail::kKilled | detail::kNested | detail::kComplete)))
            return false;
        return (n.flags & detail::kPlaying) && HasTarget(i, target);
    };
    return std::any_of(roots_.begin(), roots_.end(), check) ||
           std::any_of(added_.begin(), added_.end(), check);
}

int Tweens::ActiveCount() const {
    auto live = [&](std::uint32_t i) {
        const TweenNode& n = nodes_[i];
        // Paused tweens count, and so do finished ones kept with auto-kill off; added_ is included
        // so that tweens made in a callback show up at once.
        return (n.flags & detail::kInUse) && !(n.flags & (detail::kKilled | detail::kNested));
    };
    return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), live) +
                            std::count_if(added_.begin(), added_.end(), live));
}

}  // namespace engine::tween
