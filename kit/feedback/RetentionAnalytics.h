#pragma once
// RetentionAnalytics: records, once each, that the player came back on the calendar date one,
// three and seven days after the first run. The first run's local date and time is kept as text
// under "FirstRunDate"; each day seen sets "Day <n> Retention" to 1, saved at once, with a log
// line. It runs once per launch, on its first frame, against Clock::Current().
//
// In a scene or prefab file:
//   {"type": "RetentionAnalytics"}
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/Clock.h"

class RetentionAnalytics final : public engine::Component {
    JELLY_COMPONENT(RetentionAnalytics)
public:
    static constexpr const char* FirstRunDateKey = "FirstRunDate";

    // "Day 3 Retention".
    static std::string RetentionKey(int day);

protected:
    void Start() override;

private:
    void DetectRetention();
    void CheckRetentionForDay(int day);

    // The first run as read back from the store this launch (one-second precision).
    engine::Clock::TimePoint _firstRunDate{};
};
