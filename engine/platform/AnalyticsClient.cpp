/*
 * Records progression events under a per-launch session number. Initialize has to run first: it
 * advances the stored session count, rotates and opens the events file and cuts off an unfinished
 * last line. SendProgression then checks the id, stamps the event and passes it to the file, the
 * memory list or neither. The descriptor fd_ decides whether lines are written, and whole_ tracks
 * the length of the file up to its last complete line, which is where a failed append is cut back
 * to.
 */
#include "engine/platform/AnalyticsClient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/BrowserStorage.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// Not owned: the client named by an Override has to outlive that Override.
AnalyticsClient* g_override = nullptr;

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

std::string UtcStamp(Clock::TimePoint t) {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    // Rounds down rather than towards zero, so the millisecond part stays within 0 to 999 before
    // 1970 too. For ms = -1 this gives (-1 - 999) / 1000 = -1 second, and -1 + 1000 leaves 999
    // milliseconds.
    const long long wholeSeconds = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds);
    std::tm utc{};
    ::gmtime_r(&seconds, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>(ms - wholeSeconds * 1000));
    return text;
}

}  // namespace

// Both paths are set or neither is. After a refused path they stay empty, and Initialize then
// opens no file.
AnalyticsClient::AnalyticsClient(const DataFolder& folder, const Clock* clock)
    : clock_(clock), keepInMemory_(false) {
    StatusOr<std::filesystem::path> events = folder.PathFor(kEventsFile);
    StatusOr<std::filesystem::path> session = folder.PathFor(kSessionFile);
    if (!events || !session) {
        log::Errorf("analytics events will not be stored: {}", events ? session.message() : events.message());
        return;
    }
    eventsFile_ = *events;
    sessionFile_ = *session;
}

AnalyticsClient::~AnalyticsClient() {
    if (fd_ >= 0) ::close(fd_);
}

AnalyticsClient& AnalyticsClient::Global() {
    if (g_override) return *g_override;
    // Created on first use and never deleted, so code that runs during static destruction can
    // still use it.
    static AnalyticsClient* global = [] {
        const StatusOr<DataFolder>& folder = DataFolder::Global();
        if (folder) return new AnalyticsClient(*folder);
        auto* dropping = new AnalyticsClient();
        // The default constructor turns memory mode on. Without a folder the process-wide client
        // must not collect events, or the list would grow for the whole run.
        dropping->keepInMemory_ = false;
        return dropping;
    }();
    return *global;
}

// Overrides nest by remembering the one before, so they must be destroyed in reverse order of
// creation.
AnalyticsClient::Override::Override(AnalyticsClient& client) : previous_(g_override) {
    g_override = &client;
}
AnalyticsClient::Override::~Override() {
    g_override = previous_;
}

void AnalyticsClient::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // True in memory mode and also when the folder refused a path; neither has a stored count to
    // continue.
    if (eventsFile_.empty()) {
        session_ = 1;
        return;
    }
    session_ = NextSession();
    OpenEventsFile();
}

int AnalyticsClient::NextSession() {
    // A launch killed inside the write below left its temporary; nothing else ever removes it.
    AtomicFile::RemoveLeftovers(sessionFile_);
    int last = 0;
    FileBytes bytes = ReadRegularFile(sessionFile_, kMaxSessionBytes);
    // A pipe, a device or a link under our name: the name goes, what it pointed at stays.
    if (bytes.fault == ReadFault::NotRegular) {
        std::error_code ec;
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(sessionFile_, ec)))
            std::filesystem::remove(sessionFile_, ec);
    }
    // A missing file is the normal first launch and passes without a warning. Unreadable,
    // oversized or malformed contents all reach the warning below, because a failed parse yields a
    // value that is not an object.
    if (bytes.fault != ReadFault::Missing) {
        nlohmann::json state = bytes ? nlohmann::json::parse(bytes.bytes, nullptr, false) : nlohmann::json();
        // Compared as long long before narrowing to int. The upper bound keeps last + 1 from
        // overflowing.
        if (state.is_object() && state.contains("session") && state["session"].is_number_integer() &&
            state["session"].get<long long>() >= 0 && state["session"].get<long long>() < (1LL << 30)) {
            last = state["session"].get<int>();
        } else {
            log::Warningf("{} holds no session count{}; counting sessions from 1 again", sessionFile_.string(),
                          bytes ? "" : " (" + bytes.error + ")");
        }
    }
    const int session = last + 1;
    const nlohmann::json state = {{"session", session}};
    // A failed write does not stop the session: the number is still used for this run, but the
    // next launch may hand out the same one again.
    if (Status s = AtomicFile::Write(sessionFile_, state.dump() + "\n"); !s)
        log::Errorf("analytics session not counted: {}", s.message());
    return session;
}

