/*
 * Sends each log line to the live captures or, when there are none, to a coloured spdlog logger.
 * Captures form a chain from the innermost outwards through outer_, so they must end in the
 * reverse order of their creation.
 */
#include "engine/platform/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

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

void Write(Level level, std::string_view message) {
    if (!g_enabled) return;
    // Walks the whole chain, so an outer capture also receives lines written while an inner one
    // lives.
    for (Capture* c = g_capture; c; c = c->outer_) c->lines_.push_back({level, std::string(message)});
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
