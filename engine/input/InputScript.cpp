/*
 * Turns the text form of a pointer script into a checked list of steps. Load reads the file and
 * hands its bytes to Parse, which splits each line into words, converts them and passes the step
 * to Append. Append keeps the order rules and the pressed state, for parsed steps and for those
 * added in code. Helpers report a fault as a string, empty on success; Parse puts the source and
 * line before it and stops.
 */
#include "engine/input/InputScript.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstring>

#include <spdlog/fmt/fmt.h>

#include "engine/platform/FileRead.h"

namespace engine {
namespace {

// Splits a line into blank-separated words, dropping a '#' comment.
std::vector<std::string_view> Words(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    // The words are views into the caller's text and stay valid only as long as it does.
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseInt(std::string_view word, int& out) {
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12abc".
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
    return ec == std::errc{} && end == word.data() + word.size();
}

// The fault of a coordinate word, or empty when `out` holds it.
std::string ParseCoordinate(std::string_view word, std::string_view axis, ScriptCoordinate& out) {
    const bool percent = !word.empty() && word.back() == '%';
    std::string_view number = percent ? word.substr(0, word.size() - 1) : word;
    float value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A lone "%" leaves an empty number. The finite check is needed because from_chars accepts
    // "inf" and "nan".
    if (number.empty() || ec != std::errc{} || end != number.data() + number.size() || !std::isfinite(value))
        return fmt::format("{} \"{}\" is not a number of pixels or a percentage like 50%", axis, word);
    // Pixels get no such bounds, since the screen size is known only when the step plays.
    if (percent && (value < 0 || value > 100))
        return fmt::format("{} \"{}\" lies outside 0% to 100% of the screen", axis, word);
    out = ScriptCoordinate{value, percent};
    return {};
}

}  // namespace

StatusOr<InputScript> InputScript::Parse(std::string_view text, std::string_view sourceName) {
    InputScript script;
    int lineNumber = 0;
    std::size_t at = 0;
    // With <=, a last line without a newline is read like the others. For "a\nb", at goes 0, 2, 4
    // and the loop ends; a trailing newline only adds an empty line, which is skipped.
    while (at <= text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Counted before blank lines are skipped, so messages match the source text.
        ++lineNumber;

        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) continue;
        auto fail = [&](const std::string& fault) {
            return Status::Fail(fmt::format("{}:{}: {}", sourceName, lineNumber, fault));
        };
        if (w.size() != 4)
            return fail(fmt::format("expected \"<frame> <press|move|release> <x> <y>\", found {} word{}",
                                    w.size(), w.size() == 1 ? "" : "s"));

        InputScriptStep step;
        step.line = lineNumber;
        if (!ParseInt(w[0], step.frame) || step.frame < 1)
            return fail(fmt::format("frame \"{}\" is not a whole number of 1 or more", w[0]));
        if (w[1] == "press") {
            step.action = PointerAction::Press;
        } else if (w[1] == "move") {
            step.action = PointerAction::Move;
        } else if (w[1] == "release") {
            step.action = PointerAction::Release;
        } else {
            return fail(fmt::format("unknown action \"{}\" (expected press, move or release)", w[1]));
        }
        if (std::string fault = ParseCoordinate(w[2], "x", step.x); !fault.empty()) return fail(fault);
        if (std::string fault = ParseCoordinate(w[3], "y", step.y); !fault.empty()) return fail(fault);
        // Append comes last, so the order rules see only a fully converted step.
        if (std::string fault = script.Append(step); !fault.empty()) return fail(fault);
    }
    return script;
}

StatusOr<InputScript> InputScript::Load(const std::string& path) {
    FileBytes file = ReadRegularFile(path, kMaxScriptBytes);
    if (!file) return Status::Fail(fmt::format("{}: cannot read the input script: {}", path, file.error));
    return Parse(file.bytes, path);
}

void InputScript::Add(int frame, PointerAction action, ScriptCoordinate x, ScriptCoordinate y) {
    [[maybe_unused]] const std::string fault = Append(InputScriptStep{frame, action, x, y, 0});
    assert(fault.empty() && "a scripted step breaks the press/release order or goes back in frames");
}

std::string InputScript::Append(const InputScriptStep& step) {
    // Equal frames pass: 40 after 40 is accepted, 39 after 40 is refused.
    if (!steps_.empty() && step.frame < steps_.back().frame)
        return fmt::format("frame {} comes after frame {}; frames never go backwards", step.frame,
                           steps_.back().frame);
    if (step.action == PointerAction::Press && down_)
        return pressLine_ > 0
                   ? fmt::format("press while the pointer is already down (pressed on line {})", pressLine_)
                   : std::string("press while the pointer is already down");
    if (step.action == PointerAction::Release && !down_) return "release without a press before it";
    // The state changes only after the checks, so a refused step leaves the script as it was. A
    // move needs no check, as it is valid with the pointer up or down.
    if (step.action == PointerAction::Press) {
        down_ = true;
        pressLine_ = step.line;
    } else if (step.action == PointerAction::Release) {
        down_ = false;
    }
    steps_.push_back(step);
    return {};
}

}  // namespace engine
