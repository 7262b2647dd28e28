/*
 * Builds the text a typing tween shows at a given progress, working on bytes but counting in code
 * points. RevealText turns progress into a number of typed characters, copies that much of the end
 * text with its tags, then fills the rest with random characters or with a shrinking tail of the
 * start text. Both passes and VisibleLength step through text with the same TagBytes and CharBytes
 * rules, so their counts agree; a change to one loop must be made in the others. The only state
 * that lasts between calls is the caller's random number.
 */
#include "engine/tween/TextReveal.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::tween {
namespace {

constexpr std::string_view kUppercase = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view kLowercase = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view kNumerals = "0123456789";
constexpr std::string_view kAll = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Bytes of the UTF-8 sequence that starts with `lead`; a stray byte counts as one character.
std::size_t CodePointBytes(unsigned char lead) {
    // Below 0xC0 lie ASCII and continuation bytes; a continuation byte met here has lost its lead,
    // so it is stepped over alone.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    return 1;
}

std::size_t CharBytes(std::string_view text, std::size_t i) {
    // Needs i < text.size(). The minimum keeps a sequence cut off by the end of the text inside
    // it: a three-byte lead with one byte after it gives 2.
    return std::min(CodePointBytes(static_cast<unsigned char>(text[i])), text.size() - i);
}

// Length of the markup tag at i ('<' up to the next '>', with no '<' inside), or 0.
std::size_t TagBytes(std::string_view text, std::size_t i) {
    // A '<' that opens no tag is ordinary text: in "a < b" it costs one character, and in "<<b>"
    // the first is visible while "<b>" is a tag.
    if (text[i] != '<') return 0;
    for (std::size_t j = i + 1; j < text.size(); ++j) {
        if (text[j] == '>') return j - i + 1;
        if (text[j] == '<') return 0;
    }
    return 0;
}

// "color" of "<color=#fff>", "b" of "</b>".
std::string_view TagName(std::string_view tag) {
    std::size_t from = 1;
    if (from < tag.size() && tag[from] == '/') ++from;
    std::size_t to = from;
    while (to < tag.size() && tag[to] != '=' && tag[to] != ' ' && tag[to] != '>' && tag[to] != '/') ++to;
    // Stopping at '/' as well makes "<br/>" give "br"; "<>" gives an empty name, which AppendTyped
    // does not track.
    return tag.substr(from, to - from);
}

// Whether "</name>" follows somewhere from `from` on.
bool ClosesLater(std::string_view text, std::string_view name, std::size_t from) {
    for (std::size_t at = text.find("</", from); at != std::string_view::npos; at = text.find("</", at + 2)) {
        // The name must be followed directly by '>', so "</bold>" does not count as closing "b".
        const std::size_t after = at + 2 + name.size();
        if (text.substr(at + 2, name.size()) == name && after < text.size() && text[after] == '>')
            return true;
    }
    return false;
}

std::uint32_t NextRandom(std::uint32_t& state) {
    // Zero is the one state that xorshift can never leave, so it is replaced before the shifts.
    if (state == 0) state = 0x9E3779B9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Tags the typed part opened and has not closed yet; deeper nesting than this is not closed.
class OpenTags {
public:
    void Open(std::string_view name) {
        // Names are views into the text being typed, so an OpenTags must not outlive that text.
        if (count_ < names_.size()) names_[count_++] = name;
    }
    void Close(std::string_view name) {
        // Searches from the innermost tag out and closes the gap, so crossed tags work: after
        // "<b><i></b>" only "i" is still open. A name that is not held changes nothing.
        for (std::size_t k = count_; k-- > 0;) {
            if (names_[k] != name) continue;
            std::copy(names_.begin() + k + 1, names_.begin() + count_, names_.begin() + k);
            --count_;
            return;
        }
    }
    void AppendClosing(std::string& out) const {
        // Innermost first: with b and then i open, this writes "</i></b>".
        for (std::size_t k = count_; k-- > 0;) {
            out += "</";
            out += names_[k];
            out += '>';
        }
    }

private:
    std::array<std::string_view, 16> names_;
    std::size_t count_ = 0;
};

// Appends the first `count` visible characters of `text`, with the tags among them.
void AppendTyped(std::string& out, std::string_view text, int count, bool richText) {
    OpenTags open;
    std::size_t i = 0;
    int typed = 0;
    // Stops right after the last counted character, so a closing tag behind it is left to
    // AppendClosing: "<b>Hi</b>" with count 2 copies "<b>Hi" and then adds "</b>". With count 0
    // not even leading tags are written.
    while (i < text.size() && typed < count) {
        if (richText) {
            if (const std::size_t tag = TagBytes(text, i)) {
                const std::string_view whole = text.substr(i, tag);
                const std::string_view name = TagName(whole);
                // A tag is at least two bytes long, so index 1 exists.
                if (whole[1] == '/') {
                    open.Close(name);
                } else if (!name.empty() && ClosesLater(text, name, i + tag)) {
                    // Only tags that the text closes later need closing early.
                    open.Open(name);
                }
                out += whole;
                i += tag;
                continue;
            }
        }
        const std::size_t n = CharBytes(text, i);
        out.append(text.substr(i, n));
        i += n;
        ++typed;
    }
    open.AppendClosing(out);
}

// Appends `count` visible characters of `text` after skipping `skip` of them; tags are dropped.
void AppendVisible(std::string& out, std::string_view text, int skip, int count, bool richText) {
    std::size_t i = 0;
    int seen = 0;
    while (i < text.size() && count > 0) {
        if (richText) {
            // Tags are dropped because skipping may have passed the partner of a tag, which would
            // leave it unpaired.
            if (const std::size_t tag = TagBytes(text, i)) {
                i += tag;
                continue;
            }
        }
        const std::size_t n = CharBytes(text, i);
        if (seen >= skip) {
            out.append(text.substr(i, n));
            --count;
        }
        ++seen;
        i += n;
    }
}

void AppendScrambled(std::string& out, int count, ScrambleMode mode, std::string_view custom,
                     std::uint32_t& rng) {
    std::string_view set;
    switch (mode) {
        case ScrambleMode::None:
            return;
        case ScrambleMode::All:
            set = kAll;
            break;
        case ScrambleMode::Uppercase:
            set = kUppercase;
            break;
        case ScrambleMode::Lowercase:
            set = kLowercase;
            break;
        case ScrambleMode::Numerals:
            set = kNumerals;
            break;
        case ScrambleMode::Custom:
            // An empty custom set falls back to kAll, which keeps choices above zero for the
            // modulo below.
            set = custom.empty() ? kAll : custom;
            break;
    }
    const int choices = VisibleLength(set, false);
    for (int k = 0; k < count; ++k) {
        // Picks by character, not by byte, so a custom set may hold multi-byte characters. Every
        // call draws anew, so the untyped part changes each time the text is built.
        const int pick = static_cast<int>(NextRandom(rng) % static_cast<std::uint32_t>(choices));
        AppendVisible(out, set, pick, 1, false);
    }
}

}  // namespace

int VisibleLength(std::string_view text, bool richText) {
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (richText) {
            if (const std::size_t tag = TagBytes(text, i)) {
                i += tag;
                continue;
            }
        }
        i += CharBytes(text, i);
        ++count;
    }
    return count;
}

