#include "kit/feedback/RetentionAnalytics.h"

#include <chrono>

#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

std::string RetentionAnalytics::RetentionKey(int day) {
    return fmt::format("Day {} Retention", day);
}

void RetentionAnalytics::Start() {
    engine::SettingsStore& store = engine::SettingsStore::Global();
    const engine::Clock& clock = engine::Clock::Current();
    std::string text = store.GetString(FirstRunDateKey, "");
    if (text.empty()) {
        text = clock.FormatLocal(clock.Now());
        store.SetString(FirstRunDateKey, text);
    }
    // Both checks use the date as stored, so the first run counts to the second, as it reads back.
    const engine::StatusOr<engine::Clock::TimePoint> parsed = clock.ParseLocal(text);
    // Text from another regional format: no day can be told this launch; the text stays.
    if (!parsed.ok()) return;
    _firstRunDate = parsed.value();
    DetectRetention();
}

void RetentionAnalytics::DetectRetention() {
    CheckRetentionForDay(1);
    CheckRetentionForDay(3);
    CheckRetentionForDay(7);
}

void RetentionAnalytics::CheckRetentionForDay(int day) {
    const engine::Clock& clock = engine::Clock::Current();
    const engine::Clock::TimePoint now = clock.Now();
    const auto elapsedDays = std::chrono::duration_cast<std::chrono::days>(now - _firstRunDate).count();
    // Later than the day after: a date a month on shares the day of the month.
    if (elapsedDays >= day + 1) return;
    // The target is the calendar date `day` days after the first run's, in local time.
    std::tm target = clock.ToLocal(_firstRunDate);
    target.tm_mday += day;
    target = clock.ToLocal(clock.FromLocal(target));
    if (target.tm_mday != clock.ToLocal(now).tm_mday) return;

    const std::string key = RetentionKey(day);
    engine::SettingsStore& store = engine::SettingsStore::Global();
    if (store.GetInt(key, 0) != 0) return;
    store.SetInt(key, 1);
    // A failed save is logged by the store, which stays dirty and tries again at its next save.
    (void)store.Save();
    engine::log::Info(key);
}
