#pragma once
// Tween and Sequence: value-type handles to animations that a Tweens manager owns and steps.
//
//   Tween t = tweens.To(&value, 10.0f, 1.0f).SetEase(Ease::OutBack).SetDelay(0.5f)
//                 .SetLoops(2, LoopType::Yoyo).OnComplete([this] { Done(); });
//
// A handle is an id with a generation, like Ref<T>: once its tween has been killed (or has
// completed and been auto-killed) the handle is stale, reads as inactive, and every call on it
// does nothing. Copying a handle copies the id, never the tween. Settings are meant to be chained
// right after creation, before the first step; callbacks may be set at any time.
//
// A tween put into a sequence is driven by it: its own timing settings and controls are then
// ignored (with a warning), its callbacks and ease still apply.
#include <cstdint>
#include <type_traits>

#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"

namespace engine {
class Object;
}

namespace engine::tween {

class Tweens;
class Tween;
class Sequence;

struct TweenId {
    std::uint32_t manager = 0;  // serial of the owning Tweens; 0 for an empty handle
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend bool operator==(TweenId, TweenId) = default;
};

// The settings, callbacks, controls and queries shared by tweens and sequences; Self is the
// handle type the fluent calls return.
template <class Self>
class TweenControl {
public:
    // ---- settings
    Self& SetEase(Ease ease);
    // Back: overshoot (1.70158 by default); elastic: amplitude (1 by default). See Ease.h.
    Self& SetEase(Ease ease, float overshootOrAmplitude);
    Self& SetEase(Ease ease, float amplitude, float period);
    // A curve of your own, progress 0..1 -> fraction (a keyed curve: [&curve](float t) { ... }).
    template <class F>
    requires std::is_invocable_r_v<float, F&, float> Self& SetEase(F&& curve);
    Self& SetDelay(float seconds);
    // loops: cycles in all, -1 for endless.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Off: the tween stays after completing, to be played again or re-used (ChangeValues).
    Self& SetAutoKill(bool autoKill);
    Self& SetTimeScale(float scale);
    Self& SetUpdate(UpdateType type, bool ignoreTimeScale = false);
    // Unscaled time: the tween ignores Time::TimeScale (a pause menu's animations).
    Self& SetUpdate(bool ignoreTimeScale);
    // What Tweens::Kill(target) and friends match; transform shortcuts set their transform.
    Self& SetTarget(const void* target);
    Self& SetId(std::int64_t id);
    // Ties the tween to an object: once it is destroyed the tween dies without touching anything
    // and without running any callback. Shortcuts made from a Transform link themselves to it.
    Self& SetLink(const Object& owner);
    // The end value counts from the start value.
    Self& SetRelative(bool relative = true);
    // The duration reads as units per second (degrees per second for rotations).
    Self& SetSpeedBased(bool speedBased = true);

    // ---- callbacks: one of each kind; setting one again replaces it.
    // OnStart: once the delay is over (again after a rewind). OnUpdate: after every step that
    // moved the value. OnStepComplete: at the end of every cycle. OnComplete: at the end of the
    // last cycle. OnKill: when the tween dies by Kill or auto-kill (not when its link dies).
    template <class F>
    Self& OnStart(F&& fn);
    template <class F>
    Self& OnUpdate(F&& fn);
    template <class F>
    Self& OnStepComplete(F&& fn);
    template <class F>
    Self& OnComplete(F&& fn);
    template <class F>
    Self& OnKill(F&& fn);

    // ---- controls
    Self& Play();
    Self& Pause();
    Self& TogglePause();
    // Back to the start (the delay too, unless told otherwise) and playing.
    Self& Restart(bool includeDelay = true);
    // Back to the start value, paused.
    Self& Rewind();
    // To the end value, running OnComplete (not the nested callbacks of a sequence). Endless
    // loops have no end: nothing happens.
    Self& Complete();
    // To `seconds` from the start (delay and loops included), firing no callback.
    Self& Goto(float seconds, bool andPlay = false);
    // Steps this tween alone, e.g. one with UpdateType::Manual.
    Self& ManualUpdate(float deltaTime, float unscaledDeltaTime);
    // With complete, first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);

    // ---- state
    bool IsActive() const;  // alive: not killed, not auto-killed
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration(bool includeLoops = true) const;  // without the delay; infinity for endless
    float Elapsed(bool includeLoops = true) const;   // without the delay
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    // co_await tween.WaitForCompletion() in a routine: resumes once it completed or died.
    WaitUntil WaitForCompletion() const;

    explicit operator bool() const { return IsActive(); }
    TweenId id() const { return handle_; }
    // The owning manager, or null for an empty handle or a manager that is gone.
    Tweens* manager() const;

    friend bool operator==(const TweenControl& a, const TweenControl& b) { return a.handle_ == b.handle_; }

protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : handle_(id) {}
    Self& self() { return static_cast<Self&>(*this); }

    TweenId handle_;
};

class Tween : public TweenControl<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenControl(id) {}
    // A sequence is a tween too (to store it in a Tween field or append it to another sequence).
    Tween(const Sequence& sequence);

    // Plays from the given end value to the value the target holds now; the target jumps to
    // the "from" value at once. Call right after creation.
    Tween& From(bool relative = false);
    // Plays from `value` (added to the current value when relative) to the end value given at
    // creation; the target jumps to it at once.
    template <class T>
    Tween& From(T value, bool relative = false);

    // Re-use of a kept tween (auto-kill off): new absolute values (and duration when >= 0),
    // then back to the start without pausing; a played or complete tween runs again.
    template <class T>
    Tween& ChangeValues(T start, T end, float duration = -1);
    template <class T>
    Tween& ChangeStartValue(T start, float duration = -1);
    // snapStartValue: the start becomes the target's current value.
    template <class T>
    Tween& ChangeEndValue(T end, float duration = -1, bool snapStartValue = false);
};

// An ordered group: tweens, waits and callbacks placed on one timeline. Tweens put in a sequence
// belong to it; killing the sequence kills them. A sequence locks once it has started playing.
class Sequence : public TweenControl<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenControl(id) {}

    // At the current end of the sequence.
    Sequence& Append(Tween tween);
    // At the same time as the tween appended, inserted or prepended last.
    Sequence& Join(Tween tween);
    // At `seconds` from the start, however long the sequence is.
    Sequence& Insert(float seconds, Tween tween);
    // At the start; everything already in the sequence moves later by the tween's length.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    template <class F>
    Sequence& AppendCallback(F&& fn);
    template <class F>
    Sequence& InsertCallback(float seconds, F&& fn);
    template <class F>
    Sequence& PrependCallback(F&& fn);
};

}  // namespace engine::tween

#include "engine/tween/Tweens.h"
