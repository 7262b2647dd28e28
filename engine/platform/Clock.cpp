/*
 * Converts instants to local calendar fields and to locale text, and back. Formatting and parsing
 * live once in the base class on top of the virtual ToLocal and FromLocal, so they work alike
 * under either clock. SystemClock leaves the time zone to the C library, while ManualClock does
 * its own arithmetic with a fixed offset. Current follows a global pointer that Override sets and
 * puts back, so overrides must end in the reverse order of their creation.
 */
#include "engine/platform/Clock.h"

#include <initializer_list>
#include <iomanip>
#include <locale>
#include <sstream>

namespace engine {

namespace {

// Not owned, so an overriding clock must outlive its Override. Null selects the system clock.
const Clock* g_override = nullptr;

constexpr const char* kLocalFormat = "%x %X";

}  // namespace

std::string Clock::FormatLocal(TimePoint t) const {
    const std::tm local = ToLocal(t);
    std::ostringstream out;
    out.imbue(std::locale());
    out << std::put_time(&local, kLocalFormat);
    return out.str();
}

StatusOr<Clock::TimePoint> Clock::ParseLocal(std::string_view text) const {
    auto refuse = [&](std::string_view why) {
        return Status::Fail("cannot read \"" + std::string(text) +
                            "\" as a local date and time in the locale \"" + std::locale().name() +
                            "\": " + std::string(why));
    };
    // Marks in every field: some libraries stop at the end of the text without failing, leaving the
    // fields the format still wanted untouched.
    std::tm local{};
    local.tm_year = local.tm_mon = local.tm_hour = local.tm_min = local.tm_sec = -10000;
    local.tm_mday = -10000;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale());
    in >> std::get_time(&local, kLocalFormat);
    if (in.fail()) return refuse("it is not in the locale's date and time form");
    if (in.peek() != std::char_traits<char>::eof()) return refuse("it has more after the time");
    for (int field : {local.tm_year, local.tm_mon, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec})
        if (field == -10000) return refuse("it is not a whole date and time");

    using namespace std::chrono;
    // tm counts years from 1900 and months from 0. Fields 124, 1, 30 become 30 February 2024,
    // which ok() rejects; FromLocal would quietly roll it over to 1 March.
    const year_month_day date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                              day(static_cast<unsigned>(local.tm_mday))};
    if (!date.ok()) return refuse("that date does not exist");
    if (local.tm_hour > 23 || local.tm_min > 59 || local.tm_sec > 60)
        return refuse("that time does not exist");
    // A negative value makes mktime work out for itself whether daylight saving applies on that
    // date.
    local.tm_isdst = -1;
    return FromLocal(local);
}

const Clock& Clock::Current() {
    static const SystemClock system;
    return g_override ? *g_override : system;
}

Clock::Override::Override(const Clock& clock) : previous_(g_override) {
    g_override = &clock;
}
Clock::Override::~Override() {
    g_override = previous_;
}

Clock::TimePoint SystemClock::Now() const {
    return std::chrono::system_clock::now();
}

std::tm SystemClock::ToLocal(TimePoint t) const {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    ::localtime_r(&seconds, &local);
    return local;
}

Clock::TimePoint SystemClock::FromLocal(const std::tm& local) const {
    // mktime normalises its argument in place, so it gets a copy.
    std::tm copy = local;
    return std::chrono::system_clock::from_time_t(std::mktime(&copy));
}

Clock::TimePoint ManualClock::At(int year, int month, int day, int hour, int minute, int second) const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    return FromLocal(local);
}

std::tm ManualClock::ToLocal(TimePoint t) const {
    using namespace std::chrono;
    // floor, unlike a plain cast, also rounds down before 1970: at offset 0, half a second before
    // the epoch becomes -1 s, which reads as 23:59:59 on 31 December 1969.
    const sys_seconds local = floor<seconds>(t) + offset_;
    const sys_days date = floor<days>(local);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> time{local - date};
    std::tm out{};
    out.tm_year = static_cast<int>(ymd.year()) - 1900;
    out.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    out.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    out.tm_hour = static_cast<int>(time.hours().count());
    out.tm_min = static_cast<int>(time.minutes().count());
    out.tm_sec = static_cast<int>(time.seconds().count());
    out.tm_wday = static_cast<int>(weekday{date}.c_encoding());
    out.tm_yday = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count());
    out.tm_isdst = 0;
    return out;
}

Clock::TimePoint ManualClock::FromLocal(const std::tm& local) const {
    using namespace std::chrono;
    // Months roll into years first, then everything else is a plain count from the first of the month.
    const int months = local.tm_mon;
    // Division truncates towards zero, so negative months need their own form to round down. Month
    // -1 carries -1 year and leaves month 11 (December); month 14 carries 1 and leaves 2 (March).
    const int yearsCarried = months >= 0 ? months / 12 : -((11 - months) / 12);
    const int month0 = months - yearsCarried * 12;
    const sys_days first = year_month_day{year(local.tm_year + 1900 + yearsCarried),
                                          month(static_cast<unsigned>(month0 + 1)), day(1)};
    // Counting from the first of the month lets any day, hour, minute or second overflow either
    // way: day 0 is the last day of the month before.
    const sys_seconds when = first + days(local.tm_mday - 1) + hours(local.tm_hour) + minutes(local.tm_min) +
                             seconds(local.tm_sec);
    // The inverse of ToLocal, which adds the offset: noon at +120 minutes is 10:00 UTC.
    return time_point_cast<system_clock::duration>(when - offset_);
}

}  // namespace engine
