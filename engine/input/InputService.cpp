/*
 * Gathers SDL events, injected input and script steps into one queue, then turns that queue into
 * button, touch and axis state once a frame. The feeding methods only queue; BeginFrame clears the
 * last frame's edges, adds the script steps that are due, applies the queue in order and then
 * moves the axes. Mouse and touches each keep their own state, and both also drive one shared
 * primary pointer through PressPrimary and ReleasePrimary. Screen size is the exception to
 * queueing: it changes at once, and positions are converted and clamped with the size known at
 * that moment.
 */
#include "engine/input/InputService.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Axis speeds of a usual engine's keyboard axes, in units per second.
constexpr float kAxisSensitivity = 3;
// At 3 units per second a full swing from 0 to 1, or back, takes a third of a second.
constexpr float kAxisGravity = 3;

// Shared answer for buttons and keys out of range, so the queries can return a reference in every
// case.
const ButtonState kNoButton{};

// A press while already held changes nothing, so a repeated press never raises a second down edge.
// Release leaves down alone in the same way: press then release in one frame ends with down and up
// set and held false.
void Press(ButtonState& b) {
    if (b.held) return;
    b.held = true;
    b.down = true;
}

void Release(ButtonState& b) {
    if (!b.held) return;
    b.held = false;
    b.up = true;
}

// Lands exactly on the target once it is within one step, so the value cannot overshoot and swing
// around it. From 0 to 1 with a step of 0.3 it gives 0.3, 0.6, 0.9 and then 1.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

InputService::InputService() {
    axes_[0] = Axis{"Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D};
    axes_[1] = Axis{"Vertical", KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W};
    // A frame rarely brings more than a few dozen events; keep the poll free of allocation.
    pending_.reserve(64);
    touches_.reserve(10);
}

InputService::~InputService() = default;

// ---- screen ---------------------------------------------------------------------------------

void InputService::SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint) {
    assert(pixelWidth > 0 && pixelHeight > 0 && pixelsPerPoint > 0);
    screenWidth_ = pixelWidth;
    screenHeight_ = pixelHeight;
    pixelsPerPoint_ = pixelsPerPoint;
}

// The pointer is kept for later resize events but not owned, so the window has to outlive its use
// here. Null detaches: the metrics are left as they were and resize events are ignored.
void InputService::AttachWindow(SDL_Window* window) {
    window_ = window;
    ReadWindowMetrics();
}

void InputService::ReadWindowMetrics() {
    if (!window_) return;
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GetWindowSizeInPixels(window_, &pw, &ph);
    if (w <= 0 || h <= 0 || pw <= 0 || ph <= 0) return;  // minimised: keep the last good size
    // The width ratio serves both axes: 1080 pixels over 540 points gives 2 pixels per point.
    SetScreenSize(pw, ph, float(pw) / float(w));
}

Vec2 InputService::FromWindowPoints(float x, float y) const {
    // SDL counts rows from the top; the engine's screen frame starts at the bottom.
    return {x * pixelsPerPoint_, float(screenHeight_) - y * pixelsPerPoint_};
}

// ---- feeds ------------------------------------------------------------------------------------