void RevealText(std::string& out, std::string_view start, std::string_view end, float progress, bool richText,
                ScrambleMode scramble, std::string_view scrambleChars, std::uint32_t& rng) {
    // Clearing comes first, so start and end must not be views into out.
    out.clear();
    // Eased progress can overshoot 1; the end text is then copied as it stands, without the tag
    // handling.
    if (progress >= 1.0f) {
        out.assign(end);
        return;
    }
    progress = std::max(progress, 0.0f);
    const int total = VisibleLength(end, richText);
    // Rounds to the nearest character: 5 characters at 0.5 give floor(2.5 + 0.5) = 3.
    const int typed =
        std::clamp(static_cast<int>(std::floor(progress * static_cast<float>(total) + 0.5f)), 0, total);
    AppendTyped(out, end, typed, richText);
    if (scramble != ScrambleMode::None) {
        AppendScrambled(out, total - typed, scramble, scrambleChars, rng);
        return;
    }
    // Typed characters cover the same number of start characters, and the remainder shrinks with
    // progress. "Hello" over "Goodbye" at 0.5: 3 typed, 7 - 3 = 4 left, floor(4 * 0.5 + 0.5) = 2
    // shown, giving "Heldb".
    const int left = std::max(0, VisibleLength(start, richText) - typed);
    const int shown = static_cast<int>(std::floor(static_cast<float>(left) * (1.0f - progress) + 0.5f));
    AppendVisible(out, start, typed, shown, richText);
}

}  // namespace engine::tween
