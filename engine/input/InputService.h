#pragma once
// InputService: the scene's pointer, touch and keyboard state, polled once at the start of each
// frame. Everything that happened since the last poll (SDL events, injected events, the steps of
// a playing script) is applied in order at that poll, so every component sees the same state for
// the whole frame.
//
// The primary pointer is the left mouse button or the first touch: GetMouseButton*(0) and
// mousePosition answer for it. Positions are screen pixels with the origin at the bottom-left,
// always finite and inside the screen: whatever a window, a script or a caller hands in is kept
// to the screen's rectangle, and a coordinate that is not a number keeps the pointer's last one.
//
// A primary press and release inside one frame (a quick click, a tap) shows as pressed and held
// in that frame and as released in the next, so a reader that looks at one edge a frame sees
// both. The pointer leaving the window and the window losing focus release it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneService.h"
#include "engine/input/IPointerOverUI.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Types.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

// Pressed-this-frame, held and released-this-frame of one button or key. A press and a release
// inside one frame report both `down` and `up`, with `held` as the later of the two left it.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
};

class InputService final : public SceneService {
public:
    InputService();
    ~InputService() override;

    // Before every other service: the frame's input is fixed before anything reads it.
    int Order() const override { return -1000; }
    void BeginFrame() override;

    // ---- screen ----
    // The drawable size in pixels and how many pixels one window point spans (high DPI).
    void SetScreenSize(int pixelWidth, int pixelHeight, float pixelsPerPoint = 1);
    // Reads the window's metrics now and again whenever an SDL event says it was resized.
    void AttachWindow(SDL_Window* window);
    Vec2 screenSize() const { return {float(screenWidth_), float(screenHeight_)}; }

    // ---- feeds (applied at the next poll) ----
    // Mouse, touch, keyboard, focus and resize events; mouse events SDL makes up from touches
    // are skipped, the touches themselves drive the primary pointer.
    void HandleSdlEvent(const SDL_Event& event);
    // The primary pointer as a mouse (button 0), at screen pixels.
    void InjectPointerDown(Vec2 position) { InjectMouseButtonDown(0, position); }
    void InjectPointerMove(Vec2 position);
    void InjectPointerUp(Vec2 position) { InjectMouseButtonUp(0, position); }
    void InjectMouseButtonDown(int button, Vec2 position);
    void InjectMouseButtonUp(int button, Vec2 position);
    // A finger by the device's own id (any number); reported touches get small finger ids.
    void InjectTouchDown(std::int64_t deviceFinger, Vec2 position);
    void InjectTouchMove(std::int64_t deviceFinger, Vec2 position);
    void InjectTouchUp(std::int64_t deviceFinger, Vec2 position);
    void InjectKeyDown(KeyCode key);
    void InjectKeyUp(KeyCode key);
    // The window lost focus: keys and buttons are released, touches canceled.
    void InjectFocusLost();
    // The mouse left the window: its buttons are released (a finger on the screen is not).
    void InjectPointerLeft();

    // Plays the script, its frames shifted by `frameOffset` (Time::FrameCount() plays it
    // relative to now), from its first step whose frame has not passed; replaces any other.
    void PlayScript(InputScript script, int frameOffset = 0);
    void StopScript();
    bool isScriptPlaying() const { return script_.has_value() && scriptCursor_ < script_->steps().size(); }

    // ---- state of this frame ----
    bool GetMouseButton(int button) const { return Button(button).held; }
    bool GetMouseButtonDown(int button) const { return Button(button).down; }
    bool GetMouseButtonUp(int button) const { return Button(button).up; }
    Vec2 mousePosition() const { return primaryPosition_; }

    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Touches in the order they began; index 0 to touchCount() - 1.
    const Touch& GetTouch(int index) const;
    // The touch with this finger id, or null.
    const Touch* FindTouch(int fingerId) const;

