// The handle side: every call resolves the id, and does nothing for a stale one.
#include "engine/tween/Tween.h"

#include <algorithm>
#include <limits>

#include "engine/tween/Tweens.h"

namespace engine::tween {

using detail::TweenNode;

// The handle holds a manager id rather than a pointer, so it may outlive its scene: the lookup
// then gives null and the call does nothing.
template <class Self>
Tweens* TweenControl<Self>::manager() const {
    return handle_.manager ? Tweens::Find(handle_.manager) : nullptr;
}

// The manager and live node behind the handle (null for a stale one); the second form also
// refuses a tween that a sequence drives.
#define JELLY_TWEEN_LIVE() \
    Tweens* m = manager(); \
    TweenNode* n = m ? m->Live(handle_) : nullptr
// Both macros declare m and n in the calling function, so use just one of them, once per scope.
// The name passed as what goes to Controllable along with the handle.
#define JELLY_TWEEN_CONTROLLABLE(what) \
    Tweens* m = manager();             \
    TweenNode* n = m ? m->Controllable(handle_, what) : nullptr

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease) {
    return SetEase(ease, kCurveDefault, kDefaultPeriod);
}

template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float overshootOrAmplitude) {
    return SetEase(ease, overshootOrAmplitude, kDefaultPeriod);
}

