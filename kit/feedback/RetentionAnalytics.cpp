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

namespace {

// The local calendar date of `t` as a count of days, so that dates subtract across month ends,
// years and clock changes alike.
std::chrono::sys_days LocalDate(const engine::Clock& clock, engine::Clock::TimePoint t) {
    const std::tm local = clock.ToLocal(t);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace

void RetentionAnalytics::CheckRetentionForDay(int day) {
    const engine::Clock& clock = engine::Clock::Current();
    // Counted in calendar dates, not in spans of 24 hours: a day that a clock change made 25 hours
    // long still ends at midnight, and a launch in its last hour is on the date it reads.
    const auto dates = (LocalDate(clock, clock.Now()) - LocalDate(clock, _firstRunDate)).count();
    if (dates != day) return;

    const std::string key = RetentionKey(day);
    engine::SettingsStore& store = engine::SettingsStore::Global();
    if (store.GetInt(key, 0) != 0) return;
    store.SetInt(key, 1);
    // A failed save is logged by the store, which stays dirty and tries again at its next save.
    (void)store.Save();
    engine::log::Info(key);
}