void InputService::HandleSdlEvent(const SDL_Event& e) {
    // SDL numbers the middle button 2 and the right one 3; here right is 1 and middle is 2. Other
    // buttons give -1 and are dropped, since mouse_ has no slot for them.
    auto mouseButton = [](Uint8 b) {
        switch (b) {
            case SDL_BUTTON_LEFT:
                return 0;
            case SDL_BUTTON_RIGHT:
                return 1;
            case SDL_BUTTON_MIDDLE:
                return 2;
            default:
                return -1;
        }
    };
    // SDL gives finger positions as fractions of the window, so they scale by the pixel size
    // directly and pixelsPerPoint_ plays no part. On a screen 960 high, a y of 0.25 from the top
    // becomes 720 from the bottom.
    auto touchPosition = [this](float nx, float ny) {
        return Vec2{nx * float(screenWidth_), (1.0f - ny) * float(screenHeight_)};
    };
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // The finger events already carry this motion. Taking it twice would also set
            // hasMouse_ on a device that has only a touch screen.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            Queue({Kind::MouseMove, 0, 0, KeyCode::None,
                   FromWindowPoints(float(e.motion.x), float(e.motion.y))});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            const int b = mouseButton(e.button.button);
            if (b < 0) return;
            Queue({e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, b, 0, KeyCode::None,
                   FromWindowPoints(float(e.button.x), float(e.button.y))});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown
                              : e.type == SDL_FINGERUP ? Kind::TouchUp
                                                       : Kind::TouchMove;
            Queue({kind, 0, std::int64_t(e.tfinger.fingerId), KeyCode::None,
                   touchPosition(e.tfinger.x, e.tfinger.y)});
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;
            const KeyCode key = KeyCodeFromSdl(e.key.keysym.sym);
            // Keys the engine does not name would otherwise all share the slot of None.
            if (key == KeyCode::None) return;
            Queue({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, 0, 0, key, {}});
            return;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) InjectFocusLost();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) InjectPointerLeft();
            // Only the attached window counts. The new size is read at once, so events handled
            // after this one are converted with it, while those already queued keep their pixels
            // and are clamped to the new size at the poll.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_ &&
                e.window.windowID == SDL_GetWindowID(window_))
                ReadWindowMetrics();
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            InjectFocusLost();
            return;
        default:
            return;
    }
}

void InputService::InjectPointerMove(Vec2 position) {
    Queue({Kind::MouseMove, 0, 0, KeyCode::None, position});
}
void InputService::InjectMouseButtonDown(int button, Vec2 position) {
    // Apply uses the number as an index into mouse_, so keeping it within 0 to 2 is the caller's
    // duty.
    assert(button >= 0 && button < 3);
    Queue({Kind::MouseDown, button, 0, KeyCode::None, position});
}
void InputService::InjectMouseButtonUp(int button, Vec2 position) {
    assert(button >= 0 && button < 3);
    Queue({Kind::MouseUp, button, 0, KeyCode::None, position});
}
void InputService::InjectTouchDown(std::int64_t f, Vec2 p) {
    Queue({Kind::TouchDown, 0, f, KeyCode::None, p});
}
void InputService::InjectTouchMove(std::int64_t f, Vec2 p) {
    Queue({Kind::TouchMove, 0, f, KeyCode::None, p});
}
void InputService::InjectTouchUp(std::int64_t f, Vec2 p) {
    Queue({Kind::TouchUp, 0, f, KeyCode::None, p});
}
void InputService::InjectKeyDown(KeyCode key) {
    Queue({Kind::KeyDown, 0, 0, key, {}});
}
void InputService::InjectKeyUp(KeyCode key) {
    Queue({Kind::KeyUp, 0, 0, key, {}});
}
void InputService::InjectFocusLost() {
    Queue({Kind::FocusLost, 0, 0, KeyCode::None, {}});
}
void InputService::InjectPointerLeft() {
    Queue({Kind::PointerLeft, 0, 0, KeyCode::None, {}});
}

void InputService::PlayScript(InputScript script, int frameOffset) {
    script_ = std::move(script);
    scriptCursor_ = 0;
    scriptOffset_ = frameOffset;
    // Steps of frames already gone are skipped: a script never replays the past in one burst.
    const auto steps = script_->steps();
    // The current frame counts as gone too: with frame count 100 and offset 100, a step at frame 0
    // is skipped and one at frame 1 plays in frame 101. The walk stops at the first later step, so
    // steps must be sorted by frame.
    while (scriptCursor_ < steps.size() && steps[scriptCursor_].frame + scriptOffset_ <= Time::FrameCount())
        ++scriptCursor_;
}

void InputService::StopScript() {
    script_.reset();
    scriptCursor_ = 0;
}

