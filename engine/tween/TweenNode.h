#pragma once
// The pooled records behind tween handles. Internal to the tween library: game code holds Tween
// and Sequence handles and never these.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenOptions.h"
#include "engine/tween/TweenValue.h"

namespace engine::tween::detail {

inline constexpr std::uint32_t kNone = 0xFFFFFFFFu;
// Time comparisons forgive this much (seconds): thirty 1/60 s frames make a 0.5 s tween.
inline constexpr double kTimeTolerance = 1e-5;

enum CallbackKind : std::uint8_t {
    kOnStart,
    kOnUpdate,
    kOnStepComplete,
    kOnComplete,
    kOnKill,
    kCallbackKinds
};

enum Flags : std::uint32_t {
    kPlaying = 1u << 0,
    kDelayDone = 1u << 1,
    kStarted = 1u << 2,     // start and change captured from the target
    kStartFired = 1u << 3,  // OnStart ran since the last rewind
    kComplete = 1u << 4,
    kKilled = 1u << 5,
    kAutoKill = 1u << 6,
    kRelative = 1u << 7,
    kSpeedBased = 1u << 8,
    kIgnoreTimeScale = 1u << 9,
    kNested = 1u << 10,  // owned by a sequence, stepped only by it
    kListed = 1u << 11,  // its index sits in the manager's root list
    kFrom = 1u << 12,
    kInUse = 1u << 13,
    // Mirrors of cold fields, so that the common step reads one cache line.
    kLinked = 1u << 14,        // link is set
    kOwnTimeScale = 1u << 15,  // timeScale is not 1
    kHasOnUpdate = 1u << 16,   // an OnUpdate callback is set
    kDirectFloat = 1u << 17,   // a float behind a pointer: the step writes it without the setter
};

using GetFn = void (*)(void* ctx, TweenValue& out);
using SetFn = void (*)(void* ctx, const TweenValue& in);
using GetTextFn = void (*)(void* ctx, std::string& out);
using SetTextFn = void (*)(void* ctx, const std::string& in);

// Accessors of a value behind a pointer; the step writes floats directly when it sees PointerSet.
template <class T>
void PointerGet(void* ctx, TweenValue& out) {
    out.Set(*static_cast<T*>(ctx));
}
template <class T>
void PointerSet(void* ctx, const TweenValue& in) {
    *static_cast<T*>(ctx) = in.As<T>();
}

struct alignas(64) TweenNode {
    // Hot: the first cache line holds everything a plain float step reads and writes.
    double pos = 0;         // seconds into the current cycle
    float duration = 0;     // one cycle, seconds (speed-based: units per second until started)
    float invDuration = 0;  // 1 / duration, 0 for none; set both with SetDuration
    std::uint32_t flags = 0;
    std::int32_t cycle = 0;  // cycles completed
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    ValueKind kind = ValueKind::Float;
    UpdateType updateType = UpdateType::Normal;
    void* ctx = nullptr;  // what the accessor reads and writes (a float*, a Transform*, a slot's callable)
    TweenValue start;
    TweenValue change;
    SetFn set = nullptr;

    // Cold.
    double delayElapsed = 0;  // seconds of the delay already waited
    float delay = 0;
    float timeScale = 1;
    std::int32_t loops = 1;  // -1: endless
    GetFn get = nullptr;
    TweenValue end;   // as given; made absolute at start-up for relative tweens
    float speed = 0;  // speed-based: units per second, the duration as given
    float easeA = kCurveDefault;
    float easeB = kDefaultPeriod;
    std::uint32_t generation = 1;
    std::uint32_t parent = kNone;      // the sequence that owns it
    std::uint32_t easeSlot = kNone;    // custom ease function
    std::uint32_t accessSlot = kNone;  // the getter and setter the caller passed
    std::uint32_t callbacks[kCallbackKinds] = {kNone, kNone, kNone, kNone, kNone};
    std::uint32_t extra = kNone;  // SequenceData or TextData index
    RotateMode rotateMode = RotateMode::Fast;
    float vibrato = 10;      // punch and shake: swings over the duration
    float elasticity = 1;    // punch: share of the swing back past the base; shake: randomness 0..180
    bool fadeOut = true;     // shake: the jitter dies down
    std::uint32_t seed = 0;  // shake and scrambling
    const void* target = nullptr;
    std::int64_t id = 0;
    bool hasId = false;
    std::shared_ptr<LifeBlock> link;  // the tween dies, silently, with this object
};

inline void SetDuration(TweenNode& n, float seconds) {
    n.duration = seconds;
    n.invDuration = seconds > 0 ? 1.0f / seconds : 0.0f;
}

struct SequenceItem {
    enum Kind : std::uint8_t { kTween, kCallback };
    double at = 0;              // start, seconds into the sequence
    double length = 0;          // delay and every loop of a nested tween; 0 for a callback
    std::uint32_t ref = kNone;  // node index (kTween) or function slot (kCallback)
    Kind kind = kTween;
};

struct SequenceData {
    std::vector<SequenceItem> items;  // kept sorted by `at`, equal times in insertion order
    double length = 0;                // one cycle
    double lastInsertAt = 0;          // where Join places the next tween
    double rendered = -1;             // the sequence time last shown; < 0 before the first
};

struct TextData {
    std::string start;
    std::string end;
    std::string out;
    std::string scrambleChars;
    GetTextFn get = nullptr;
    SetTextFn set = nullptr;
    bool richText = true;
    ScrambleMode scramble = ScrambleMode::None;
};

}  // namespace engine::tween::detail
