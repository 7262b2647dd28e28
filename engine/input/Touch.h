#pragma once
// One finger on the screen, as the input service reports it for the current frame.
#include "engine/math/Types.h"

namespace engine {

enum class TouchPhase {
    Began,       // touched down this frame
    Moved,       // moved since the last frame
    Stationary,  // down, not moved since the last frame
    Ended,       // lifted this frame (reported for one frame, then gone)
    Canceled,    // taken away by the system (focus lost); reported for one frame, then gone
};

struct Touch {
    int fingerId = 0;          // small, stable while the finger is down; reused afterwards
    Vec2 position{0, 0};       // screen pixels, origin at the bottom-left corner
    Vec2 deltaPosition{0, 0};  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
