/*
 * Turns a local start time into a constant offset from the system clock, which Now adds to each
 * reading, so time runs on from that start.
 */
#include "app/ShiftedClock.h"

#include <chrono>
#include <cstdio>
#include <string>

#include <spdlog/fmt/fmt.h>

engine::StatusOr<ShiftedClock> ShiftedClock::Parse(std::string_view localStart) {
    const std::string text(localStart);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    // Each %n stores the characters consumed so far: a bare date gives 3 fields and 10 characters,
    // a full one 6 and 19. Comparing that with the length rejects trailing text, and "2024-05-01
    // 09:30" fails with 5 fields.
    const int fields = std::sscanf(text.c_str(), "%4d-%2d-%2d%n %2d:%2d:%2d%n", &year, &month, &day, &used,
                                   &hour, &minute, &second, &used);
    using namespace std::chrono;
    const year_month_day date{std::chrono::year(year), std::chrono::month(unsigned(month)),
                              std::chrono::day(unsigned(day))};
    if ((fields != 3 && fields != 6) || std::size_t(used) != text.size() || !date.ok() || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return engine::Status::Fail(
            fmt::format("--clock \"{}\": expected a local date and time like \"2024-05-01 09:30:00\"", text));
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // A negative value marks daylight saving as unknown, by the C library's convention.
    local.tm_isdst = -1;
    const engine::SystemClock system;
    return ShiftedClock(system.FromLocal(local) - system.Now());
}

ShiftedClock::TimePoint ShiftedClock::Now() const {
    return system_.Now() + shift_;
}
