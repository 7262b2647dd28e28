// Fuzz target of the input script (the --input-script file): any text gives either a script that
// keeps the rules the player's pointer keeps, or one message naming the script and the line.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "input script broke its contract: %s\n", what);
    // Aborting makes the fuzzer keep the input as a crash; a plain return would count as a pass.
    std::abort();
}

// Percentages must lie in 0 to 100, both ends included; other coordinates need only be finite, so
// a negative one passes.
bool Valid(const engine::ScriptCoordinate& c) {
    return std::isfinite(c.value) && (!c.percent || (c.value >= 0 && c.value <= 100));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::StatusOr<engine::InputScript> script = engine::InputScript::Parse(text, "fuzz.txt");
    if (!script) {
        const std::string& message = script.message();
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (message.rfind("fuzz.txt:", 0) != 0) Broken("the message does not name the script");
        if (message.find('\n') != std::string::npos) Broken("the message is more than one line");
        return 0;
    }
    bool down = false;
    // Starting at 1 rejects a first step on frame 0 or below. Equal frames pass, so steps may
    // share one.
    int frame = 1;
    for (const engine::InputScriptStep& step : script.value().steps()) {
        if (step.frame < frame) Broken("frames go backwards");
        frame = step.frame;
        if (!Valid(step.x) || !Valid(step.y)) Broken("a coordinate is not finite or off the screen");
        // Moves pass in either state, and a script may end with the pointer still down.
        if (step.action == engine::PointerAction::Press) {
            if (down) Broken("a press while the pointer is down");
            down = true;
        } else if (step.action == engine::PointerAction::Release) {
            if (!down) Broken("a release while the pointer is up");
            down = false;
        }
        if (step.line < 1 || static_cast<std::size_t>(step.line) > size + 1) Broken("a step names no line");
    }
    return 0;
}
