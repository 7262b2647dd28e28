#pragma once
// A recorded pointer performance for tests and the autoplay player: the primary pointer pressed,
// moved and released at given frames. The input service plays it as if the player did it.
//
// Text form, one step a line; blank lines and everything after '#' are ignored:
//
//     # frame  action   x     y
//     40       press    50%   30%
//     41       move     300   580
//     45       release  300   580
//
// - frame: the frame count (Time::FrameCount, 1 for the first frame) at whose start the step
//   applies; frames never go backwards. Several steps may share a frame and apply in order: a
//   pointer faster than the frames moves several times in one, and a press and release in one
//   frame is a quick click.
// - action: press, move or release. A press needs the pointer up and a release needs it down.
// - x, y: screen pixels from the bottom-left corner, or a percentage (0 to 100) of the screen's
//   width or height with a '%' suffix, resolved against the screen size when the step plays.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Types.h"
#include "engine/platform/Status.h"

namespace engine {

enum class PointerAction { Press, Move, Release };

// One axis of a scripted position: pixels, or a percentage of the screen extent.
struct ScriptCoordinate {
    float value = 0;
    bool percent = false;
    float Resolve(float screenExtent) const { return percent ? value * 0.01f * screenExtent : value; }
};

struct InputScriptStep {
    int frame = 1;
    PointerAction action = PointerAction::Move;
    ScriptCoordinate x;
    ScriptCoordinate y;
    int line = 0;  // in the source text, for messages
};

class InputScript {
public:
    InputScript() = default;

    // Refuses the whole text at its first fault with one message "<source>:<line>: <fault>".
    static StatusOr<InputScript> Parse(std::string_view text, std::string_view sourceName);
    // Larger scripts are refused unread (half a million steps fit).
    static constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;
    static StatusOr<InputScript> Load(const std::string& path);

    // A script built in code; steps must follow the same rules as the text form.
    void Add(int frame, PointerAction action, ScriptCoordinate x, ScriptCoordinate y);

    std::span<const InputScriptStep> steps() const { return steps_; }
    bool empty() const { return steps_.empty(); }
    // The last frame that holds a step (0 for an empty script).
    int lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

private:
    // Adds the step when it keeps the order rules; otherwise returns the fault.
    std::string Append(const InputScriptStep& step);

    std::vector<InputScriptStep> steps_;
    bool down_ = false;  // after the last step
    int pressLine_ = 0;  // of the press that holds the pointer down
};

}  // namespace engine