// Runs after the frame's other events were queued, so at the poll script steps are applied last.
// The cursor moves past each queued step, so none plays twice, and steps that fell into a skipped
// frame are caught up here.
void InputService::QueueScriptSteps() {
    if (!script_) return;
    const auto steps = script_->steps();
    const int frame = Time::FrameCount();
    for (; scriptCursor_ < steps.size() && steps[scriptCursor_].frame + scriptOffset_ <= frame; ++scriptCursor_) {
        const InputScriptStep& s = steps[scriptCursor_];
        // Resolved only now, so a script follows a screen size that changed after it started.
        const Vec2 p{s.x.Resolve(float(screenWidth_)), s.y.Resolve(float(screenHeight_))};
        const Kind kind = s.action == PointerAction::Press     ? Kind::MouseDown
                          : s.action == PointerAction::Release ? Kind::MouseUp
                                                               : Kind::MouseMove;
        Queue({kind, 0, 0, KeyCode::None, p});
    }
}

// ---- the poll ---------------------------------------------------------------------------------

void InputService::BeginFrame() {
    StartFrame();
    QueueScriptSteps();
    for (const RawEvent& e : pending_) Apply(e);
    pending_.clear();
    UpdateAxes(Time::UnscaledDeltaTime());
}

void InputService::StartFrame() {
    auto clearEdges = [](ButtonState& b) { b.down = b.up = false; };
    for (ButtonState& b : mouse_) clearEdges(b);
    for (ButtonState& b : keys_) clearEdges(b);
    clearEdges(primary_);
    // Shows the release put off by ReleasePrimary. It has to follow the clearing of the edges, or
    // the up edge would be wiped before anyone saw it. The position is set again because a mouse
    // move may have changed it since.
    if (primaryReleasePending_) {
        primaryReleasePending_ = false;
        Release(primary_);
        primaryPosition_ = primaryReleasePosition_;
    }

    // Ended touches have had their one frame and go first. Were this done after the loop below, a
    // put-off end would be erased in the same poll that reveals it. The remaining touches keep
    // their order.
    std::erase_if(touches_, [](const TouchRecord& r) {
        return r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& r : touches_) {
        r.touch.deltaPosition = {0, 0};
        r.touch.phase = TouchPhase::Stationary;
        // The touch was reported as Began last frame, so its end appears now, with the whole way
        // from the last reported position as the delta.
        if (r.endPending) {
            r.endPending = false;
            r.touch.phase = r.pendingPhase;
            r.touch.deltaPosition = r.pendingPosition - r.touch.position;
            r.touch.position = r.pendingPosition;
        }
    }
}

void InputService::Apply(const RawEvent& raw) {
    const bool isMouse = raw.kind == Kind::MouseDown || raw.kind == Kind::MouseUp || raw.kind == Kind::MouseMove;
    if (isMouse) hasMouse_ = true;
    // Nothing outside the screen or not a number goes further: the game turns its board by these.
    RawEvent e = raw;
    if (isMouse) {
        // A coordinate that is not a number falls back to the last real mouse position, not to the
        // primary one, which a finger may have moved.
        e.position = OnScreen(raw.position, mousePosition_);
    } else if (raw.kind == Kind::TouchDown || raw.kind == Kind::TouchMove || raw.kind == Kind::TouchUp) {
        const TouchRecord* known = ActiveTouch(raw.finger);
        e.position = OnScreen(raw.position, known ? known->touch.position : primaryPosition_);
    }
    switch (e.kind) {
        case Kind::MouseDown:
            Press(mouse_[e.button]);
            mousePosition_ = e.position;
            if (e.button == 0) PressPrimary(e.position);
            return;
        case Kind::MouseUp:
            Release(mouse_[e.button]);
            mousePosition_ = e.position;
            if (e.button == 0) ReleasePrimary(e.position);
            return;
        case Kind::MouseMove:
            mousePosition_ = e.position;
            // While a finger drives the primary pointer, a hovering mouse must not drag it away.
            if (!primaryTouch_) primaryPosition_ = e.position;
            return;
        case Kind::TouchDown: {
            if (TouchRecord* stale = ActiveTouch(e.finger)) {
                // A lost release: end the old contact so the new one starts cleanly.
                ApplyTouchEnd(stale->device, stale->touch.position, TouchPhase::Canceled);
            }
            TouchRecord r;
            r.device = e.finger;
            r.touch = Touch{FreeFingerId(), e.position, {0, 0}, TouchPhase::Began};
            touches_.push_back(r);
            // Only a new finger can take the primary pointer, and only while no other finger
            // drives it and it is not held. When that finger lifts, others still down do not take
            // over.
            if (!primaryTouch_ && !primary_.held) {
                primaryTouch_ = e.finger;
                PressPrimary(e.position);
            }
            return;
        }
        case Kind::TouchMove: {
            TouchRecord* r = ActiveTouch(e.finger);
            if (!r) return;
            // A touch that began in this frame stays Began with a zero delta, even if it moves, so
            // readers see its start. Later moves in one frame add up: 5 pixels and then 3 more
            // report 8.
            if (r->touch.phase != TouchPhase::Began) {
                r->touch.phase = TouchPhase::Moved;
                r->touch.deltaPosition += e.position - r->touch.position;
            }
            r->touch.position = e.position;
            if (primaryTouch_ == e.finger) primaryPosition_ = e.position;
            return;
        }
        case Kind::TouchUp:
            ApplyTouchEnd(e.finger, e.position, TouchPhase::Ended);
            return;
        case Kind::KeyDown:
            Press(keys_[static_cast<int>(e.key)]);
            return;
        case Kind::KeyUp:
            Release(keys_[static_cast<int>(e.key)]);
            return;
        case Kind::FocusLost:
            for (ButtonState& k : keys_) Release(k);
            for (ButtonState& b : mouse_) Release(b);
            // Touches already ending are passed over and keep the phase they have. ApplyTouchEnd
            // adds and removes no records, so the index and the reference stay valid.
            for (std::size_t i = 0; i < touches_.size(); ++i) {
                const TouchRecord& r = touches_[i];
                if (r.endPending || r.touch.phase == TouchPhase::Ended ||
                    r.touch.phase == TouchPhase::Canceled)
                    continue;
                ApplyTouchEnd(r.device, r.touch.position, TouchPhase::Canceled);
            }
            // Covers a primary pointer held by the mouse. If a finger held it, the loop has
            // already released it and this does nothing.
            ReleasePrimary(primaryPosition_);
            return;
        case Kind::PointerLeft:
            ReleaseMouse();
            return;
    }
}

void InputService::ReleaseMouse() {
    for (ButtonState& b : mouse_) Release(b);
    if (!primaryTouch_) ReleasePrimary(primaryPosition_);
}

// NaN is tested first because clamping would let it through; if the fallback is NaN as well, 0 is
// used. Infinities are clamped to an edge, and the far edge itself is allowed: x of 600 on a width
// of 540 becomes 540.
Vec2 InputService::OnScreen(Vec2 p, Vec2 fallback) const {
    auto keep = [](float v, float last, float extent) {
        if (std::isnan(v)) v = std::isnan(last) ? 0.0f : last;
        return std::clamp(v, 0.0f, extent);
    };
    return {keep(p.x, fallback.x, float(screenWidth_)), keep(p.y, fallback.y, float(screenHeight_))};
}

void InputService::PressPrimary(Vec2 position) {
    // A second press in the frame of a quick click: the pointer simply stays down.
    primaryReleasePending_ = false;
    Press(primary_);
    primaryPosition_ = position;
}

// Ends the contact and, if it drove the primary pointer, releases that as well. An unknown or
// already ended device id is ignored.
void InputService::ApplyTouchEnd(std::int64_t device, Vec2 position, TouchPhase phase) {
    TouchRecord* r = ActiveTouch(device);
    if (!r) return;
    if (r->touch.phase == TouchPhase::Began) {
        // Report the touch as begun this frame and ended the next, so neither edge is lost.
        r->endPending = true;
        r->pendingPhase = phase;
        r->pendingPosition = position;
    } else {
        r->touch.deltaPosition += position - r->touch.position;
        r->touch.position = position;
        r->touch.phase = phase;
    }
    if (primaryTouch_ == device) {
        primaryTouch_.reset();
        ReleasePrimary(position);
    }
}

void InputService::ReleasePrimary(Vec2 position) {
    primaryTouch_.reset();
    // With nothing held, or a release already waiting, a further release is ignored and the first
    // release position stands.
    if (!primary_.held || primaryReleasePending_) return;
    primaryPosition_ = position;
    if (primary_.down) {
        // Pressed in this very frame: a reader testing press before release would never see the
        // release, and a drag would go on for ever. It shows at the next poll instead.
        primaryReleasePending_ = true;
        primaryReleasePosition_ = position;
        return;
    }
    Release(primary_);
}

// Finds the live contact of a device id. Ended records and those whose end is pending are passed
// over, so a device that reuses an id within one frame gets a new record beside the old one. The
// pointer is valid only until touches_ next changes.
InputService::TouchRecord* InputService::ActiveTouch(std::int64_t device) {
    for (TouchRecord& r : touches_) {
        if (r.device != device || r.endPending) continue;
        if (r.touch.phase == TouchPhase::Ended || r.touch.phase == TouchPhase::Canceled) continue;
        return &r;
    }
    return nullptr;
}

// Returns the smallest id not in the list, where ended touches still count until the next poll.
// With 0 and 1 down and 0 just lifted, a new touch gets 2; one poll later it would get 0.
int InputService::FreeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = false;
        for (const TouchRecord& r : touches_) used = used || r.touch.fingerId == id;
        if (!used) return id;
    }
}

