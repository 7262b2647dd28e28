// How a tween moves through time: its delay, start-up, cycles and end, and writing its value.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/platform/Log.h"
#include "engine/tween/TextReveal.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/Vibration.h"

namespace engine::tween {

using detail::kNone;
using detail::kTimeTolerance;
using detail::TweenNode;

namespace {

// Long enough to reach the end of anything finite.
constexpr double kToTheEnd = 1e30;

// Number of float lanes the per-component loops walk. Int, Quat and Alpha fall into the default of
// 4, but Difference, Sum, Distance and Apply deal with them in branches of their own before
// looping.
int Components(ValueKind kind) {
    switch (kind) {
        case ValueKind::Float:
            return 1;
        case ValueKind::Vec2:
            return 2;
        case ValueKind::Vec3:
        case ValueKind::Euler:
        case ValueKind::Punch:
        case ValueKind::Shake:
            return 3;
        default:
            return 4;
    }
}

// The flag is tested first, so an unlinked tween never follows its empty link pointer. The link
// shares ownership of the life block, which is why `alive` can still be read after the object is
// gone.
bool LinkDead(const TweenNode& n) {
    return (n.flags & detail::kLinked) && !n.link->alive;
}

// end - start, the way the kind travels.
TweenValue Difference(const TweenNode& n, const TweenValue& start, const TweenValue& end) {
    TweenValue d;
    switch (n.kind) {
        case ValueKind::Int:
            d.Set(end.As<int>() - start.As<int>());
            break;
        case ValueKind::Quat:
            break;  // slerped between start and end
        case ValueKind::Alpha:
            d.f[3] = end.f[3] - start.f[3];
            break;
        case ValueKind::Euler:
            // From 350 to 10 degrees, Fast stores +20 and FastBeyond360 stores -340. With Fast,
            // start + change may therefore be 370 where the end says 10: the same direction, and
            // the exact end is what gets written last.
            for (int k = 0; k < 3; ++k)
                d.f[k] = n.rotateMode == RotateMode::Fast ? DeltaAngle(start.f[k], end.f[k])
                                                          : end.f[k] - start.f[k];
            break;
        default:
            for (int k = 0; k < Components(n.kind); ++k) d.f[k] = end.f[k] - start.f[k];
            break;
    }
    return d;
}

// base + offset for relative values.
TweenValue Sum(const TweenNode& n, const TweenValue& base, const TweenValue& offset) {
    // Starts as a copy of the base, so an Alpha sum keeps the base's colour channels and changes
    // only the fourth.
    TweenValue s = base;
    switch (n.kind) {
        case ValueKind::Int:
            s.Set(base.As<int>() + offset.As<int>());
            break;
        case ValueKind::Quat:
            s.Set(base.As<Quat>() * offset.As<Quat>());
            break;
        case ValueKind::Alpha:
            s.f[3] = base.f[3] + offset.f[3];
            break;
        default:
            for (int k = 0; k < Components(n.kind); ++k) s.f[k] = base.f[k] + offset.f[k];
            break;
    }
    return s;
}

// How far start is from end, in the units a speed-based tween's speed is given in.
float Distance(const TweenNode& n) {
    // Start, end and change must be filled in before this runs. A Quat is measured from its two
    // ends because Difference computes no change for it; the other kinds use the change, so a Fast
    // Euler turn is measured along its short way.
    if (n.kind == ValueKind::Quat) return Angle(n.start.As<Quat>(), n.end.As<Quat>());
    if (n.kind == ValueKind::Int) return static_cast<float>(std::abs(n.change.As<int>()));
    if (n.kind == ValueKind::Alpha) return std::fabs(n.change.f[3]);
    float sum = 0;
    for (int k = 0; k < Components(n.kind); ++k) sum += n.change.f[k] * n.change.f[k];
    return std::sqrt(sum);
}

void ApplySpeed(TweenNode& n) {
    if (!(n.flags & detail::kSpeedBased)) return;
    detail::SetDuration(n, n.speed > 0 ? Distance(n) / n.speed : 0.0f);
}

}  // namespace

// ---- values -----------------------------------------------------------------------------

float Tweens::EaseAt(const TweenNode& n, float t) const {
    // Maps linear progress to eased progress. The result may leave 0..1 when the curve overshoots,
    // so code using it must not assume that range. OutQuad is written out here: 0.5 gives -0.5 *
    // (0.5 - 2) = 0.75.
    switch (n.ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t == 1.0f ? 1.0f : -t * (t - 2.0f);
        case Ease::Custom:
            if (n.easeSlot != kNone) return slots_[n.easeSlot].CallEase(t);
            return t;
        default:
            return Evaluate(n.ease, t, n.easeA, n.easeB);
    }
}

// Writes the value for one eased progress. cycleOffset counts the whole changes already travelled
// by an Incremental tween: start 0, change 10, offset 2 and eased 0.5 give 0 + 10 * 2.5 = 25.
// exactEdge says that eased is exactly 0 or 1, the resting point of a start or an end.
void Tweens::Apply(TweenNode& n, float eased, int cycleOffset, bool exactEdge) {
    if (LinkDead(n)) return;  // never touch a destroyed object; the next step kills the tween
    // On an edge the stored start or end is copied instead of computed, so rounding in start +
    // change cannot leave the value slightly off. With an offset the resting place lies beyond the
    // stored end, so it has to be computed.
    const bool edge = exactEdge && cycleOffset == 0;
    const float k = static_cast<float>(cycleOffset) + eased;
    TweenValue v;
    switch (n.kind) {
        case ValueKind::Float:
            v.f[0] = edge ? (eased >= 1.0f ? n.end.f[0] : n.start.f[0]) : n.start.f[0] + n.change.f[0] * k;
            break;
        case ValueKind::Int:
            if (edge) {
                v = eased >= 1.0f ? n.end : n.start;
            } else {
                // Computed in double because a float cannot hold every int above 16777216, so a
                // large start value would lose its low digits.
                const double x =
                    static_cast<double>(n.start.As<int>()) + static_cast<double>(n.change.As<int>()) * k;
                v.Set(static_cast<int>(std::nearbyint(x)));
            }
            break;
        case ValueKind::Vec2:
        case ValueKind::Vec3:
        case ValueKind::Vec4:
        case ValueKind::Color:
        case ValueKind::Euler:
            if (edge) {
                v = eased >= 1.0f ? n.end : n.start;
            } else {
                for (int c = 0; c < Components(n.kind); ++c) v.f[c] = n.start.f[c] + n.change.f[c] * k;
            }
            break;
        case ValueKind::Alpha:
            // Read afresh at every write, so colour changes made elsewhere while the alpha fades
            // are kept.
            n.get(n.ctx, v);  // the other channels as they are now
            v.f[3] = edge ? (eased >= 1.0f ? n.end.f[3] : n.start.f[3]) : n.start.f[3] + n.change.f[3] * k;
            break;
        case ValueKind::Quat:
            if (edge) {
                v = eased >= 1.0f ? n.end : n.start;
            } else {
                // Unclamped, so an ease that goes below 0 or above 1 turns past the ends instead
                // of stopping at them.
                v.Set(SlerpUnclamped(n.start.As<Quat>(), n.end.As<Quat>(), eased));
            }
            break;
        case ValueKind::Punch:
        case ValueKind::Shake: {
            Vec3 offset{0};
            // This tests exactEdge and not `edge`: a punch or shake rests on its base at both
            // ends, whatever the cycle, so the offset is dropped there.
            if (!exactEdge) {
                offset =
                    n.kind == ValueKind::Punch
                        ? PunchOffset(n.change.As<Vec3>(), eased, n.vibrato, n.elasticity)
                        : ShakeOffset(n.change.As<Vec3>(), eased, n.vibrato, n.elasticity, n.fadeOut, n.seed);
            }
            v.Set(n.start.As<Vec3>() + offset);
            break;
        }
        case ValueKind::String: {
            detail::TextData& text = texts_[n.extra];
            // An exact start shows the old text itself, without passing through RevealText, so no
            // scrambled characters appear and the random state does not advance.
            if (exactEdge && eased <= 0.0f) {
                text.out = text.start;
            } else {
                RevealText(text.out, text.start, text.end, eased, text.richText, text.scramble,
                           text.scrambleChars, n.seed);
            }
            text.set(n.ctx, text.out);
            return;
        }
        case ValueKind::Sequence:
            return;
    }
    n.set(n.ctx, v);
}

// Advance calls this once the delay is over, so the start is what the target holds at that moment
// and not at creation. kStarted survives a rewind, so a replay uses the same captured start.
// FromValue and ChangeValuesOf set the flag themselves to keep their own start from being
// overwritten.
void Tweens::Startup(TweenNode& n) {
    n.flags |= detail::kStarted;
    if (n.kind == ValueKind::Sequence) return;
    if (n.kind == ValueKind::String) {
        detail::TextData& text = texts_[n.extra];
        text.get(n.ctx, text.start);
        return;
    }
    TweenValue current;
    n.get(n.ctx, current);
    if (n.kind == ValueKind::Punch || n.kind == ValueKind::Shake) {
        // `end` holds the punch or the strength; the base is where the value is now.
        n.change = n.end;
        // Start and end are both the base, so the value comes back to where it was found. The
        // strength has already moved into `change`, which must happen before `end` is replaced.
        n.start = current;
        n.end = current;
        return;
    }
    TweenValue end = n.end;
    if (n.kind == ValueKind::Alpha) {
        // Only the fourth channel of an Alpha end is meaningful. The rest is filled from the
        // current colour, so that start and end differ in alpha alone. A relative end of 0.5 over
        // a current 0.25 becomes 0.75.
        TweenValue full = current;
        full.f[3] = (n.flags & detail::kRelative) ? current.f[3] + end.f[3] : end.f[3];
        end = full;
    } else if (n.flags & detail::kRelative) {
        end = Sum(n, current, end);
    }
    n.start = current;
    n.change = Difference(n, current, end);
    // Turning by a relative amount turns that far, however many times round it is.
    if (n.kind == ValueKind::Euler && (n.flags & detail::kRelative)) n.change = n.end;
    // Has to come last: the relative Euler case just above still reads n.end as the offset that
    // was given. For a relative 720 about y, that keeps a change of 720 where the short way would
    // be 0.
    n.end = end;
    if (n.flags & detail::kSpeedBased) {
        // Until now the duration field held the speed. It is saved before ApplySpeed replaces it
        // with seconds.
        n.speed = n.duration;
        ApplySpeed(n);
    }
}

// Converts a caller's value to the kind this tween animates. Returns false on a mismatch and
// leaves `out` alone. For an Alpha tween given a number only the fourth channel is written, so
// callers must fill in the others.
bool Tweens::Unbox(const TweenNode& n, const Boxed& b, TweenValue& out) const {
    if (b.number) {
        switch (n.kind) {
            case ValueKind::Float:
                out.Set(static_cast<float>(b.asNumber));
                return true;
            case ValueKind::Int:
                out.Set(static_cast<int>(std::nearbyint(b.asNumber)));
                return true;
            case ValueKind::Alpha:
                out.f[3] = static_cast<float>(b.asNumber);
                return true;
            default:
                return false;
        }
    }
    const bool vec3 = n.kind == ValueKind::Euler || n.kind == ValueKind::Vec3;
    const bool colour = n.kind == ValueKind::Color || n.kind == ValueKind::Vec4 || n.kind == ValueKind::Alpha;
    // Vec3 values serve Euler tweens too, and a full colour is accepted for an Alpha tween, whose
    // callers then take only its fourth channel.
    if (b.kind == n.kind || (vec3 && b.kind == ValueKind::Vec3) ||
        (colour && (b.kind == ValueKind::Color || b.kind == ValueKind::Vec4))) {
        out = b.value;
        return true;
    }
    return false;
}

// Fixes both ends now instead of at start-up. With the target at 5 and a tween to 10, From() runs
// 10 to 5, From(2) runs 2 to 10, and From(2) made relative runs 7 to 10. A null `from` stands for
// the form without a value.
void Tweens::FromValue(std::uint32_t i, const Boxed* from, bool relative) {
    TweenNode& n = nodes_[i];
    if (n.flags & detail::kStarted) {
        log::Warning("Tweens: From after the tween started; ignored");
        return;
    }
    if (n.kind == ValueKind::String || n.kind == ValueKind::Sequence || n.kind == ValueKind::Punch ||
        n.kind == ValueKind::Shake) {
        log::Warning("Tweens: From works on value tweens only; ignored");
        return;
    }
    TweenValue given = n.end;
    if (from && !Unbox(n, *from, given)) {
        log::Warning("Tweens: From value of the wrong type; ignored");
        return;
    }
    TweenValue current;
    n.get(n.ctx, current);
    // From(): the given end is where it comes from, the current value where it goes.
    // From(value): it comes from `value` and still goes to the end given at creation.
    TweenValue to = current;
    if (from) to = (n.flags & detail::kRelative) ? Sum(n, current, n.end) : n.end;
    if (relative || (!from && (n.flags & detail::kRelative))) given = Sum(n, current, given);
    // Both ends take the current colour channels, so only the alpha differs between them.
    if (n.kind == ValueKind::Alpha) {
        TweenValue full = current;
        full.f[3] = given.f[3];
        given = full;
        full.f[3] = to.f[3];
        to = full;
    }
    n.start = given;
    n.end = to;
    n.change = Difference(n, n.start, n.end);
    // Marked as started so that Startup does not replace this start after the delay. Relative is
    // cleared because both ends are absolute now, and a later change must not add the base again.
    n.flags = (n.flags | detail::kStarted | detail::kFrom) & ~detail::kRelative;
    if (n.flags & detail::kSpeedBased) {
        n.speed = n.duration;
        ApplySpeed(n);
    }
    // Shows the "from" value at once, even while a delay is still to be waited out.
    Apply(n, 0.0f, 0, true);
}

// A null start or end means that value was not supplied, and a negative duration keeps the present
// one. A stale handle does nothing.
void Tweens::ChangeValuesOf(TweenId id, const Boxed* start, const Boxed* end, float duration,
                            bool snapStart) {
    TweenNode* n = Live(id);
    if (!n) return;
    if (n->kind == ValueKind::String || n->kind == ValueKind::Sequence || n->kind == ValueKind::Punch ||
        n->kind == ValueKind::Shake) {
        log::Warning("Tweens: ChangeValues works on value tweens only; ignored");
        return;
    }
    // Both values are checked before anything is stored, so one of the wrong type leaves the tween
    // as it was.
    TweenValue s, e;
    if ((start && !Unbox(*n, *start, s)) || (end && !Unbox(*n, *end, e))) {
        log::Warning("Tweens: ChangeValues with values of the wrong type; ignored");
        return;
    }
    BusyScope busy(*this);
    const bool wasStarted = n->flags & detail::kStarted;
    if (!start && !snapStart && !wasStarted) {
        // Only the end moves; the start is still read from the target when the tween starts.
        n->end = e;
        // The new end is absolute, so Startup must not add the current value to it.
        n->flags &= ~detail::kRelative;
        // For a speed-based tween this number is still a speed; Startup turns it into seconds once
        // the distance is known.
        if (duration >= 0) detail::SetDuration(*n, duration);
        RewindNode(id.index);
        return;
    }
    TweenValue current;
    if (!start) {
        if (snapStart || !wasStarted) {
            n->get(n->ctx, current);
            s = current;
        } else {
            s = n->start;
        }
    }
    if (!end) {
        // A relative end that never started counts from the new start.
        e = !wasStarted && (n->flags & detail::kRelative) ? Sum(*n, s, n->end) : n->end;
    }
    if (n->kind == ValueKind::Alpha) {
        n->get(n->ctx, current);
        TweenValue fs = current, fe = current;
        fs.f[3] = s.f[3];
        fe.f[3] = e.f[3];
        s = fs;
        e = fe;
    }
    n->start = s;
    n->end = e;
    n->change = Difference(*n, s, e);
    // Counts as started even if it never ran, so Startup will not read the target and overwrite
    // the start set here.
    n->flags = (n->flags | detail::kStarted) & ~detail::kRelative;
    if (n->flags & detail::kSpeedBased) {
        if (duration >= 0) n->speed = duration;
        ApplySpeed(*n);
    } else if (duration >= 0) {
        detail::SetDuration(*n, duration);
    }
    // Shows the new start immediately and clears completion. The playing flag is left alone, so a
    // paused tween stays paused.
    RewindNode(id.index);
}

// ---- time -------------------------------------------------------------------------------

double Tweens::FullLength(const TweenNode& n) {
    if (n.loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(n.delay) + static_cast<double>(n.loops) * n.duration;
}

double Tweens::TimeOf(const TweenNode& n) const {
    if (n.flags & detail::kComplete) return FullLength(n);
    const double waited = (n.flags & detail::kDelayDone) ? static_cast<double>(n.delay) : n.delayElapsed;
    return waited + static_cast<double>(n.cycle) * n.duration + n.pos;
}

// Runs one callback, if set, and tells whether the tween outlived it. The callback may kill this
// tween; killing raises the generation, so a false result means the caller must stop working on
// the node.
bool Tweens::Call(std::uint32_t i, std::uint32_t generation, detail::CallbackKind kind) {
    const std::uint32_t slot = nodes_[i].callbacks[kind];
    if (slot != kNone) {
        // While busy_ is raised, nested calls do not flush. Only the outermost one does, so the
        // slot and node in use are not released under a running callback.
        ++busy_;
        slots_[slot].Call();
        if (--busy_ == 0) Flush();
    }
    return nodes_[i].generation == generation;
}

bool Tweens::Show(std::uint32_t i, Fire fire) {
    TweenNode& n = nodes_[i];
    if (n.kind == ValueKind::Sequence) return ShowSequence(i, SequenceTime(n), fire);
    const std::uint32_t generation = n.generation;
    // A zero-length tween counts as being at its end, which also avoids dividing by zero.
    const float t = n.duration > 0 ? static_cast<float>(n.pos / n.duration) : 1.0f;
    // Odd Yoyo cycles mirror the progress before easing: 0.25 of the way back is eased as 0.75, so
    // the value retraces the forward curve.
    const bool back = n.loopType == LoopType::Yoyo && (n.cycle & 1);
    Apply(n, EaseAt(n, back ? 1.0f - t : t), n.loopType == LoopType::Incremental ? n.cycle : 0, false);
    return n.generation == generation;
}

// Shows the resting point of the last cycle without going through the ease, so a custom curve that
// does not finish at 1 still lands on the end value. Two Yoyo loops end on an odd cycle and so
// back at the start; three Incremental loops from 0 with change 10 end at 30.
bool Tweens::ShowEnd(std::uint32_t i, Fire fire) {
    TweenNode& n = nodes_[i];
    const int last = std::max(0, n.loops - 1);
    const bool back = n.loopType == LoopType::Yoyo && (last & 1);
    if (n.kind == ValueKind::Sequence)
        return ShowSequence(i, back ? 0.0 : static_cast<double>(n.duration), fire);
    const std::uint32_t generation = n.generation;
    Apply(n, back ? 0.0f : 1.0f, n.loopType == LoopType::Incremental ? last : 0, true);
    return n.generation == generation;
}

// Moves one tween by dt through delay, start-up, cycles and end. `fire` picks the callbacks: All
// runs each kind as it comes due, EndOnly just OnComplete, None none of them. Returns false once
// the tween has died, and the caller must not use it after that.
bool Tweens::Advance(std::uint32_t i, double dt, Fire fire) {
    TweenNode& n = nodes_[i];
    const std::uint32_t generation = n.generation;
    if (LinkDead(n)) {
        KillNode(i, true);
        return false;
    }
    if (n.flags & detail::kComplete) return true;
    if (!(n.flags & detail::kDelayDone)) {
        n.delayElapsed += dt;
        if (n.delayElapsed < static_cast<double>(n.delay) - kTimeTolerance) return true;
        // Time beyond the delay goes into the first cycle: with 0.49 of 0.5 s waited, a step of
        // 0.02 leaves 0.01. The floor at 0 covers a delay that ended within the tolerance, just
        // short of its length.
        dt = std::max(0.0, n.delayElapsed - n.delay);
        n.delayElapsed = n.delay;
        n.flags |= detail::kDelayDone;
    }
    if (!(n.flags & detail::kStarted)) Startup(n);
    // The flag is set even when callbacks are off, so jumping past the start uses up OnStart
    // instead of running it late. Startup comes first, so OnStart finds the start value already
    // captured.
    if (!(n.flags & detail::kStartFired)) {
        n.flags |= detail::kStartFired;
        if (fire == Fire::All && !Call(i, generation, detail::kOnStart)) return false;
    }
    const double length = n.duration;
    double pos = n.pos + dt;
    bool finished = false;
    // One long step can cross several cycles: at pos 2.3 with 1 s cycles, two are completed and
    // 0.3 remains. The last cycle is not rolled over but leaves the loop as finished.
    while (pos >= length - kTimeTolerance) {
        if (n.loops >= 0 && n.cycle + 1 >= n.loops) {
            finished = true;
            break;
        }
        // Another cycle follows this one.
        if (n.kind == ValueKind::Sequence && !EndSequenceCycle(i, fire)) return false;
        // Counter and position are updated before OnStepComplete, so a callback that asks for the
        // progress sees the new cycle.
        n.cycle += 1;
        n.pos = 0;
        // A cycle may end up to the tolerance early, which would leave a tiny negative remainder;
        // it is cut to 0.
        pos = length > 0 ? std::max(0.0, pos - length) : 0.0;
        if (fire == Fire::All && !Call(i, generation, detail::kOnStepComplete)) return false;
        if (length <= 0) break;  // endless and zero-length: one cycle per step
    }
    if (!finished) {
        n.pos = pos;
        if (!Show(i, fire)) return false;
        return fire != Fire::All || Call(i, generation, detail::kOnUpdate);
    }
    n.pos = length;
    if (!ShowEnd(i, fire)) return false;
    n.cycle = n.loops;
    // Set before the closing callbacks, so they already see the tween as complete.
    n.flags |= detail::kComplete;
    if (fire == Fire::All) {
        if (!Call(i, generation, detail::kOnUpdate)) return false;
        if (!Call(i, generation, detail::kOnStepComplete)) return false;
    }
    if (fire != Fire::None) {
        if (!Call(i, generation, detail::kOnComplete)) return false;
        // The complete flag is tested again because OnComplete may have restarted the tween, which
        // clears it and must save it from being killed. Nested tweens stay, since their sequence
        // owns them and may play them again.
        if ((n.flags & detail::kAutoKill) && !(n.flags & detail::kNested) && (n.flags & detail::kComplete)) {
            KillNode(i, false);
            return false;
        }
    }
    return true;
}

// Steps the root tweens of one update type. A call from inside a callback is refused, because the
// outer call is still walking the list and will compact it afterwards.
void Tweens::StepAll(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    if (updating_) {
        log::Warning("Tweens: a step was asked for from inside a tween callback; ignored");
        return;
    }
    BusyScope busy(*this);
    updating_ = true;
    const double scaled = static_cast<double>(deltaTime) * timeScale_;
    // The manager's own time scale applies to both clocks; ignoring the time scale only chooses
    // which delta is used.
    const double unscaled = static_cast<double>(unscaledDeltaTime) * timeScale_;
    // Tweens made by callbacks wait in added_ and take their first step next time.
    const std::size_t count = roots_.size();
    bool anyUnlisted = false;
    constexpr std::size_t kAhead = 8;  // nodes are far apart: ask for them before they are needed
    for (std::size_t r = 0; r < count; ++r) {
        if (r + kAhead < count) __builtin_prefetch(&nodes_[roots_[r + kAhead]], 1);
        const std::uint32_t i = roots_[r];
        TweenNode& n = nodes_[i];
        const std::uint32_t flags = n.flags;
        // The hottest case first: a plain float behind a pointer, running inside a cycle, on the
        // scaled clock, with nothing else to do. One flag test picks it.
        constexpr std::uint32_t kPlainMask =
            detail::kKilled | detail::kNested | detail::kPlaying | detail::kComplete | detail::kLinked |
            detail::kIgnoreTimeScale | detail::kOwnTimeScale | detail::kDelayDone | detail::kStarted |
            detail::kStartFired | detail::kDirectFloat | detail::kHasOnUpdate;
        // Bits in the mask but not in this set must be clear, so one comparison rules out a link,
        // a private time scale, an OnUpdate and the other extras. A new flag that needs work on
        // every step has to join the mask, or tweens carrying it will skip that work.
        constexpr std::uint32_t kPlain = detail::kPlaying | detail::kDelayDone | detail::kStarted |
                                         detail::kStartFired | detail::kDirectFloat;
        if ((flags & kPlainMask) == kPlain && n.updateType == type && n.loopType != LoopType::Incremental) {
            const double pos = n.pos + scaled;
            // The position is stored only when the step stays inside the cycle. Otherwise it is
            // left untouched and the general path below adds the time, so nothing is counted
            // twice.
            if (pos < n.duration - kTimeTolerance) {
                n.pos = pos;
                const float t = static_cast<float>(pos) * n.invDuration;
                const float linear = (n.loopType == LoopType::Yoyo && (n.cycle & 1)) ? 1.0f - t : t;
                const float eased = n.ease == Ease::OutQuad ? -linear * (linear - 2.0f) : EaseAt(n, linear);
                *static_cast<float*>(n.ctx) = n.start.f[0] + n.change.f[0] * eased;
                continue;
            }
        }
        // A tween put into a sequence may still be listed here; stepping it would move it a second
        // time beside its sequence.
        if (flags & (detail::kKilled | detail::kNested)) {
            anyUnlisted = true;
            continue;
        }
        if (n.updateType != type) continue;
        if ((flags & (detail::kPlaying | detail::kComplete)) != detail::kPlaying) {
            // Sent to its end by Goto: an auto-kill tween goes now.
            if ((flags & detail::kComplete) && (flags & detail::kAutoKill)) {
                KillNode(i, false);
                anyUnlisted = true;
            }
            continue;
        }
        if (LinkDead(n)) {
            KillNode(i, true);
            anyUnlisted = true;
            continue;
        }
        double dt = (flags & detail::kIgnoreTimeScale) ? unscaled : scaled;
        if (flags & detail::kOwnTimeScale) dt *= n.timeScale;
        // The common case inline: a running value tween inside a cycle; a plain float behind a
        // pointer is written directly.
        constexpr std::uint32_t kRunning = detail::kDelayDone | detail::kStarted | detail::kStartFired;
        // Relies on the order of ValueKind: the kinds below String are the ones Apply can write
        // without further bookkeeping.
        if ((flags & kRunning) == kRunning && n.kind < ValueKind::String &&
            n.pos + dt < n.duration - kTimeTolerance) {
            n.pos += dt;
            const float t = static_cast<float>(n.pos) * n.invDuration;
            const bool back = n.loopType == LoopType::Yoyo && (n.cycle & 1);
            const float linear = back ? 1.0f - t : t;
            const float eased = n.ease == Ease::OutQuad ? -linear * (linear - 2.0f) : EaseAt(n, linear);
            if ((flags & detail::kDirectFloat) && n.loopType != LoopType::Incremental) {
                *static_cast<float*>(n.ctx) = n.start.f[0] + n.change.f[0] * eased;
            } else {
                Apply(n, eased, n.loopType == LoopType::Incremental ? n.cycle : 0, false);
            }
            // The killed flag is read from the node and not from the copy taken earlier, since a
            // setter or a custom ease may have killed the tween in between.
            if ((flags & detail::kHasOnUpdate) && !(n.flags & detail::kKilled))
                Call(i, n.generation, detail::kOnUpdate);
        } else {
            // The result can be ignored, because the killed flag is read back from the node right
            // after.
            Advance(i, dt, Fire::All);
        }
        if (nodes_[i].flags & detail::kKilled) anyUnlisted = true;
    }
    // Drop the dead and the nested from the list; the dead are freed at the flush.
    if (anyUnlisted) {
        // Compacts in place after the walk, keeping the order. Removing entries during the walk
        // would shift those not yet stepped.
        std::size_t w = 0;
        for (std::size_t r = 0; r < roots_.size(); ++r) {
            const std::uint32_t i = roots_[r];
            TweenNode& n = nodes_[i];
            if (n.flags & (detail::kKilled | detail::kNested)) {
                // KillNode queues only unlisted nodes for freeing, so clearing this flag hands
                // that job over. A dead node is queued here, a nested one by KillNode when it dies
                // later, and neither twice.
                n.flags &= ~detail::kListed;
                if (n.flags & detail::kKilled) dead_.push_back(i);
                continue;
            }
            roots_[w++] = i;
        }
        roots_.resize(w);
    }
    updating_ = false;
}

// ---- controls ---------------------------------------------------------------------------

void Tweens::RewindNode(std::uint32_t i) {
    TweenNode& n = nodes_[i];
    if (n.kind == ValueKind::Sequence) {
        detail::SequenceData& sd = sequences_[n.extra];
        // Last first, so that tweens sharing a target leave it at the first one's start.
        for (std::size_t k = sd.items.size(); k-- > 0;)
            if (sd.items[k].kind == detail::SequenceItem::kTween) RewindNode(sd.items[k].ref);
        // Marks the sequence as not shown yet, as it was before its first step.
        sd.rendered = -1;
    } else if (n.flags & detail::kStarted) {
        // Only a started tween has a captured start to write; one still waiting leaves its target
        // alone.
        Apply(n, 0.0f, 0, true);
    }
    n.pos = 0;
    n.cycle = 0;
    n.delayElapsed = 0;
    // kStarted and kPlaying are kept on purpose: the captured start is used again, and whether the
    // tween then runs is up to the caller. Clearing kStartFired lets OnStart run again.
    n.flags &= ~(detail::kDelayDone | detail::kComplete | detail::kStartFired);
}

// Marks the tween dead and leaves the freeing for later, so code further up the call stack can
// still look at the node. `silent` suppresses OnKill here and in everything nested, as for a link
// whose object is gone.
void Tweens::KillNode(std::uint32_t i, bool silent) {
    TweenNode& n = nodes_[i];
    // A second kill changes nothing, so OnKill cannot run twice, even when it tries to kill its
    // own tween.
    if (n.flags & detail::kKilled) return;
    BusyScope busy(*this);
    n.flags = (n.flags | detail::kKilled) & ~detail::kPlaying;
    ++n.generation;  // every handle to it is stale from here on
    // A listed node leaves the list at the next step and is freed then.
    if (!(n.flags & detail::kListed)) dead_.push_back(i);
    if (n.kind == ValueKind::Sequence) {
        const detail::SequenceData& sd = sequences_[n.extra];
        for (std::size_t k = 0; k < sd.items.size(); ++k)
            if (sd.items[k].kind == detail::SequenceItem::kTween) KillNode(sd.items[k].ref, silent);
    }
    if (!silent && n.callbacks[detail::kOnKill] != kNone) slots_[n.callbacks[detail::kOnKill]].Call();
}

void Tweens::CompleteNode(std::uint32_t i) {
    TweenNode& n = nodes_[i];
    // Endless tweens must be turned away here: taking a cycle's length from 1e30 leaves 1e30, so
    // the cycle loop in Advance would never finish. With a finite count, the loop limit ends it.
    if ((n.flags & (detail::kKilled | detail::kComplete)) || n.loops < 0) return;
    BusyScope busy(*this);
    Advance(i, kToTheEnd, Fire::EndOnly);
}

// Moves to an absolute time, delay and loops included, without callbacks. No auto-kill happens
// here even on reaching the end; a later StepAll collects such a tween.
void Tweens::GotoNode(std::uint32_t i, double seconds) {
    BusyScope busy(*this);
    TweenNode& n = nodes_[i];
    const double full = FullLength(n);
    seconds = std::clamp(seconds, 0.0, full);
    // Advance only goes forward, so an earlier time is reached by rewinding and running up to it:
    // from 3 s back to 1 s means a rewind and then a step of 1 s.
    if (seconds < TimeOf(n)) RewindNode(i);
    if (seconds >= full - kTimeTolerance) {
        Advance(i, kToTheEnd, Fire::None);
        return;
    }
    // Measured again because the rewind may have put the tween back to 0.
    const double now = TimeOf(n);
    if (seconds > now) Advance(i, seconds - now, Fire::None);
}

}  // namespace engine::tween
