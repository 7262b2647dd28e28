#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>

#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The name as it can be shown in a message: control bytes (a NUL among them) as \xNN.
std::string Printable(std::string_view name) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (unsigned char c : name) {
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

bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty()) continue;  // the trailing empty part of "dir/"
        if (p == path.end() || *p != *r) return false;
    }
    return true;
}

// Where `link` finally leads, following dangling links too (a write through one would create its
// target). Empty when the chain is too long or unreadable.
std::filesystem::path FinalTarget(std::filesystem::path link) {
    std::error_code ec;
    for (int hops = 0; hops < 40; ++hops) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, ec))) return link;
        std::filesystem::path target = std::filesystem::read_symlink(link, ec);
        if (ec) return {};
        if (target.is_relative()) target = link.parent_path() / target;
        link = std::filesystem::weakly_canonical(target, ec);
        if (ec) return {};
    }
    return {};
}

std::string KindOf(const std::filesystem::file_status& st) {
    switch (st.type()) {
        case std::filesystem::file_type::regular: return "a file";
        case std::filesystem::file_type::character:
        case std::filesystem::file_type::block: return "a device";
        case std::filesystem::file_type::fifo: return "a named pipe";
        case std::filesystem::file_type::socket: return "a socket";
        default: return "not a folder";
    }
}

struct GlobalFolder {
    std::filesystem::path root;  // empty: the per-user default
    std::unique_ptr<StatusOr<DataFolder>> opened;
};

GlobalFolder& Globals() {
    static GlobalFolder g;
    return g;
}

}  // namespace

StatusOr<DataFolder> DataFolder::Open(const std::filesystem::path& root) {
    if (root.empty()) return Status::Fail("the data folder path is empty");
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(root, ec);
    if (ec) return Status::Fail("cannot use the data folder " + root.string() + ": " + ec.message());
    // A file or a device in its place is named as such, not as a failed creation.
    if (const auto st = std::filesystem::status(absolute, ec);
        std::filesystem::exists(st) && !std::filesystem::is_directory(st))
        return Status::Fail("cannot use the data folder " + absolute.string() + ": it is " + KindOf(st) +
                            ", not a folder");
    std::filesystem::create_directories(absolute, ec);
    if (ec) return Status::Fail("cannot create the data folder " + absolute.string() + ": " + ec.message());
    std::filesystem::path canonical = std::filesystem::canonical(absolute, ec);
    if (ec) return Status::Fail("cannot open the data folder " + absolute.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(canonical, ec))
        return Status::Fail("the data folder " + canonical.string() + " is not a folder");
    if (::access(canonical.c_str(), W_OK | X_OK) != 0)
        return Status::Fail("cannot use the data folder " + canonical.string() + ": " +
                            std::error_code(errno, std::generic_category()).message());
    return DataFolder(canonical);
}

StatusOr<DataFolder> DataFolder::OpenDefault() {
    char* pref = SDL_GetPrefPath(kOrganisation, kApplication);
    if (!pref)
        return Status::Fail(std::string("no per-user data folder (") + SDL_GetError() +
                            "); pass --data-dir to choose one");
    std::filesystem::path root(pref);
    SDL_free(pref);
    return Open(root);
}

void DataFolder::SetGlobalRoot(std::filesystem::path root) {
    GlobalFolder& g = Globals();
    g.root = std::move(root);
    g.opened.reset();
}

const StatusOr<DataFolder>& DataFolder::Global() {
    GlobalFolder& g = Globals();
    if (!g.opened) {
        g.opened = std::make_unique<StatusOr<DataFolder>>(g.root.empty() ? OpenDefault() : Open(g.root));
        // The player did not choose this folder and cannot mend it from the game: play goes on,
        // and this one line says what is lost.
        if (!*g.opened && g.root.empty())
            log::Warningf("{}; settings are kept in memory for this run and nothing is saved",
                          g.opened->message());
    }
    return *g.opened;
}

Status DataFolder::CheckName(std::string_view name) const {
    auto refuse = [&](std::string_view why) {
        return Status::Fail("refused the file name " + Printable(name) + " in the data folder " +
                            root_.string() + ": " + std::string(why) +
                            " (use a plain relative name such as \"settings.json\")");
    };
    if (name.empty()) return refuse("it is empty");
    if (name.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte");
    if (name.front() == '/') return refuse("it is an absolute path");
    if (name.find('\\') != std::string_view::npos) return refuse("it holds a backslash");
    if (name.find(':') != std::string_view::npos) return refuse("it holds a colon");
    size_t start = 0;
    for (;;) {
        size_t end = name.find('/', start);
        std::string_view part = name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (part.empty()) return refuse("it has an empty part");
        if (part == "." || part == "..") return refuse("it has a \".\" or \"..\" part");
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return Status::Ok();
}

Status DataFolder::CheckLinks(const std::filesystem::path& relative, std::string_view name) const {
    // Only links can lead out once the name itself is clean; follow each existing part that is one.
    std::filesystem::path walked = root_;
    for (const std::filesystem::path& part : relative) {
        walked /= part;
        std::error_code ec;
        std::filesystem::file_status st = std::filesystem::symlink_status(walked, ec);
        if (ec || !std::filesystem::exists(st)) return Status::Ok();  // nothing further exists yet
        if (!std::filesystem::is_symlink(st)) continue;
        std::filesystem::path resolved = FinalTarget(walked);
        if (resolved.empty() || !IsInside(resolved, root_))
            return Status::Fail("refused the file name " + Printable(name) + " in the data folder " +
                                root_.string() + ": " + walked.string() + " is a link that leads outside it");
    }
    return Status::Ok();
}

StatusOr<std::filesystem::path> DataFolder::PathFor(std::string_view name, Parents parents) const {
    if (Status s = CheckName(name); !s) return s;
    const std::filesystem::path relative{std::string(name)};
    if (Status s = CheckLinks(relative, name); !s) return s;
    std::filesystem::path full = root_ / relative;
    if (parents == Parents::Create && relative.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(full.parent_path(), ec);
        if (ec)
            return Status::Fail("cannot create the folder " + full.parent_path().string() + ": " +
                                ec.message());
        // A link planted between the check and the creation would have been followed; check again.
        if (Status s = CheckLinks(relative, name); !s) return s;
    }
    return full;
}

}  // namespace engine
