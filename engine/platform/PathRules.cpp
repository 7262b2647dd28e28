/*
 * Checks a relative name in two steps that callers run in order: RelativeNameFault judges the text
 * alone, then LinkLeadingOutside walks the same parts on disk looking for links. The walk does not
 * itself refuse "..", so it depends on the text check having passed. FinalTarget follows a link to
 * its end and IsInside compares that end with the root. No state is kept between calls, and an
 * answer about links describes the disk only as it was during the call.
 */
#include "engine/platform/PathRules.h"

#include <system_error>

namespace engine::paths {

namespace {

// Compares whole parts, not characters, so "/data2" is not inside "/data". The root counts as
// inside itself.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the trailing empty part of "dir/"
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Where `link` finally leads. Empty when the chain is too long or unreadable.
std::filesystem::path FinalTarget(std::filesystem::path link) {
    std::error_code ec;
    // The cap guarantees an end for links that keep leading to further links.
    for (int hops = 0; hops < 40; ++hops) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, ec))) return link;
        std::filesystem::path target = std::filesystem::read_symlink(link, ec);
        if (ec) return {};
        // A relative target counts from the link's own folder, not the working directory: "../x"
        // in /d/a/link becomes /d/a/../x, then /d/x.
        if (target.is_relative()) target = link.parent_path() / target;
        // The weak form accepts a target that does not exist, so a dangling link still yields a
        // path to judge.
        link = std::filesystem::weakly_canonical(target, ec);
        if (ec) return {};
    }
    return {};
}

}  // namespace

std::string RelativeNameFault(std::string_view name) {
    if (name.empty()) return "is empty";
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
    // characters.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) return c == 0 ? "holds a NUL byte" : "holds a control character";
    if (name.front() == '/') return "is an absolute path";
    if (name.find('\\') != std::string_view::npos) return "holds a backslash";
    if (name.find(':') != std::string_view::npos) return "holds a colon";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find('/', start);
        const std::string_view part =
            name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        // Catches "a//b" and also "a/": after the slash at 1, start is 2 and the last part is
        // empty.
        if (part.empty()) return "has an empty part";
        if (part == "." || part == "..") return "has a \".\" or \"..\" part";
        if (end == std::string_view::npos) return {};
        start = end + 1;
    }
}

std::filesystem::path LinkLeadingOutside(const std::filesystem::path& root,
                                         const std::filesystem::path& relative) {
    // Only links can lead out once the name itself is clean; follow each existing part that is one.
    std::filesystem::path walked = root;
    for (const std::filesystem::path& part : relative) {
        walked /= part;
        std::error_code ec;
        const std::filesystem::file_status st = std::filesystem::symlink_status(walked, ec);
        if (ec || !std::filesystem::exists(st)) return {};  // nothing further exists yet
        if (!std::filesystem::is_symlink(st)) continue;
        // A link that cannot be resolved is treated as leading outside. One that stays inside is
        // kept in `walked`, and later parts are looked up through it.
        const std::filesystem::path resolved = FinalTarget(walked);
        if (resolved.empty() || !IsInside(resolved, root)) return walked;
    }
    return {};
}

std::string Printable(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace engine::paths
