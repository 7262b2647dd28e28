/*
 * Keeps one table of timed sections for the whole process behind the static Profile methods.
 * StartProfile stamps a tag's record with UtcNow, EndProfile adds the time since that stamp, and
 * Results turns the sums into text. The records sit in a vector, which keeps the order of first
 * starts, and a map leads from tag to index; the two must change together. The map holds indexes
 * because growth of the vector moves the records.
 */
#include "kit/utils/Profile.h"

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "kit/utils/NumberUtils.h"

namespace {

using AmbrelGames::Tools::Extensions::NumberUtils;

struct TagHash {
    using is_transparent = void;
    // A string and a view of equal text hash alike, and is_transparent together with
    // std::equal_to<> lets find take the view itself.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ProfileState {
    std::vector<Profile::Entry> profiles;
    // Tag to its index in `profiles`; looked up by view so that a hot section allocates nothing.
    std::unordered_map<std::string, std::size_t, TagHash, std::equal_to<>> index;
    Profile::DateTime startTime = engine::Clock::Current().Now();
    // The stopwatch's anchor in system time, not to be confused with startTime, the start of the
    // run that Results reports on.
    Profile::DateTime _startTime{};
    std::optional<Stopwatch> _stopWatch;
};

// Made on first use, which is what sets the start of the first run.
ProfileState& State() {
    static ProfileState state;
    return state;
}

Profile::ProfilePoint* Lookup(ProfileState& s, std::string_view tag) {
    const auto it = s.index.find(tag);
    return it == s.index.end() ? nullptr : &s.profiles[it->second].second;
}

double Seconds(Profile::TimeSpan span) {
    return std::chrono::duration<double>(span).count();
}

const std::string kRule(28, '=');

}  // namespace

std::span<const Profile::Entry> Profile::profiles() {
    // The view, like a pointer from Find, holds only until a new tag is started or Reset is
    // called.
    return State().profiles;
}

const Profile::ProfilePoint* Profile::Find(std::string_view tag) {
    return Lookup(State(), tag);
}

Profile::DateTime Profile::startTime() {
    return State().startTime;
}

Profile::DateTime Profile::UtcNow() {
    ProfileState& s = State();
    const DateTime now = engine::Clock::Current().Now();
    // Anchors are renewed only inside this call, so two stamps more than 10 seconds apart can rest
    // on different anchors.
    if (!s._stopWatch || s._startTime + _maxIdle < now) {
        s._startTime = now;
        s._stopWatch = Stopwatch::StartNew();
    }
    return s._startTime + std::chrono::duration_cast<TimeSpan>(s._stopWatch->Elapsed());
}

void Profile::StartProfile(std::string_view tag) {
    ProfileState& s = State();
    ProfilePoint* point = Lookup(s, tag);
    if (!point) {
        // The current size is the index the new record is about to get, so it has to be read
        // before emplace_back.
        s.index.emplace(std::string(tag), s.profiles.size());
        point = &s.profiles.emplace_back(std::string(tag), ProfilePoint{}).second;
    }
    // Read last, so that finding or creating the record does not count towards the section.
    point->lastRecorded = UtcNow();
}

void Profile::EndProfile(std::string_view tag) {
    ProfileState& s = State();
    ProfilePoint* point = Lookup(s, tag);
    if (!point) {
        engine::log::Error("Can only end profiling for a tag which has already been started (tag was " +
                           std::string(tag) + ")");
        return;
    }
    point->totalTime += UtcNow() - point->lastRecorded;
    point->totalCalls += 1;
}

void Profile::Reset() {
    ProfileState& s = State();
    s.profiles.clear();
    s.index.clear();
    // The stopwatch and its anchor stay, as they belong to the clock and not to the run. A section
    // open at this moment is forgotten, and its EndProfile logs the error for an unknown tag.
    s.startTime = engine::Clock::Current().Now();
}

std::string Profile::Results() {
    const ProfileState& s = State();
    std::string text = kRule + "\n\t\t\t\tProfile results:\n" + kRule + "\n";
    for (const auto& [tag, point] : s.profiles) {
        if (point.totalCalls < 1) continue;  // started, never ended: nothing to report yet
        const double total = Seconds(point.totalTime);
        text += "\nProfile " + tag + " took " + NumberUtils::FormatFixed(total, 9) +
                " seconds to complete over " + std::to_string(point.totalCalls) + " iteration" +
                (point.totalCalls == 1 ? "" : "s") + ", averaging " +
                NumberUtils::FormatFixed(total / point.totalCalls, 9) + " seconds per call";
    }
    // Both ends come straight from the system clock, without the stopwatch.
    const double runtime = Seconds(engine::Clock::Current().Now() - s.startTime);
    text += "\n\n" + kRule + "\n\t\tTotal runtime: " + NumberUtils::FormatFixed(runtime, 3) + " seconds\n" +
            kRule;
    return text;
}

void Profile::PrintResults() {
    engine::log::Info(Results());
}