void InputService::UpdateAxes(float dt) {
    for (Axis& a : axes_) {
        const bool neg = GetKey(a.negative) || GetKey(a.altNegative);
        const bool pos = GetKey(a.positive) || GetKey(a.altPositive);
        // Opposite keys held together cancel to 0, and the axis glides back as if both were free.
        a.raw = float(pos) - float(neg);
        if (a.raw == 0) {
            a.value = MoveTowards(a.value, 0, kAxisGravity * dt);
        } else {
            // Reversing snaps through zero instead of gliding back across it.
            if (a.value != 0 && (a.value > 0) != (a.raw > 0)) a.value = 0;
            a.value = MoveTowards(a.value, a.raw, kAxisSensitivity * dt);
        }
    }
}

// ---- queries ----------------------------------------------------------------------------------

const ButtonState& InputService::Button(int button) const {
    if (button == 0) return primary_;
    return mouseButton(button);
}

const ButtonState& InputService::mouseButton(int button) const {
    return button >= 0 && button < 3 ? mouse_[button] : kNoButton;
}

const ButtonState& InputService::Key(KeyCode key) const {
    const int i = static_cast<int>(key);
    // None has index 0 and always reads as not pressed.
    return i > 0 && i < kKeyCount ? keys_[i] : kNoButton;
}

