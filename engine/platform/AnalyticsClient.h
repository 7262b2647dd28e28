#pragma once
// The game-analytics client: progression events (a level started, failed or completed) appended as
// one JSON object per line to "analytics.jsonl" in the data folder, each line handed to the operating
// system in one write as it happens, so a crash loses none and a line is whole or absent (a torn
// tail that a crash or a full disk left is cut off at the next start). A line holds the event type,
// status, id, time and session number and nothing about the player or the machine. Without a folder (tests) the client
// keeps the events in memory.
#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DataFolder.h"

namespace engine {

class AnalyticsClient {
public:
    static constexpr const char* kEventsFile = "analytics.jsonl";
    static constexpr const char* kSessionFile = "analytics-session.json";
    // Past this size at start-up the events file is renamed to analytics.jsonl.1 (replacing an older
    // one) and a new one is begun, so the folder never grows without end.
    static constexpr long long kRotateBytes = 4 << 20;
    // The session file holds one small object; anything larger is damage and is not read.
    static constexpr std::size_t kMaxSessionBytes = 4096;

    // Keeps events in memory (Events()).
    AnalyticsClient() = default;
    // Writes to `folder`. `clock` stamps the events (the current clock when null); not owned.
    explicit AnalyticsClient(const DataFolder& folder, const Clock* clock = nullptr);
    ~AnalyticsClient();
    AnalyticsClient(const AnalyticsClient&) = delete;
    AnalyticsClient& operator=(const AnalyticsClient&) = delete;

    // The process-wide client in the global data folder, or the one an Override names.
    static AnalyticsClient& Global();

    class Override {
    public:
        explicit Override(AnalyticsClient& client);
        ~Override();
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;

    private:
        AnalyticsClient* previous_;
    };

    // Starts a session: counts it in the session file and opens the events file. Once per launch;
    // later calls do nothing. Failures are logged and leave the client dropping events.
    void Initialize();
    bool IsInitialized() const { return initialized_; }
    int Session() const { return session_; }

    // Ids are 1 to 64 letters, digits, spaces and - _ . ( ) ! ? ("Level_12"); others are refused with
    // a warning, as are events sent before Initialize.
    void SendProgression(ProgressionStatus status, std::string_view id);

    // Memory mode: every event sent, in order. Empty when writing to a folder.
    const std::vector<AnalyticsEvent>& Events() const { return events_; }

    static bool IsValidId(std::string_view id);
    // The line written for `event`, without its newline.
    static std::string ToLine(const AnalyticsEvent& event);

private:
    int NextSession();
    void OpenEventsFile();
    void DropTornTail();
    void WriteLine(std::string_view line);
    const Clock& ClockInUse() const { return clock_ ? *clock_ : Clock::Current(); }

    std::filesystem::path eventsFile_;   // empty in memory mode
    std::filesystem::path sessionFile_;  // empty in memory mode
    const Clock* clock_ = nullptr;
    bool keepInMemory_ = true;
    bool initialized_ = false;
    bool warnedEarly_ = false;
    int lastWriteError_ = 0;
    long long whole_ = 0;  // bytes of the events file that are whole lines
    int session_ = 0;
    int fd_ = -1;
    std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