    bool GetKey(KeyCode key) const { return Key(key).held; }
    bool GetKeyDown(KeyCode key) const { return Key(key).down; }
    bool GetKeyUp(KeyCode key) const { return Key(key).up; }
    bool anyKey() const;

    // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W), -1 to 1.
    // GetAxis moves toward the pressed direction at 3 units per second and back to 0 at 3,
    // jumping to 0 first when the direction reverses; GetAxisRaw is -1, 0 or 1. An unknown name
    // reads 0 and is reported once.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;

    // The real mouse alone (no touch), for the UI's event system.
    const ButtonState& mouseButton(int button) const;
    Vec2 mouseOnlyPosition() const { return mousePosition_; }
    // Whether any mouse input (real, injected or scripted) has arrived: a touch-only device has
    // no mouse position to speak of.
    bool hasMouse() const { return hasMouse_; }

    // ---- UI ----
    // The UI event system registers itself here; null unregisters. Not owned.
    void SetPointerOverUI(IPointerOverUI* ui) { overUI_ = ui; }
    IPointerOverUI* pointerOverUI() const { return overUI_; }
    bool IsPointerOverUI(int pointerId) const { return overUI_ && overUI_->IsPointerOverUI(pointerId); }

private:
    enum class Kind : std::uint8_t {
        MouseDown,
        MouseUp,
        MouseMove,
        TouchDown,
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        FocusLost,
        PointerLeft
    };
    struct RawEvent {
        Kind kind;
        int button = 0;
        std::int64_t finger = 0;
        KeyCode key = KeyCode::None;
        Vec2 position{0, 0};
    };
    struct TouchRecord {
        std::int64_t device = 0;
        Touch touch;
        bool endPending = false;  // began and ended within one frame: the end shows next frame
        TouchPhase pendingPhase = TouchPhase::Ended;
        Vec2 pendingPosition{0, 0};
    };
    struct Axis {
        std::string_view name;
        KeyCode negative, positive, altNegative, altPositive;
        float value = 0;
        float raw = 0;
    };

    const ButtonState& Button(int button) const;
    const ButtonState& Key(KeyCode key) const;
    const Axis* FindAxis(std::string_view name) const;
    void Queue(RawEvent e) { pending_.push_back(e); }
    void QueueScriptSteps();
    void StartFrame();
    void Apply(const RawEvent& e);
    void ApplyTouchEnd(std::int64_t device, Vec2 position, TouchPhase phase);
    void PressPrimary(Vec2 position);
    void ReleasePrimary(Vec2 position);
    void ReleaseMouse();
    // `p` inside the screen, each coordinate that is not finite replaced by `fallback`'s.
    Vec2 OnScreen(Vec2 p, Vec2 fallback) const;
    TouchRecord* ActiveTouch(std::int64_t device);
    int FreeFingerId() const;
    void UpdateAxes(float dt);
    void ReadWindowMetrics();
    Vec2 FromWindowPoints(float x, float y) const;

    int screenWidth_ = 540;  // the default window until told otherwise
    int screenHeight_ = 960;
    float pixelsPerPoint_ = 1;
    SDL_Window* window_ = nullptr;

    std::vector<RawEvent> pending_;
    std::optional<InputScript> script_;
    std::size_t scriptCursor_ = 0;
    int scriptOffset_ = 0;

    std::array<ButtonState, 3> mouse_{};
    Vec2 mousePosition_{0, 0};
    bool hasMouse_ = false;
    ButtonState primary_{};
    Vec2 primaryPosition_{0, 0};
    // Released in the frame it was pressed: the release shows at the next poll, here.
    bool primaryReleasePending_ = false;
    Vec2 primaryReleasePosition_{0, 0};
    std::optional<std::int64_t> primaryTouch_;
    std::vector<TouchRecord> touches_;
    std::array<ButtonState, kKeyCount> keys_{};
    std::array<Axis, 2> axes_;
    mutable std::vector<std::string> reportedAxes_;

    IPointerOverUI* overUI_ = nullptr;
};

}  // namespace engine