bool InputService::anyKey() const {
    // The down test catches a key pressed and released within one poll, whose held is already
    // false. The primary pointer is included so that a touch counts as well.
    return std::any_of(keys_.begin(), keys_.end(), [](const ButtonState& k) { return k.held || k.down; }) ||
           std::any_of(mouse_.begin(), mouse_.end(), [](const ButtonState& b) { return b.held || b.down; }) ||
           primary_.held || primary_.down;
}

const Touch& InputService::GetTouch(int index) const {
    assert(index >= 0 && index < touchCount() && "GetTouch index outside 0 to touchCount() - 1");
    static const Touch kNoTouch{};
    // Where asserts are compiled out, a bad index gives an empty touch instead of reading past the
    // list.
    if (index < 0 || index >= touchCount()) return kNoTouch;
    return touches_[index].touch;
}

const Touch* InputService::FindTouch(int fingerId) const {
    for (const TouchRecord& r : touches_)
        if (r.touch.fingerId == fingerId) return &r.touch;
    return nullptr;
}

const InputService::Axis* InputService::FindAxis(std::string_view name) const {
    for (const Axis& a : axes_)
        if (a.name == name) return &a;
    // Names must match exactly, including case. Each unknown name is remembered, so a component
    // asking every frame logs it once; the list is mutable because the queries are const.
    if (std::find(reportedAxes_.begin(), reportedAxes_.end(), name) == reportedAxes_.end()) {
        reportedAxes_.emplace_back(name);
        log::Errorf("Input axis \"{}\" is not set up; the axes are \"Horizontal\" and \"Vertical\"", name);
    }
    return nullptr;
}

float InputService::GetAxis(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->value : 0.0f;
}

float InputService::GetAxisRaw(std::string_view name) const {
    const Axis* a = FindAxis(name);
    return a ? a->raw : 0.0f;
}

}  // namespace engine