void AnalyticsClient::OpenEventsFile() {
    struct stat st {};
    // Rotation comes before the open, so that the descriptor refers to the new file and not to the
    // renamed one.
    if (::stat(eventsFile_.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kRotateBytes) {
        std::filesystem::path older = eventsFile_;
        older += ".1";
        std::error_code ec;
        std::filesystem::rename(eventsFile_, older, ec);
        if (ec) log::Warningf("cannot rotate {}: {}", eventsFile_.string(), ec.message());
    }
    // Without blocking and never through a link: a pipe in its place would stall the first event.
    fd_ = ::open(eventsFile_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        log::Errorf("analytics events will not be stored: cannot open {}: {}", eventsFile_.string(),
                    ErrnoText(errno));
        return;
    }
    // Asks the open descriptor rather than the path, so the answer is about the file that will
    // really be written.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        log::Errorf("analytics events will not be stored: {} is not a regular file", eventsFile_.string());
        ::close(fd_);
        // Makes SendProgression skip writing and keeps the destructor from closing the descriptor
        // a second time.
        fd_ = -1;
        return;
    }
    // Provisional: the whole size counts as complete lines until DropTornTail has looked at the
    // end.
    whole_ = st.st_size;
    DropTornTail();
}

void AnalyticsClient::DropTornTail() {
    // A crash or a full disk mid-line leaves its start behind: cut the file back to its last newline.
    char block[4096];
    // Reads backwards in blocks until a newline turns up, so a long file costs little. With 5000
    // bytes and the last newline at offset 4990, the first block starts at 904, the match is at i
    // = 4087, and keep = 904 + 4087 = 4991, just past that newline.
    off_t end = whole_;
    while (end > 0) {
        const off_t start = end > off_t(sizeof block) ? end - off_t(sizeof block) : 0;
        const ssize_t got = ::pread(fd_, block, size_t(end - start), start);
        if (got != end - start) return;  // unreadable: leave it, the lines we add stay whole
        for (ssize_t i = got; i > 0; --i) {
            if (block[i - 1] != '\n') continue;
            const off_t keep = start + i;
            if (keep != whole_ && ::ftruncate(fd_, keep) == 0) whole_ = keep;
            return;
        }
        end = start;
    }
    if (whole_ > 0 && ::ftruncate(fd_, 0) == 0) whole_ = 0;  // not one whole line in it
}

void AnalyticsClient::WriteLine(std::string_view line) {
    // One write per line: a line is whole in the file or not there. What a short write (a full
    // disk) left of it is cut off again, so the next line starts clean.
    int err = 0;
    if (ssize_t n = ::write(fd_, line.data(), line.size()); n == ssize_t(line.size())) {
        // Advanced after a complete write and not before, since the branch below truncates to this
        // length.
        whole_ += n;
        PersistToBrowserStorage();
    } else {
        // A short write sets no errno, so a full disk is reported in its place.
        err = n < 0 ? errno : ENOSPC;
        if (n > 0 && ::ftruncate(fd_, whole_) != 0) log::Errorf("cannot cut a torn line from {}", eventsFile_.string());
    }
    // The same error on consecutive events is logged once. A successful write resets the memory to
    // 0, so a later recurrence is logged again.
    if (err && err != lastWriteError_)
        log::Errorf("analytics event not stored in {}: {}", eventsFile_.string(), ErrnoText(err));
    lastWriteError_ = err;
}

bool AnalyticsClient::IsValidId(std::string_view id) {
    if (id.empty() || id.size() > 64) return false;
    for (char c : id) {
        // Explicit ASCII ranges give the same answer in every locale, which isalnum would not.
        // They also keep out quotes, control characters and bytes that are not valid UTF-8, which
        // dump() would throw on.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        std::string_view(" -_.()!?").find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

std::string AnalyticsClient::ToLine(const AnalyticsEvent& event) {
    // The ordered variant keeps the keys in the order they are added here; plain json would sort
    // them by name.
    nlohmann::ordered_json line;
    line["type"] = "progression";
    line["status"] = ToString(event.status);
    line["id"] = event.id;
    line["time"] = event.time;
    line["session"] = event.session;
    return line.dump();
}

void AnalyticsClient::SendProgression(ProgressionStatus status, std::string_view id) {
    if (!initialized_) {
        if (!warnedEarly_) log::Warning("analytics: an event was sent before Initialize and was dropped");
        // One warning per client, however many early events are dropped.
        warnedEarly_ = true;
        return;
    }
    if (!IsValidId(id)) {
        log::Warning("analytics: refused the progression id \"" + std::string(id) +
                     "\": ids are 1 to 64 letters, digits, spaces and - _ . ( ) ! ?");
        return;
    }
    AnalyticsEvent event{status, std::string(id), UtcStamp(ClockInUse().Now()), session_};
    // The line is built before the move below empties the event's strings.
    if (fd_ >= 0) WriteLine(ToLine(event) + '\n');
    if (keepInMemory_) events_.push_back(std::move(event));
}

}  // namespace engine
