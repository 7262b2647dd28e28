// Sequences: building the timeline and showing it at a given time.
//
// A sequence's time runs over its items in order. Moving forward, each nested tween is brought
// to its own local time (firing its callbacks as it goes) and each callback whose time was
// passed runs once; moving backward (yoyo cycles, back and elastic eases), nested tweens are
// put back in reverse order and callbacks stay quiet. A nested tween reads its start value when
// the sequence first reaches it.
#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

using detail::kNone;
using detail::kTimeTolerance;
using detail::SequenceData;
using detail::SequenceItem;
using detail::TweenNode;

namespace {
constexpr double kToTheEnd = 1e30;
}

double Tweens::SequenceTime(const TweenNode& n) const {
    if (n.duration <= 0) return 0;
    const bool back = n.loopType == LoopType::Yoyo && (n.cycle & 1);
    // Linear, the default, stays in double so that items start exactly on time.
    if (n.ease == Ease::Linear) return back ? n.duration - n.pos : n.pos;
    const float t = static_cast<float>(n.pos / n.duration);
    return static_cast<double>(n.duration) * EaseAt(n, back ? 1.0f - t : t);
}

bool Tweens::ShowSequence(std::uint32_t i, double time, Fire fire) {
    TweenNode& n = nodes_[i];
    const std::uint32_t generation = n.generation;
    SequenceData& sd = sequences_[n.extra];
    const double before = sd.rendered;
    const Fire nested = fire == Fire::All ? Fire::All : Fire::None;
    sd.rendered = time;
    // The sequence is locked while it plays, so its items stay put through the callbacks.
    if (time >= before) {
        for (std::size_t k = 0; k < sd.items.size(); ++k) {
            const SequenceItem item = sd.items[k];
            if (item.at > time + kTimeTolerance) break;
            if (item.kind == SequenceItem::kCallback) {
                if (item.at > before + kTimeTolerance && fire == Fire::All) {
                    ++busy_;
                    slots_[item.ref].Call();
                    --busy_;
                    if (n.generation != generation) return false;
                }
                continue;
            }
            TweenNode& child = nodes_[item.ref];
            if (child.flags & detail::kComplete) continue;
            const double local = time - item.at;
            bool alive = true;
            if (local >= item.length - kTimeTolerance) {
                alive = Advance(item.ref, kToTheEnd, nested);
            } else {
                const double now = TimeOf(child);
                if (local > now) alive = Advance(item.ref, local - now, nested);
            }
            if (n.generation != generation) return false;
            if (!alive) {
                // Its link died: the rest of the sequence may rely on it, so it all stops.
                KillNode(i, true);
                return false;
            }
        }
    } else {
        for (std::size_t k = sd.items.size(); k-- > 0;) {
            const SequenceItem item = sd.items[k];
            if (item.kind != SequenceItem::kTween || item.at > before + kTimeTolerance) continue;
            const double local = std::max(0.0, time - item.at);
            if (local >= TimeOf(nodes_[item.ref])) continue;
            RewindNode(item.ref);
            if (local > 0 && !Advance(item.ref, local, Fire::None)) {
                if (n.generation == generation) KillNode(i, true);
                return false;
            }
        }
    }
    return n.generation == generation;
}

bool Tweens::EndSequenceCycle(std::uint32_t i, Fire fire) {
    TweenNode& n = nodes_[i];
    const std::uint32_t generation = n.generation;
    const bool back = n.loopType == LoopType::Yoyo && (n.cycle & 1);
    if (!ShowSequence(i, back ? 0.0 : static_cast<double>(n.duration), fire)) return false;
    if (n.loopType != LoopType::Yoyo) {
        // Restart (and incremental, which a sequence plays as restart): everything back to its
        // start, so that the next cycle runs it all again.
        SequenceData& sd = sequences_[n.extra];
        for (std::size_t k = sd.items.size(); k-- > 0;)
            if (sd.items[k].kind == SequenceItem::kTween) RewindNode(sd.items[k].ref);
        sd.rendered = -1;
    }
    return n.generation == generation;
}

// ---- building ---------------------------------------------------------------------------