// The shorter overloads end up here with default curve values. Works on a tween inside a sequence
// too, since it asks for a live node only.
template <class Self>
Self& TweenControl<Self>::SetEase(Ease ease, float amplitude, float period) {
    JELLY_TWEEN_LIVE();
    if (!n) return self();
    // Neither value names a built-in curve, so a sequence gets Linear and the rest the manager's
    // default. The choice is stored at once; a later change of the default does not reach this
    // tween.
    if (ease == Ease::Unset || ease == Ease::Custom)
        ease = n->kind == ValueKind::Sequence ? Ease::Linear : m->DefaultEase();
    Tweens::BusyScope busy(*m);
    // A curve slot held from an earlier ease is given back before the new ease replaces it.
    m->ReleaseSlot(n->easeSlot);
    n->ease = ease;
    n->easeA = amplitude;
    n->easeB = period;
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetDelay(float seconds) {
    JELLY_TWEEN_CONTROLLABLE("SetDelay");
    if (n) n->delay = std::max(0.0f, seconds);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetLoops(int loops, LoopType type) {
    JELLY_TWEEN_CONTROLLABLE("SetLoops");
    if (n) {
        // Any negative count becomes -1, meaning endless, and 0 becomes 1: -3 gives -1, 0 gives 1,
        // 4 stays 4.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        n->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetAutoKill(bool autoKill) {
    JELLY_TWEEN_CONTROLLABLE("SetAutoKill");
    if (n) n->flags = autoKill ? (n->flags | detail::kAutoKill) : (n->flags & ~detail::kAutoKill);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTimeScale(float scale) {
    JELLY_TWEEN_CONTROLLABLE("SetTimeScale");
    if (n) {
        // Negative scales are raised to 0, so a tween can be held still this way but not run
        // backwards.
        n->timeScale = std::max(0.0f, scale);
        // The flag mirrors whether the scale differs from 1; code that writes timeScale elsewhere
        // must keep the two in step.
        n->flags =
            n->timeScale != 1.0f ? (n->flags | detail::kOwnTimeScale) : (n->flags & ~detail::kOwnTimeScale);
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetUpdate(UpdateType type, bool ignoreTimeScale) {
    JELLY_TWEEN_CONTROLLABLE("SetUpdate");
    if (!n) return self();
    n->updateType = type;
    n->flags =
        ignoreTimeScale ? (n->flags | detail::kIgnoreTimeScale) : (n->flags & ~detail::kIgnoreTimeScale);
    // Only ever raised here: moving the tween to another update type later leaves it set.
    if (type == UpdateType::Fixed) m->anyFixed_ = true;
    return self();
}

// Changes the time source alone and keeps the update type.
template <class Self>
Self& TweenControl<Self>::SetUpdate(bool ignoreTimeScale) {
    JELLY_TWEEN_CONTROLLABLE("SetUpdate");
    if (n)
        n->flags =
            ignoreTimeScale ? (n->flags | detail::kIgnoreTimeScale) : (n->flags & ~detail::kIgnoreTimeScale);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetTarget(const void* target) {
    JELLY_TWEEN_LIVE();
    // Only the address is kept; the target is neither owned nor kept alive.
    if (n) n->target = target;
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetId(std::int64_t id) {
    JELLY_TWEEN_LIVE();
    if (n) {
        n->id = id;
        // A separate flag marks the id as set, so 0 is a usable id.
        n->hasId = true;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetLink(const Object& owner) {
    JELLY_TWEEN_LIVE();
    if (n) {
        // Stores the owner's life token in the node; a second call replaces the earlier owner.
        n->link = owner.Life();
        n->flags |= detail::kLinked;
    }
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetRelative(bool relative) {
    JELLY_TWEEN_LIVE();
    // Ignored once the tween has started; call it in the same chain that creates the tween.
    if (n && !(n->flags & detail::kStarted))
        n->flags = relative ? (n->flags | detail::kRelative) : (n->flags & ~detail::kRelative);
    return self();
}

template <class Self>
Self& TweenControl<Self>::SetSpeedBased(bool speedBased) {
    JELLY_TWEEN_CONTROLLABLE("SetSpeedBased");
    if (n && !(n->flags & detail::kStarted))
        n->flags = speedBased ? (n->flags | detail::kSpeedBased) : (n->flags & ~detail::kSpeedBased);
    return self();
}

template <class Self>
Self& TweenControl<Self>::Play() {
    JELLY_TWEEN_CONTROLLABLE("Play");
    // Sets the flag and nothing else: a completed tween is not replayed, which takes Restart.
    if (n) n->flags |= detail::kPlaying;
    return self();
}

template <class Self>
Self& TweenControl<Self>::Pause() {
    JELLY_TWEEN_CONTROLLABLE("Pause");
    if (n) n->flags &= ~detail::kPlaying;
    return self();
}

template <class Self>
Self& TweenControl<Self>::TogglePause() {
    JELLY_TWEEN_CONTROLLABLE("TogglePause");
    if (n) n->flags ^= detail::kPlaying;
    return self();
}

template <class Self>
Self& TweenControl<Self>::Restart(bool includeDelay) {
    JELLY_TWEEN_CONTROLLABLE("Restart");
    if (!n) return self();
    Tweens::BusyScope busy(*m);
    // The rewind comes first, so the delay and playing changes below are applied on top of the
    // rewound state.
    m->RewindNode(handle_.index);
    if (!includeDelay) {
        // Skipping the delay needs both the elapsed time and the done flag, so that they agree.
        n->delayElapsed = n->delay;
        n->flags |= detail::kDelayDone;
    }
    n->flags |= detail::kPlaying;
    return self();
}

template <class Self>
Self& TweenControl<Self>::Rewind() {
    JELLY_TWEEN_CONTROLLABLE("Rewind");
    if (!n) return self();
    Tweens::BusyScope busy(*m);
    m->RewindNode(handle_.index);
    // The one difference from Restart with its delay kept: the tween ends up paused at its
    // beginning.
    n->flags &= ~detail::kPlaying;
    return self();
}

template <class Self>
Self& TweenControl<Self>::Complete() {
    JELLY_TWEEN_CONTROLLABLE("Complete");
    if (n) m->CompleteNode(handle_.index);
    return self();
}

template <class Self>
Self& TweenControl<Self>::Goto(float seconds, bool andPlay) {
    JELLY_TWEEN_CONTROLLABLE("Goto");
    if (!n) return self();
    m->GotoNode(handle_.index, seconds);
    // The jump can end the tween, so the node is looked up again rather than reusing n.
    if (TweenNode* still = m->Live(handle_))
        still->flags = andPlay ? (still->flags | detail::kPlaying) : (still->flags & ~detail::kPlaying);
    return self();
}

template <class Self>
Self& TweenControl<Self>::ManualUpdate(float deltaTime, float unscaledDeltaTime) {
    JELLY_TWEEN_CONTROLLABLE("ManualUpdate");
    // Passes only when playing is set and complete is not, so paused and finished tweens stay put.
    if (!n || (n->flags & (detail::kPlaying | detail::kComplete)) != detail::kPlaying) return self();
    Tweens::BusyScope busy(*m);
    const float dt = (n->flags & detail::kIgnoreTimeScale) ? unscaledDeltaTime : deltaTime;
    // Both scales multiply the step, also for a tween that ignores time scale: 0.04 s with an own
    // scale of 0.5 and a manager scale of 0.5 advances it by 0.01 s.
    m->Advance(handle_.index, static_cast<double>(dt) * n->timeScale * m->TimeScale(), Tweens::Fire::All);
    return self();
}

template <class Self>
void TweenControl<Self>::Kill(bool complete) {
    JELLY_TWEEN_CONTROLLABLE("Kill");
    if (!n) return;
    Tweens::BusyScope busy(*m);
    if (complete) m->CompleteNode(handle_.index);
    // Completing may already have removed the tween, so it is killed only if the handle still
    // resolves.
    if (m->Live(handle_)) m->KillNode(handle_.index, false);
}

// True for paused tweens as well, and for finished ones that have not been killed.
template <class Self>
bool TweenControl<Self>::IsActive() const {
    Tweens* m = manager();
    return m && m->Live(handle_);
}

template <class Self>
bool TweenControl<Self>::IsPlaying() const {
    JELLY_TWEEN_LIVE();
    return n && (n->flags & detail::kPlaying) && !(n->flags & detail::kComplete);
}

template <class Self>
bool TweenControl<Self>::IsComplete() const {
    JELLY_TWEEN_LIVE();
    return n && (n->flags & detail::kComplete);
}

template <class Self>
float TweenControl<Self>::Duration(bool includeLoops) const {
    JELLY_TWEEN_LIVE();
    if (!n) return 0;
    // A speed-based tween learns its duration when it starts.
    if ((n->flags & detail::kSpeedBased) && !(n->flags & detail::kStarted)) return 0;
    if (!includeLoops) return n->duration;
    // Endless tweens are stored as -1 loops, which would turn the product below negative.
    if (n->loops < 0) return std::numeric_limits<float>::infinity();
    return n->duration * static_cast<float>(n->loops);
}

template <class Self>
float TweenControl<Self>::Elapsed(bool includeLoops) const {
    JELLY_TWEEN_LIVE();
    if (!n) return 0;
    if (n->flags & detail::kComplete)
        return includeLoops ? n->duration * static_cast<float>(n->loops) : n->duration;
    // Finished cycles plus the position in the current one: cycle 2 of a 0.5 s tween at 0.25 gives
    // 1.25 with loops, 0.25 without.
    const double cycles = includeLoops ? static_cast<double>(n->cycle) * n->duration : 0.0;
    return static_cast<float>(cycles + n->pos);
}

template <class Self>
int TweenControl<Self>::CompletedLoops() const {
    JELLY_TWEEN_LIVE();
    return n ? n->cycle : 0;
}

template <class Self>
int TweenControl<Self>::Loops() const {
    JELLY_TWEEN_LIVE();
    return n ? n->loops : 0;
}

template <class Self>
float TweenControl<Self>::Delay() const {
    JELLY_TWEEN_LIVE();
    return n ? n->delay : 0;
}

template <class Self>
WaitUntil TweenControl<Self>::WaitForCompletion() const {
    // Captures a copy of the id, not this, so waiting on a temporary handle works. The id is
    // resolved at each poll, and a killed tween or a vanished manager ends the wait just as
    // completion does. An endless tween keeps it waiting until one of these happens.
    const TweenId id = handle_;
    return WaitUntil{[id] {
        Tweens* m = Tweens::Find(id.manager);
        const TweenNode* n = m ? m->Live(id) : nullptr;
        return !n || (n->flags & detail::kComplete);
    }};
}

#undef JELLY_TWEEN_LIVE
#undef JELLY_TWEEN_CONTROLLABLE

// The member templates are defined in this source file, so these lines emit them for both handle
// types. They must stay below the definitions, and another handle type would need its own line.
template class TweenControl<Tween>;
template class TweenControl<Sequence>;

// ---- Tween ------------------------------------------------------------------------------

Tween::Tween(const Sequence& sequence) : TweenControl(sequence.id()) {}

Tween& Tween::From(bool relative) {
    // The null pointer tells FromValue that no explicit start value is given. A live check is
    // enough, so tweens already in a sequence are accepted.
    if (Tweens* m = manager())
        if (m->Live(handle_)) m->FromValue(handle_.index, nullptr, relative);
    return *this;
}

// ---- Sequence ---------------------------------------------------------------------------

Sequence& Sequence::Append(Tween tween) {
    // The sequence's own manager does the work, and both handles go to it unresolved. The time
    // argument matters for Insert, so the other placements pass 0.
    if (Tweens* m = manager()) m->AddToSequence(handle_, tween, Tweens::Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Tweens* m = manager()) m->AddToSequence(handle_, tween, Tweens::Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    if (Tweens* m = manager()) m->AddToSequence(handle_, tween, Tweens::Placement::Insert, seconds);
    return *this;
}

Sequence& Sequence::Prepend(Tween tween) {
    if (Tweens* m = manager()) m->AddToSequence(handle_, tween, Tweens::Placement::Prepend, 0);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // The last argument picks the side: false adds the gap at the end, true at the front.
    if (Tweens* m = manager()) m->AddIntervalToSequence(handle_, seconds, false);
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (Tweens* m = manager()) m->AddIntervalToSequence(handle_, seconds, true);
    return *this;
}

}  // namespace engine::tween
