#pragma once
// Tweens: the manager that owns every tween of a scene and steps them once per frame.
//
// Ownership: the manager owns all tween state in pooled storage; Tween and Sequence are weak
// handles into it. A tween lives until it completes (auto-kill, the default) or is killed; one
// kept with SetAutoKill(false) lives until Kill or the end of its manager. A scene's manager is
// its service, `Tweens::Of(scene)`: made on first use, stepped after the components' Update and
// the routines (AfterUpdate) with Time::DeltaTime() and Time::UnscaledDeltaTime(), destroyed
// after the scene's objects, so OnDestroy may still kill tweens. A manager can also live on its
// own (tools, tests): construct it and call Update(dt) by hand. Ending a manager drops its tweens
// without running any callback.
//
// Timing: a tween made during a frame's Update takes its first step in that frame's
// AfterUpdate; one made by a tween callback takes it in the next step. A tween reads its start
// value at its first step after the delay (From and ChangeValues set it at once).
//
// Safety: a tween linked to an object (SetLink, or any Transform shortcut) dies silently once the
// object is destroyed, before touching it; a sequence takes the link of the first linked tween
// put into it, so its callbacks do not run for a dead object either.
//
// Performance: tweens, sequences and their callbacks live in pools. Once warm, creating a tween
// and stepping it allocate nothing unless a callback captures more than 64 bytes or a sequence
// grows past the largest one seen. Reserve() warms the pools up front.
//
// All of it runs on the main thread.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/tween/ChunkedPool.h"
#include "engine/tween/FunctionSlot.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {
class Transform;
}

namespace engine::tween {

class Tweens final : public SceneService {
public:
    Tweens();
    explicit Tweens(Scene& scene);
    ~Tweens() override;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The scene's tweens (made on first use).
    static Tweens& Of(Scene& scene) { return scene.Service<Tweens>(); }
    // Those of Scene::Active(); there must be an active scene.
    static Tweens& OfActiveScene();
    // The manager with this serial, or null once it is gone.
    static Tweens* Find(std::uint32_t serial);

    // ---- values behind a pointer (the pointee must outlive the tween, or SetLink its owner)
    Tween To(float* target, float end, float duration);
    Tween To(int* target, int end, float duration);
    Tween To(Vec2* target, Vec2 end, float duration);
    Tween To(Vec3* target, Vec3 end, float duration);
    Tween To(Vec4* target, Vec4 end, float duration);
    Tween To(Color* target, Color end, float duration);
    // Shortest way round.
    Tween To(Quat* target, Quat end, float duration);
    Tween ToAlpha(Color* target, float endAlpha, float duration);
    // Types `end` into *target; see TextReveal.h for what shows part-way.
    Tween ToText(std::string* target, std::string_view end, float duration, bool richText = true,
                 ScrambleMode scramble = ScrambleMode::None, std::string_view scrambleChars = {});

    // ---- any value through a getter and a setter: float, int, Vec2/3/4, Color or Quat, as the
    // getter returns it. The getter is read once, when the tween starts (after its delay).
    template <class Getter, class Setter, class T>
    Tween To(Getter getter, Setter setter, T end, float duration);
    // Only the alpha of a Color moves; the other channels are read from the getter every step.
    template <class Getter, class Setter>
    Tween ToAlpha(Getter getter, Setter setter, float endAlpha, float duration);
    // Getter returns text (std::string or string_view), setter takes a std::string_view.
    template <class Getter, class Setter>
    Tween ToText(Getter getter, Setter setter, std::string_view end, float duration, bool richText = true,
                 ScrambleMode scramble = ScrambleMode::None, std::string_view scrambleChars = {});
    // A Vec3 punched toward `punch` and back; see Vibration.h.
    template <class Getter, class Setter>
    Tween Punch(Getter getter, Setter setter, Vec3 punch, float duration, int vibrato = 10,
                float elasticity = 1);
    template <class Getter, class Setter>
    Tween Shake(Getter getter, Setter setter, float duration, Vec3 strength, int vibrato = 10,
                float randomness = 90, bool fadeOut = true);
    // fn after `delay` seconds: a tween with no value.
    template <class F>
    Tween DelayedCall(float delay, F&& fn, bool ignoreTimeScale = false);

    Sequence NewSequence();

