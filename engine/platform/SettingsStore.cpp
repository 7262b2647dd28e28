/*
 * Keeps int, float and string settings in memory by key and mirrors them to one JSON file. The
 * constructor that takes a path loads the file once; after that getters and setters touch only the
 * map, and setters and deletions mark it dirty when something really changes. Save writes the
 * whole map out again, never a single entry. A file that cannot be loaded is moved aside and the
 * store starts empty, while odd values inside a good file are skipped. Nothing here takes a lock,
 * so a store shared between threads needs one outside.
 */
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileRead.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The store Global() hands out in place of its own; set and restored only by GlobalOverride, and
// not owned.
SettingsStore* g_override = nullptr;

// Decodes each sequence and checks the resulting code point. For C3 A9, the lead gives 3 and (3 <<
// 6) | 0x29 is 0xE9, which passes; C0 AF gives 0x2F, below the 0x80 a two-byte form must reach,
// and fails. Keys and strings must pass before they are stored, because the JSON library throws
// when it dumps text that is not UTF-8.
bool IsUtf8(std::string_view text) {
    // The smallest code point that needs this many continuation bytes, indexed by `extra`.
    static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        uint32_t code = lead;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xe0) == 0xc0) {
            extra = 1, code = lead & 0x1f;
        } else if ((lead & 0xf0) == 0xe0) {
            extra = 2, code = lead & 0x0f;
        } else if ((lead & 0xf8) == 0xf0) {
            extra = 3, code = lead & 0x07;
        } else {
            return false;
        }
        // The lead and its `extra` bytes must all be there: with extra at 2, at least three bytes
        // must remain. This keeps text[i + k] below in range.
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            code = (code << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past Unicode are not text either.
        if (code < kSmallest[extra] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        i += extra + 1;
    }
    return true;
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

SettingsStore& SettingsStore::Global() {
    // Tested on each call and ahead of the static, so while an override is in place the real store
    // is neither created nor loaded.
    if (g_override) return *g_override;
    static SettingsStore* global = [] {
        const StatusOr<DataFolder>& folder = DataFolder::Global();
        if (!folder) return new SettingsStore();  // the folder itself said why, once
        StatusOr<std::filesystem::path> file = folder->PathFor(kFileName);
        if (!file) {
            log::Errorf("settings are kept in memory only and will not be saved: {}", file.message());
            return new SettingsStore();
        }
        // Never destroyed: components may still read settings while statics go away at exit.
        return new SettingsStore(*file);
    }();
    return *global;
}

// Overrides nest by remembering the one before, so they must end in reverse order, and `store`
// must outlive its override.
SettingsStore::GlobalOverride::GlobalOverride(SettingsStore& store) : previous_(g_override) {
    g_override = &store;
}
SettingsStore::GlobalOverride::~GlobalOverride() {
    g_override = previous_;
}

// The pointer leads into the map, so use it before the entry is changed or deleted. Null means the
// key is absent.
const SettingsStore::Value* SettingsStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

// The stored type must match exactly, here and in the other getters: nothing is converted, so an
// int 3 read through GetFloat gives the fallback.
int SettingsStore::GetInt(std::string_view key, int fallback) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : fallback;
}

float SettingsStore::GetFloat(std::string_view key, float fallback) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view fallback) const {
    const Value* v = Find(key);
    return v && std::holds_alternative<std::string>(*v) ? std::get<std::string>(*v) : std::string(fallback);
}

// Returns true only when the map changed. The comparison covers the type as well as the value, so
// replacing int 1 with float 1.0 counts as a change and takes the new type.
bool SettingsStore::Put(std::string_view key, Value value) {
    if (!IsUtf8(key)) {
        log::Warning("settings: refused a key that is not UTF-8 text");
        return false;
    }
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else if (it->second == value) {
        return false;  // an unchanged value costs no save
    } else {
        it->second = std::move(value);
    }
    dirty_ = true;
    return true;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

// JSON has no spelling for NaN or infinity; the library would write null, which Load ignores. NaN
// also never equals itself, so Put would see a change on each call.
void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        log::Warningf("settings: refused {} for {}: only finite floats can be stored", value, Quoted(key));
        return;
    }
    Put(key, value);
}

// The value is checked here because Put checks only the key.
void SettingsStore::SetString(std::string_view key, std::string_view value) {
    if (!IsUtf8(value)) {
        log::Warningf("settings: refused the string for {}: it is not UTF-8 text", Quoted(key));
        return;
    }
    Put(key, std::string(value));
}

bool SettingsStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

// Deleting an absent key leaves the dirty flag alone, so it causes no save.
void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::string SettingsStore::Serialise() const {
    nlohmann::json root = nlohmann::json::object();
    for (const auto& entry : values_) {
        // Each value keeps its JSON type, which is how Load tells them apart: a float 3 is written
        // as 3.0 and comes back as a float. Floats are widened to double, so 0.1f appears as
        // 0.10000000149011612 and narrows back to the same float.
        std::visit([&](const auto& v) { root[entry.first] = v; }, entry.second);
    }
    return root.dump(2) + "\n";
}

