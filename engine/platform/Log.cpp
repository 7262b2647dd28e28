#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace engine::log {

namespace {
bool g_enabled = true;
Capture* g_capture = nullptr;

spdlog::logger& Logger() {
    // Built once, on the first line that is not captured; spdlog refuses a second logger
    // registered under the same name.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_st("jelly");
        l->set_pattern("[%l] %v");
        l->set_level(spdlog::level::info);
        return l;
    }();
    return *logger;
}
}  // namespace

namespace {
constexpr std::size_t kTailBytes = 200;  // of a cut line, kept from its end

void AppendEscaped(std::string& out, unsigned char c) {
    static const char* hex = "0123456789abcdef";
    if (c < 0x20 || c == 0x7F) {
        out += "\\u00";
        out += hex[c >> 4];
        out += hex[c & 15];
    } else {
        out += static_cast<char>(c);
    }
}

// The length of `text` cut to at most `max` bytes without splitting a UTF-8 sequence.
std::size_t CutPoint(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text.size();
    std::size_t cut = max;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return cut;
}
}  // namespace

std::string OneLine(std::string_view message) {
    std::string out;
    out.reserve(std::min(message.size(), kMaxLine) + 8);
    std::size_t used = 0;  // bytes of `message` escaped so far
    for (; used < message.size() && out.size() <= kMaxLine; ++used)
        AppendEscaped(out, static_cast<unsigned char>(message[used]));
    if (out.size() <= kMaxLine && used == message.size()) return out;
    // The start names the file and the place, the end the fault (and, for nested files, where
    // the chain began): keep both, cut the middle.
    std::string tail;
    std::size_t from = message.size() > kTailBytes ? message.size() - kTailBytes : 0;
    while (from < message.size() && (static_cast<unsigned char>(message[from]) & 0xC0) == 0x80) ++from;
    for (std::size_t i = from; i < message.size(); ++i) AppendEscaped(tail, static_cast<unsigned char>(message[i]));
    const std::string mark = " [... " + std::to_string(message.size()) + " bytes in all, cut here ...] ";
    const std::size_t room = kMaxLine > tail.size() + mark.size() ? kMaxLine - tail.size() - mark.size() : 0;
    out.resize(CutPoint(out, room));
    return out + mark + tail;
}

void Write(Level level, std::string_view raw) {
    if (!g_enabled) return;
    // Warnings and errors are about files and inputs from outside: one readable line each. An
    // information line is the game's own text and is written as given.
    const std::string message = level == Level::Info ? std::string(raw) : OneLine(raw);
    for (Capture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, message});
    if (g_capture) return;  // a test that captures keeps its output quiet
    switch (level) {
        case Level::Info:
            Logger().info(message);
            break;
        case Level::Warning:
            Logger().warn(message);
            break;
        case Level::Error:
            Logger().error(message);
            break;
    }
}

void Info(std::string_view m) {
    Write(Level::Info, m);
}
void Warning(std::string_view m) {
    Write(Level::Warning, m);
}
void Error(std::string_view m) {
    Write(Level::Error, m);
}

void SetEnabled(bool enabled) {
    g_enabled = enabled;
}
bool Enabled() {
    return g_enabled;
}

Capture::Capture() : outer_(g_capture) {
    g_capture = this;
}
Capture::~Capture() {
    g_capture = outer_;
}

// Matches the whole text: for the line "disk full", Count with "disk" finds 0 while Contains finds
// it.
int Capture::Count(Level level, std::string_view text) const {
    int n = 0;
    for (const Line& l : lines_)
        if (l.level == level && l.text == text) ++n;
    return n;
}

bool Capture::Contains(std::string_view fragment) const {
    for (const Line& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace engine::log