    // ---- transforms: linked to the transform and targeting it (Kill(&transform) stops them)
    Tween Move(Transform& transform, Vec3 end, float duration);
    Tween MoveX(Transform& transform, float end, float duration);
    Tween MoveY(Transform& transform, float end, float duration);
    Tween MoveZ(Transform& transform, float end, float duration);
    Tween LocalMove(Transform& transform, Vec3 end, float duration);
    Tween LocalMoveX(Transform& transform, float end, float duration);
    Tween LocalMoveY(Transform& transform, float end, float duration);
    Tween LocalMoveZ(Transform& transform, float end, float duration);
    // Euler angles in degrees.
    Tween Rotate(Transform& transform, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
    Tween LocalRotate(Transform& transform, Vec3 end, float duration, RotateMode mode = RotateMode::Fast);
    // Shortest way round.
    Tween RotateQuaternion(Transform& transform, Quat end, float duration);
    Tween LocalRotateQuaternion(Transform& transform, Quat end, float duration);
    Tween Scale(Transform& transform, Vec3 end, float duration);
    Tween Scale(Transform& transform, float end, float duration);
    // Local position, local scale, local Euler angles (degrees).
    Tween PunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween PunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween ShakePosition(Transform& transform, float duration, Vec3 strength = Vec3{1}, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);
    Tween ShakeScale(Transform& transform, float duration, Vec3 strength = Vec3{1}, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);
    Tween ShakeRotation(Transform& transform, float duration, Vec3 strength = Vec3{90}, int vibrato = 10,
                        float randomness = 90, bool fadeOut = true);

    // ---- every tween of a target or id (a sequence counts when any tween inside it matches)
    // Each returns how many tweens or sequences it acted on.
    int Kill(const void* target, bool complete = false);
    int KillById(std::int64_t id, bool complete = false);
    int KillAll(bool complete = false);
    int Complete(const void* target);
    int Pause(const void* target);
    int Play(const void* target);
    int Restart(const void* target);
    bool IsTweening(const void* target) const;  // a live, playing, unfinished tween of the target

    // ---- stepping (seconds)
    // Normal tweens; those set to ignore the time scale take the unscaled delta.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Update(float deltaTime) { Update(deltaTime, deltaTime); }
    // Tweens set to UpdateType::Manual (developer tools step them at their own pace).
    void ManualUpdate(float deltaTime, float unscaledDeltaTime);
    // Tweens set to UpdateType::Fixed; the scene calls it each physics step.
    void FixedUpdate(float deltaTime);

    // ---- settings
    // The ease of tweens that set none (Ease::Unset); sequences default to Linear.
    void SetDefaultEase(Ease ease) { defaultEase_ = ease == Ease::Unset ? Ease::OutQuad : ease; }
    Ease DefaultEase() const { return defaultEase_; }
    void SetDefaultAutoKill(bool autoKill) { defaultAutoKill_ = autoKill; }
    // Multiplies every tween's delta, scaled or not.
    void SetTimeScale(float scale) { timeScale_ = scale; }
    float TimeScale() const { return timeScale_; }
    // Room for this many tweens (sequences count as tweens) and callbacks, allocated now.
    void Reserve(std::uint32_t tweens, std::uint32_t callbacks = 0);

    // Live top-level tweens and sequences (nested ones not counted).
    int ActiveCount() const;
    std::uint32_t serial() const { return serial_; }

    // SceneService hooks.
    void AfterUpdate() override;
    void Simulate(float dt) override;

private:
    template <class>
    friend class TweenControl;
    friend class Tween;
    friend class Sequence;

    enum class Fire : std::uint8_t { None, EndOnly, All };
    struct Access {
        void* ctx;
        detail::GetFn get;
        detail::SetFn set;
        std::uint32_t slot;  // owns ctx when it came from a callable, else kNone
    };
    // A value handed over by a typed call, checked against the tween's kind.
    struct Boxed {
        TweenValue value;
        ValueKind kind;
        bool number;  // a plain number: fits Float, Int and (as alpha) Alpha
        double asNumber;
    };
    template <class T>
    static Boxed Box(const T& v);

    // Keeps slots and lists alive while callbacks run; frees what died once the outermost ends.
    struct BusyScope {
        explicit BusyScope(Tweens& m) : m(m) { ++m.busy_; }
        ~BusyScope() {
            if (--m.busy_ == 0) m.Flush();
        }
        Tweens& m;
    };

    // ---- storage (Tweens.cpp)
    Tween Create(ValueKind kind, Access access, const TweenValue& end, float duration);
    Tween CreateText(Access access, detail::GetTextFn get, detail::SetTextFn set, std::string_view end,
                     float duration, bool richText, ScrambleMode scramble, std::string_view chars);
    // A tween of a transform, targeting it and linked to it.
    Tween ForTransform(ValueKind kind, Transform& transform, detail::GetFn get, detail::SetFn set,
                       const TweenValue& end, float duration);
    std::uint32_t NewNode(ValueKind kind);
    std::uint32_t NewSlot();
    void ReleaseSlot(std::uint32_t& slot);  // later, if something may be running it
    void Free(std::uint32_t i);
    void Flush();
    detail::TweenNode* Live(TweenId id);
    const detail::TweenNode* Live(TweenId id) const;
    // A live node that can take timing settings and controls (not nested); warns otherwise.
    detail::TweenNode* Controllable(TweenId id, const char* what);
    TweenId IdOf(std::uint32_t i) const;
    template <class F>
    void SetCallback(TweenId id, detail::CallbackKind kind, F&& fn);
    void SetEaseSlot(TweenId id, std::uint32_t slot);
    template <class Pred, class Op>
    int ForEachRoot(Pred&& pred, Op&& op);
    bool HasTarget(std::uint32_t i, const void* target) const;
    void StepAll(UpdateType type, float deltaTime, float unscaledDeltaTime);

    // ---- stepping (TweenStep.cpp)
    bool Advance(std::uint32_t i, double dt, Fire fire);
    void Startup(detail::TweenNode& n);
    // Write the tween's value at its time, or at its end. Not the scene service's Render: tweens
    // draw nothing, they move values before anything is drawn.
    bool Show(std::uint32_t i, Fire fire);
    bool ShowEnd(std::uint32_t i, Fire fire);
    void Apply(detail::TweenNode& n, float eased, int cycleOffset, bool exactEdge);
    void RewindNode(std::uint32_t i);
    void KillNode(std::uint32_t i, bool silent);
    void CompleteNode(std::uint32_t i);
    void GotoNode(std::uint32_t i, double seconds);
    bool Call(std::uint32_t i, std::uint32_t generation, detail::CallbackKind kind);
    float EaseAt(const detail::TweenNode& n, float t) const;
    void FromValue(std::uint32_t i, const Boxed* from, bool relative);
    void ChangeValuesOf(TweenId id, const Boxed* start, const Boxed* end, float duration, bool snapStart);
    bool Unbox(const detail::TweenNode& n, const Boxed& b, TweenValue& out) const;
    double TimeOf(const detail::TweenNode& n) const;
    static double FullLength(const detail::TweenNode& n);

    // ---- sequences (SequenceStep.cpp)
    bool ShowSequence(std::uint32_t i, double time, Fire fire);
    bool EndSequenceCycle(std::uint32_t i, Fire fire);
    double SequenceTime(const detail::TweenNode& n) const;
    enum class Placement : std::uint8_t { Append, Join, Insert, Prepend };
    // The sequence's data while it may still be built (not yet playing); warns otherwise.
    detail::SequenceData* Building(TweenId sequence);
    void AddToSequence(TweenId sequence, Tween tween, Placement placement, double at);
    void AddCallbackToSequence(TweenId sequence, std::uint32_t slot, double at);
    void AddIntervalToSequence(TweenId sequence, double seconds, bool prepend);

    ChunkedPool<detail::TweenNode> nodes_;
    ChunkedPool<FunctionSlot> slots_;
    ChunkedPool<detail::SequenceData, 64> sequences_;
    ChunkedPool<detail::TextData, 64> texts_;
    std::vector<std::uint32_t> roots_;      // top-level tweens in creation order
    std::vector<std::uint32_t> added_;      // made while busy; joins roots_ at the flush
    std::vector<std::uint32_t> dead_;       // killed, unlisted, freed at the flush
    std::vector<std::uint32_t> deadSlots_;  // replaced callbacks, freed at the flush
    int busy_ = 0;
    bool updating_ = false;
    bool anyFixed_ = false;
    bool defaultAutoKill_ = true;
    Ease defaultEase_ = Ease::OutQuad;
    float timeScale_ = 1;
    std::uint32_t serial_ = 0;
    std::uint32_t nextSeed_ = 0x2545F491u;
};

// ---- templates ---------------------------------------------------------------------------

namespace detail {
// A caller's getter and setter, owned by a function slot; the node calls them through Get/Set.
template <class V, class G, class S>
struct AccessorPair {
    G getter;
    S setter;
    static void Get(void* self, TweenValue& out) {
        out.Set(static_cast<V>(static_cast<AccessorPair*>(self)->getter()));
    }
    static void Set(void* self, const TweenValue& in) {
        static_cast<AccessorPair*>(self)->setter(in.As<V>());
    }
};
template <class G, class S>
struct TextAccessorPair {
    G getter;
    S setter;
    static void Get(void* self, std::string& out) {
        out.assign(std::string_view(static_cast<TextAccessorPair*>(self)->getter()));
    }
    static void Set(void* self, const std::string& in) {
        static_cast<TextAccessorPair*>(self)->setter(std::string_view(in));
    }
};
}  // namespace detail

template <class T>
Tweens::Boxed Tweens::Box(const T& v) {
    Boxed b{};
    if constexpr (std::is_arithmetic_v<T>) {
        b.number = true;
        b.asNumber = static_cast<double>(v);
        b.kind = ValueKind::Float;
    } else {
        static_assert(Tweenable<T>, "tweens carry float, int, Vec2, Vec3, Vec4, Color or Quat values");
        b.kind = ValueTraits<T>::kind;
        b.value.Set(v);
    }
    return b;
}

template <class Getter, class Setter, class T>
Tween Tweens::To(Getter getter, Setter setter, T end, float duration) {
    using V = std::decay_t<std::invoke_result_t<Getter&>>;
    static_assert(Tweenable<V>, "the getter must return float, int, Vec2, Vec3, Vec4, Color or Quat");
    static_assert(std::is_invocable_v<Setter&, V>, "the setter must take what the getter returns");
    using Pair = detail::AccessorPair<V, std::decay_t<Getter>, std::decay_t<Setter>>;
    const std::uint32_t slot = NewSlot();
    slots_[slot].Emplace<void>(Pair{std::move(getter), std::move(setter)});
    TweenValue e;
    e.Set(static_cast<V>(end));
    return Create(ValueTraits<V>::kind, Access{slots_[slot].object(), &Pair::Get, &Pair::Set, slot}, e,
                  duration);
}

template <class Getter, class Setter>
Tween Tweens::ToAlpha(Getter getter, Setter setter, float endAlpha, float duration) {
    using Pair = detail::AccessorPair<Color, std::decay_t<Getter>, std::decay_t<Setter>>;
    const std::uint32_t slot = NewSlot();
    slots_[slot].Emplace<void>(Pair{std::move(getter), std::move(setter)});
    TweenValue e;
    e.Set(Color{0, 0, 0, endAlpha});
    return Create(ValueKind::Alpha, Access{slots_[slot].object(), &Pair::Get, &Pair::Set, slot}, e, duration);
}

template <class Getter, class Setter>
Tween Tweens::ToText(Getter getter, Setter setter, std::string_view end, float duration, bool richText,
                     ScrambleMode scramble, std::string_view scrambleChars) {
    using Pair = detail::TextAccessorPair<std::decay_t<Getter>, std::decay_t<Setter>>;
    const std::uint32_t slot = NewSlot();
    slots_[slot].Emplace<void>(Pair{std::move(getter), std::move(setter)});
    return CreateText(Access{slots_[slot].object(), nullptr, nullptr, slot}, &Pair::Get, &Pair::Set, end,
                      duration, richText, scramble, scrambleChars);
}

template <class Getter, class Setter>
Tween Tweens::Punch(Getter getter, Setter setter, Vec3 punch, float duration, int vibrato, float elasticity) {
    using Pair = detail::AccessorPair<Vec3, std::decay_t<Getter>, std::decay_t<Setter>>;
    const std::uint32_t slot = NewSlot();
    slots_[slot].Emplace<void>(Pair{std::move(getter), std::move(setter)});
    TweenValue e;
    e.Set(punch);
    Tween t =
        Create(ValueKind::Punch, Access{slots_[slot].object(), &Pair::Get, &Pair::Set, slot}, e, duration);
    if (detail::TweenNode* n = Live(t.id())) {
        n->vibrato = static_cast<float>(vibrato);
        n->elasticity = elasticity;
    }
    return t;
}

template <class Getter, class Setter>
Tween Tweens::Shake(Getter getter, Setter setter, float duration, Vec3 strength, int vibrato,
                    float randomness, bool fadeOut) {
    using Pair = detail::AccessorPair<Vec3, std::decay_t<Getter>, std::decay_t<Setter>>;
    const std::uint32_t slot = NewSlot();
    slots_[slot].Emplace<void>(Pair{std::move(getter), std::move(setter)});
    TweenValue e;
    e.Set(strength);
    Tween t =
        Create(ValueKind::Shake, Access{slots_[slot].object(), &Pair::Get, &Pair::Set, slot}, e, duration);
    if (detail::TweenNode* n = Live(t.id())) {
        n->vibrato = static_cast<float>(vibrato);
        n->elasticity = randomness;
        n->fadeOut = fadeOut;
    }
    return t;
}

template <class F>
Tween Tweens::DelayedCall(float delay, F&& fn, bool ignoreTimeScale) {
    Tween t = Create(ValueKind::Float, Access{nullptr, nullptr, nullptr, detail::kNone}, TweenValue{}, 0);
    t.SetDelay(delay).SetUpdate(ignoreTimeScale).OnComplete(std::forward<F>(fn));
    return t;
}

template <class F>
void Tweens::SetCallback(TweenId id, detail::CallbackKind kind, F&& fn) {
    detail::TweenNode* n = Live(id);
    if (!n) return;
    BusyScope busy(*this);
    ReleaseSlot(n->callbacks[kind]);
    const std::uint32_t slot = NewSlot();
    slots_[slot].Emplace<void()>(std::forward<F>(fn));
    n->callbacks[kind] = slot;
    if (kind == detail::kOnUpdate) n->flags |= detail::kHasOnUpdate;
}

template <class Self>
template <class F>
requires std::is_invocable_r_v<float, F&, float> Self& TweenControl<Self>::SetEase(F&& curve) {
    if (Tweens* m = manager()) {
        if (detail::TweenNode* n = m->Live(handle_)) {
            const std::uint32_t slot = m->NewSlot();
            m->slots_[slot].template Emplace<float(float)>(std::forward<F>(curve));
            m->SetEaseSlot(handle_, slot);
            (void)n;
        }
    }
    return self();
}

template <class Self>
template <class F>
Self& TweenControl<Self>::OnStart(F&& fn) {
    if (Tweens* m = manager()) m->SetCallback(handle_, detail::kOnStart, std::forward<F>(fn));
    return self();
}
template <class Self>
template <class F>
Self& TweenControl<Self>::OnUpdate(F&& fn) {
    if (Tweens* m = manager()) m->SetCallback(handle_, detail::kOnUpdate, std::forward<F>(fn));
    return self();
}
template <class Self>
template <class F>
Self& TweenControl<Self>::OnStepComplete(F&& fn) {
    if (Tweens* m = manager()) m->SetCallback(handle_, detail::kOnStepComplete, std::forward<F>(fn));
    return self();
}
template <class Self>
template <class F>
Self& TweenControl<Self>::OnComplete(F&& fn) {
    if (Tweens* m = manager()) m->SetCallback(handle_, detail::kOnComplete, std::forward<F>(fn));
    return self();
}
template <class Self>
template <class F>
Self& TweenControl<Self>::OnKill(F&& fn) {
    if (Tweens* m = manager()) m->SetCallback(handle_, detail::kOnKill, std::forward<F>(fn));
    return self();
}

template <class T>
Tween& Tween::From(T value, bool relative) {
    if (Tweens* m = manager()) {
        if (m->Live(handle_)) {
            const Tweens::Boxed b = Tweens::Box(value);
            m->FromValue(handle_.index, &b, relative);
        }
    }
    return *this;
}

template <class T>
Tween& Tween::ChangeValues(T start, T end, float duration) {
    if (Tweens* m = manager()) {
        const Tweens::Boxed s = Tweens::Box(start);
        const Tweens::Boxed e = Tweens::Box(end);
        m->ChangeValuesOf(handle_, &s, &e, duration, false);
    }
    return *this;
}

template <class T>
Tween& Tween::ChangeStartValue(T start, float duration) {
    if (Tweens* m = manager()) {
        const Tweens::Boxed s = Tweens::Box(start);
        m->ChangeValuesOf(handle_, &s, nullptr, duration, false);
    }
    return *this;
}

template <class T>
Tween& Tween::ChangeEndValue(T end, float duration, bool snapStartValue) {
    if (Tweens* m = manager()) {
        const Tweens::Boxed e = Tweens::Box(end);
        m->ChangeValuesOf(handle_, nullptr, &e, duration, snapStartValue);
    }
    return *this;
}

template <class F>
Sequence& Sequence::AppendCallback(F&& fn) {
    if (Tweens* m = manager()) {
        if (detail::SequenceData* sd = m->Building(handle_)) {
            const std::uint32_t slot = m->NewSlot();
            m->slots_[slot].Emplace<void()>(std::forward<F>(fn));
            m->AddCallbackToSequence(handle_, slot, sd->length);
        }
    }
    return *this;
}

template <class F>
Sequence& Sequence::InsertCallback(float seconds, F&& fn) {
    if (Tweens* m = manager()) {
        if (m->Building(handle_)) {
            const std::uint32_t slot = m->NewSlot();
            m->slots_[slot].Emplace<void()>(std::forward<F>(fn));
            m->AddCallbackToSequence(handle_, slot, seconds);
        }
    }
    return *this;
}

template <class F>
Sequence& Sequence::PrependCallback(F&& fn) {
    return InsertCallback(0.0f, std::forward<F>(fn));
}

}  // namespace engine::tween