Status SettingsStore::Save() {
    // A store without a file has nowhere to write, so saving succeeds and only clears the flag.
    if (file_.empty()) {
        dirty_ = false;
        return Status::Ok();
    }
    Status result = AtomicFile::Write(file_, Serialise());
    // On failure dirty_ is left as it was, so SaveIfDirty tries again on its next call. Success
    // forgets the last error, so the same failure is logged afresh if it returns later.
    if (result) {
        dirty_ = false;
        lastSaveError_.clear();
        return result;
    }
    // The app saves every frame that changes something; one line per distinct failure, not per frame.
    if (result.message() != lastSaveError_) {
        lastSaveError_ = result.message();
        log::Errorf("settings not saved: {}", result.message());
    }
    return result;
}

Status SettingsStore::SaveIfDirty() {
    return dirty_ ? Save() : Status::Ok();
}

namespace {
// A settings file is one flat object; anything nested deeper is damage, refused before parsing
// (a deep enough tree overflows the stack when it is freed).
constexpr int kMaxNesting = 8;

// Counts open brackets in one pass without recursion: eight levels pass, the ninth is refused.
// Brackets inside strings do not count, and the character after a backslash is skipped so that \"
// does not end the string. Whether brackets match is left to the parser.
bool NestedTooDeep(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kMaxNesting) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}
}  // namespace

// Fills values_ without touching dirty_, since what was just read needs no save. Each MoveAside
// return comes before the first value is stored, so a refused file leaves the store empty and not
// half filled.
void SettingsStore::Load() {
    AtomicFile::RemoveLeftovers(file_);
    FileBytes bytes = ReadRegularFile(file_, kMaxFileBytes);
    if (bytes.fault == ReadFault::Missing) {
        std::error_code ec;
        // A dangling link is damage like any other; only a file that is not there at all is new.
        if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    }
    // A pipe, a device, a folder or a file past the cap is moved aside like a damaged file, so
    // that the next save writes a good one in its place and the next launch starts cleanly.
    if (!bytes) return MoveAside(bytes.error);

    if (NestedTooDeep(bytes.bytes)) return MoveAside("values are nested deeper than a settings file holds");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(bytes.bytes);
    } catch (const nlohmann::json::exception& e) {
        // The library's message already names the byte and what it expected there.
        return MoveAside(e.what());
    }
    // An array or a bare number is valid JSON but has no keys to read settings from.
    if (!root.is_object()) return MoveAside("the top level is not a JSON object");

    // A file full of odd values gives one warning with their count, not one line each.
    std::size_t ignored = 0;
    std::string firstIgnored;
    for (const auto& [key, value] : root.items()) {
        // True for unsigned numbers too, which is how the parser stores non-negative ones. Those
        // are compared as uint64_t, since a huge one would turn negative as int64_t: 3000000000 is
        // above 2147483647 and is ignored, while -5 takes the signed branch.
        if (value.is_number_integer()) {
            // Unsigned and wide integers alike: only what fits an int is an int setting.
            const bool fits =
                value.is_number_unsigned()
                    ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                    : value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<int64_t>() <= std::numeric_limits<int>::max();
            if (fits) {
                values_.emplace(key, static_cast<int>(value.get<int64_t>()));
                continue;
            }
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            // The range is tested before narrowing because converting a double beyond float's
            // range is undefined; 1e39 is ignored.
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) {
                values_.emplace(key, static_cast<float>(d));
                continue;
            }
        } else if (value.is_string()) {
            values_.emplace(key, value.get<std::string>());
            continue;
        }
        // Booleans, nulls, arrays, objects and numbers out of range end up here. They are not kept
        // in values_, so the next save writes the file without them.
        if (ignored++ == 0) {
            std::string shown = value.dump();
            if (shown.size() > 48) {
                // 45 bytes plus three dots make 48; the cut steps back when it would split a UTF-8
                // sequence.
                std::size_t cut = 45;
                while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
                shown = shown.substr(0, cut) + "...";
            }
            firstIgnored = Quoted(key) + ": settings hold ints, floats and strings, not " + shown;
        }
    }
    if (ignored == 1) log::Warningf("{}: ignored the value of {}", file_.string(), firstIgnored);
    if (ignored > 1)
        log::Warningf("{}: ignored {} values, the first of {}", file_.string(), ignored, firstIgnored);
}

// Takes the first free number, so earlier copies survive: with .corrupt-1 present the file becomes
// .corrupt-2.
void SettingsStore::MoveAside(const std::string& why) {
    std::error_code ec;
    for (int n = 1; n < 10000; ++n) {
        std::filesystem::path aside = file_;
        aside += ".corrupt-" + std::to_string(n);
        // Looks at the name itself without following links, so even a dangling link counts as
        // taken; rename could otherwise replace it.
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) continue;
        std::filesystem::rename(file_, aside, ec);
        // A failed rename would most likely fail under the next number too, so the loop stops and
        // `ec` supplies the reason in the warning below.
        if (ec) break;
        log::Warningf("{} could not be loaded ({}); moved it to {} and started with empty settings",
                      file_.string(), why, aside.filename().string());
        return;
    }
    log::Warningf("{} could not be loaded ({}) nor moved aside ({}); started with empty settings",
                  file_.string(), why, ec ? ec.message() : "too many earlier copies");
}

}  // namespace engine