SequenceData* Tweens::Building(TweenId sequence) {
    TweenNode* n = Live(sequence);
    if (!n) return nullptr;
    if (n->kind != ValueKind::Sequence) {
        log::Warning("Tweens: not a sequence");
        return nullptr;
    }
    if ((n->flags & (detail::kStartFired | detail::kComplete)) || TimeOf(*n) > 0) {
        log::Warning("Tweens: a sequence cannot change once it has started playing");
        return nullptr;
    }
    return &sequences_[n->extra];
}

namespace {
void InsertSorted(std::vector<SequenceItem>& items, const SequenceItem& item, bool first) {
    auto before = [](const SequenceItem& a, const SequenceItem& b) { return a.at < b.at; };
    auto at = first ? std::lower_bound(items.begin(), items.end(), item, before)
                    : std::upper_bound(items.begin(), items.end(), item, before);
    items.insert(at, item);
}
}  // namespace

void Tweens::AddToSequence(TweenId sequence, Tween tween, Placement placement, double at) {
    BusyScope busy(*this);
    SequenceData* sd = Building(sequence);
    if (!sd) return;
    TweenNode* child = Live(tween.id());
    if (!child) {
        log::Warning("Tweens: a dead tween cannot join a sequence");
        return;
    }
    if (child->flags & detail::kNested) {
        log::Warning("Tweens: that tween is already in a sequence");
        return;
    }
    for (std::uint32_t p = sequence.index; p != kNone; p = nodes_[p].parent) {
        if (p == tween.id().index) {
            log::Warning("Tweens: a sequence cannot contain itself");
            return;
        }
    }
    if (child->loops < 0) {
        log::Warning("Tweens: endless loops inside a sequence play once");
        child->loops = 1;
    }
    // A speed-based tween needs its distance, hence its start, to take its place on the timeline.
    if ((child->flags & detail::kSpeedBased) && !(child->flags & detail::kStarted)) Startup(*child);
    child->flags |= detail::kNested;
    child->parent = sequence.index;
    // A sequence animating an object dies with it like its tweens do, even once that tween is
    // over: its later steps and callbacks are about the same object.
    TweenNode& seq = nodes_[sequence.index];
    if (!(seq.flags & detail::kLinked) && (child->flags & detail::kLinked)) {
        seq.link = child->link;
        seq.flags |= detail::kLinked;
    }
    child->pos = 0;
    child->cycle = 0;
    child->delayElapsed = 0;
    child->flags &= ~(detail::kDelayDone | detail::kComplete | detail::kStartFired);

    const double length = FullLength(*child);
    switch (placement) {
        case Placement::Append:
            at = sd->length;
            break;
        case Placement::Join:
            at = sd->lastInsertAt;
            break;
        case Placement::Insert:
            at = std::max(0.0, at);
            break;
        case Placement::Prepend:
            for (SequenceItem& item : sd->items) item.at += length;
            sd->length += length;
            at = 0;
            break;
    }
    sd->lastInsertAt = at;
    InsertSorted(sd->items, SequenceItem{at, length, tween.id().index, SequenceItem::kTween},
                 placement == Placement::Prepend);
    sd->length = std::max(sd->length, at + length);
    detail::SetDuration(nodes_[sequence.index], static_cast<float>(sd->length));
}

void Tweens::AddCallbackToSequence(TweenId sequence, std::uint32_t slot, double at) {
    BusyScope busy(*this);
    SequenceData* sd = Building(sequence);
    if (!sd) {
        ReleaseSlot(slot);
        return;
    }
    at = std::max(0.0, at);
    InsertSorted(sd->items, SequenceItem{at, 0, slot, SequenceItem::kCallback}, false);
    sd->length = std::max(sd->length, at);
    detail::SetDuration(nodes_[sequence.index], static_cast<float>(sd->length));
}

void Tweens::AddIntervalToSequence(TweenId sequence, double seconds, bool prepend) {
    SequenceData* sd = Building(sequence);
    if (!sd || seconds <= 0) return;
    if (prepend) {
        for (SequenceItem& item : sd->items) item.at += seconds;
        sd->lastInsertAt = 0;
    }
    sd->length += seconds;
    detail::SetDuration(nodes_[sequence.index], static_cast<float>(sd->length));
}

}  // namespace engine::tween
