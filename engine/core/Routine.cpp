/*
 * Runs coroutines from the outside: a co_await records the kind of wait and its deadline, frame or
 * condition in the promise, and Step tests that record before it resumes the body. Awaited
 * routines form a chain of child handles, each owned by the promise above it. The caller steps the
 * outermost handle and frees the chain with DestroyChain.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {

using Promise = Routine::promise_type;

std::suspend_always Promise::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    until = Time::FrameClock() + w.seconds;
    return {};
}
std::suspend_always Promise::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::Realtime;
    until = Time::UnscaledClock() + w.seconds;
    return {};
}
std::suspend_always Promise::await_transform(NextFrame) {
    wait = WaitKind::NextFrame;
    // Without the frame number, a wait begun in Update of frame 10 would end in that frame's
    // routine pass; 10 <= 10 holds it until frame 11.
    frame = Time::FrameCount();
    return {};
}
std::suspend_always Promise::await_transform(EndOfFrame) {
    wait = WaitKind::EndOfFrame;
    frame = Time::FrameCount();
    return {};
}
std::suspend_always Promise::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Promise::await_transform(Routine&& c) {
    wait = WaitKind::Child;
    child = c.Release();
    return {};
}

bool Routine::Step(Handle h, bool endOfFrame) {
    Promise& p = h.promise();
    switch (p.wait) {
        case WaitKind::None:
            break;
        case WaitKind::Seconds:
            if (endOfFrame || Time::FrameClock() < p.until) return false;
            break;
        case WaitKind::Realtime:
            if (endOfFrame || Time::UnscaledClock() < p.until) return false;
            break;
        case WaitKind::NextFrame:
            if (endOfFrame || Time::FrameCount() <= p.frame) return false;
            break;
        case WaitKind::EndOfFrame:
            if (!endOfFrame) return false;
            break;
        case WaitKind::Until:
            if (endOfFrame || !p.condition()) return false;
            break;
        case WaitKind::Child:
            // The child is advanced in the parent's place; the parent goes on once it ends.
            if (!Step(p.child, endOfFrame)) return false;
            p.child.destroy();
            p.child = {};
            break;
    }
    // Cleared before resuming, because the body records its next wait in these same fields before
    // it suspends again.
    p.wait = WaitKind::None;
    p.condition = nullptr;
    h.resume();
    // A freshly awaited child runs at once up to its own first wait; one that finishes right
    // away lets the parent go on in the same step.
    if (!h.done() && p.wait == WaitKind::Child && Step(p.child, false)) {
        p.child.destroy();
        p.child = {};
        p.wait = WaitKind::None;
        return Step(h, endOfFrame);
    }
    return h.done();
}

void Routine::DestroyChain(Handle h) {
    if (!h) return;
    // The child goes first: its handle lives in the promise that h.destroy() frees, and a raw
    // handle frees nothing by itself.
    DestroyChain(h.promise().child);
    h.destroy();
}

}  // namespace engine
