#pragma once
// Profile: named sections timed on a fine clock, summed per tag and written to the log as one
// summary. For developers chasing a slow frame; the game never calls it. Main thread only.
//
//   Profile::StartProfile("Jelly mesh");
//   ... the work ...
//   Profile::EndProfile("Jelly mesh");
//   Profile::PrintResults();
//
// Starting a tag again before ending it restarts its section; ending it twice after one start
// counts the time from that start twice.
#include <chrono>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "kit/utils/Stopwatch.h"

class Profile {
public:
    using DateTime = std::chrono::system_clock::time_point;  // UTC
    using TimeSpan = std::chrono::system_clock::duration;

    struct ProfilePoint {
        DateTime lastRecorded{};  // fine-clock time of the tag's last StartProfile
        TimeSpan totalTime{};     // sum of the completed sections
        int totalCalls = 0;       // completed sections (EndProfile calls)
    };
    using Entry = std::pair<std::string, ProfilePoint>;

    // One record per profiled tag, in the order the tags were first started.
    static std::span<const Entry> profiles();
    // The tag's record, or null when it was never started since the last Reset.
    static const ProfilePoint* Find(std::string_view tag);
    // Start of the current run: the first use of Profile, or the last Reset.
    static DateTime startTime();

    // The system clock (engine::Clock::Current) at the stopwatch's resolution, anchored again to
    // the system clock when 10 seconds have passed since the last anchoring.
    static DateTime UtcNow();

    static void StartProfile(std::string_view tag);
    // An error line, and nothing else, for a tag that was never started.
    static void EndProfile(std::string_view tag);
    // Forgets every record; the run starts again now.
    static void Reset();
    // The summary as one information line.
    static void PrintResults();
    // What PrintResults writes.
    static std::string Results();

private:
    Profile() = default;

    static constexpr std::chrono::seconds _maxIdle{10};
};
