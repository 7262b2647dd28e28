#pragma once
// The engine's logger: information, warning and error lines on spdlog, to standard error
// (standard output belongs to the game's own report lines). One global switch silences all.
#include <string>
#include <string_view>
#include <vector>

#include <spdlog/fmt/fmt.h>

namespace engine::log {

enum class Level { Info, Warning, Error };

void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);

template <class... Args>
void Infof(fmt::format_string<Args...> f, Args&&... args) {
    Info(fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Warningf(fmt::format_string<Args...> f, Args&&... args) {
    Warning(fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void Errorf(fmt::format_string<Args...> f, Args&&... args) {
    Error(fmt::format(f, std::forward<Args>(args)...));
}

// The longest line the logger writes, in bytes: a message must fit a terminal line or two.
inline constexpr std::size_t kMaxLine = 500;
// `message` as one readable line: control characters escaped (\u00XX), and when longer than
// kMaxLine its start (the file and place) and its end (the fault) kept around a mark that says
// how long it was. Every warning and error the logger writes goes through it.
std::string OneLine(std::string_view message);

// Off means nothing is written or captured at any level.
void SetEnabled(bool enabled);
bool Enabled();

struct Line {
    Level level;
    std::string text;
};

// Collects every line written while it lives (tests read them). Captures nest.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(Level level, std::string_view text) const;  // lines at level equal to text
    bool Contains(std::string_view fragment) const;       // any line containing fragment
    void Clear() { lines_.clear(); }

private:
    friend void Write(Level, std::string_view);
    std::vector<Line> lines_;
    Capture* outer_;
};

}  // namespace engine::log
