#pragma once
// One progression event of the analytics client, as it is written to a line of analytics.jsonl.
#include <string>
#include <string_view>

namespace engine {

enum class ProgressionStatus { Start, Fail, Complete };

constexpr std::string_view ToString(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Fail:
            return "fail";
        case ProgressionStatus::Complete:
            return "complete";
    }
    return "?";
}

struct AnalyticsEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string id;    // "Level_0"
    std::string time;  // UTC, ISO 8601 to the millisecond: "2025-01-31T18:04:05.123Z"
    int session = 0;   // 1 for the first launch that initialised analytics, then one more per launch

    bool operator==(const AnalyticsEvent&) const = default;
};

}  // namespace engine
