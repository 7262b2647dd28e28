#pragma once
// The persistent key-value store of player choices and progress: int, float and string values by key,
// kept in one JSON file ("settings.json" in the data folder for the process-wide store). Changes live
// in memory until saved; the app saves at the end of every frame that changed something
// (SaveIfDirty) and at quit, so a crash loses at most the frame in progress. A damaged file is moved
// aside and the store starts empty, never stopping the game.
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/platform/Status.h"

namespace engine {

class SettingsStore {
public:
    static constexpr const char* kFileName = "settings.json";
    // A larger file is damage (a game's settings are a few hundred bytes) and is moved aside unread;
    // the cap keeps what parsing takes to tens of megabytes.
    static constexpr std::size_t kMaxFileBytes = std::size_t{4} << 20;

    // A store that lives in memory only (Save succeeds and writes nothing).
    SettingsStore() = default;
    // A store kept in `file`, loaded now. A missing file is an empty store; an unreadable or damaged
    // one is renamed to <file>.corrupt-<n> with a warning. Temporaries left by a crash are removed.
    explicit SettingsStore(std::filesystem::path file);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // The process-wide store in the global data folder (memory only when the folder cannot be
    // opened, which the folder reports), or the one a GlobalOverride names.
    static SettingsStore& Global();

    // Points Global() at another store while it lives (tests, tools).
    class GlobalOverride {
    public:
        explicit GlobalOverride(SettingsStore& store);
        ~GlobalOverride();
        GlobalOverride(const GlobalOverride&) = delete;
        GlobalOverride& operator=(const GlobalOverride&) = delete;

    private:
        SettingsStore* previous_;
    };

    // Gets return `fallback` when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;

    // A set replaces whatever the key held, of any type. Refused with a warning: keys and strings that
    // are not UTF-8, and floats that are not finite (the file could not hold them).
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now (atomically). A failure is also logged, once per distinct error, and the
    // store stays dirty so the next save tries again.
    Status Save();
    // Save when anything changed since the last successful save; otherwise nothing is touched.
    Status SaveIfDirty();
    bool IsDirty() const { return dirty_; }

    // Empty for a memory-only store.
    const std::filesystem::path& File() const { return file_; }
    size_t Size() const { return values_.size(); }

private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    void MoveAside(const std::string& why);
    std::string Serialise() const;
    bool Put(std::string_view key, Value value);
    const Value* Find(std::string_view key) const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::string lastSaveError_;
};

}  // namespace engine
