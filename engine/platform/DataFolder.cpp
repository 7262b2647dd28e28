/*
 * Turns file names into paths that stay inside one data folder. Open prepares a root and resolves
 * it to a link-free absolute path; PathFor then checks a name's spelling and its links against
 * that root before joining the two. Global keeps one result for the process, success or failure,
 * until SetGlobalRoot clears it. Failures travel back as messages in the returned status.
 */
#include "engine/platform/DataFolder.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>

#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/PathRules.h"

namespace engine {

namespace {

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
    // Also decides whether a failed open is warned about in Global.
    std::filesystem::path root;  // empty: the per-user default
    // Null until the first attempt; afterwards it holds the folder or the reason there is none.
    std::unique_ptr<StatusOr<DataFolder>> opened;
};

GlobalFolder& Globals() {
    // A function-local static is built on first call, so other static initialisers can use it
    // safely in any order.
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
    // A folder that already exists is not an error here.
    std::filesystem::create_directories(absolute, ec);
    if (ec) return Status::Fail("cannot create the data folder " + absolute.string() + ": " + ec.message());
    // Has to follow the creation, because canonical() fails on a path that does not exist. The
    // result is the root that later link checks compare against.
    std::filesystem::path canonical = std::filesystem::canonical(absolute, ec);
    if (ec) return Status::Fail("cannot open the data folder " + absolute.string() + ": " + ec.message());
    if (!std::filesystem::is_directory(canonical, ec))
        return Status::Fail("the data folder " + canonical.string() + " is not a folder");
    // Creating or renaming an entry in a folder takes both write and search permission, so both
    // are tested up front instead of at the first save.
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
    // Copies SDL's string before it is freed; the caller owns what SDL_GetPrefPath returns.
    std::filesystem::path root(pref);
    SDL_free(pref);
    return Open(root);
}

void DataFolder::SetGlobalRoot(std::filesystem::path root) {
    GlobalFolder& g = Globals();
    g.root = std::move(root);
    // The next Global call opens the new root. This destroys the earlier result, so references
    // that Global returned before are no longer valid.
    g.opened.reset();
}

const StatusOr<DataFolder>& DataFolder::Global() {
    GlobalFolder& g = Globals();
    // A failed open is kept as well, so later calls return the same error without retrying or
    // warning again.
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
    if (const std::string fault = paths::RelativeNameFault(name); !fault.empty())
        return Status::Fail("refused the file name " + paths::Printable(name) + " in the data folder " +
                            root_.string() + ": it " + fault +
                            " (use a plain relative name such as \"settings.json\")");
    return Status::Ok();
}

Status DataFolder::CheckLinks(const std::filesystem::path& relative, std::string_view name) const {
    if (const std::filesystem::path link = paths::LinkLeadingOutside(root_, relative); !link.empty())
        return Status::Fail("refused the file name " + paths::Printable(name) + " in the data folder " +
                            root_.string() + ": " + link.string() + " is a link that leads outside it");
    return Status::Ok();
}

StatusOr<std::filesystem::path> DataFolder::PathFor(std::string_view name, Parents parents) const {
    // The spelling is checked before the name becomes a path or touches the disk, so the link
    // check works on a plain relative name.
    if (Status s = CheckName(name); !s) return s;
    const std::filesystem::path relative{std::string(name)};
    if (Status s = CheckLinks(relative, name); !s) return s;
    std::filesystem::path full = root_ / relative;
    // For "shots/a.png" the folder "shots" is made; "settings.json" has no parent part and skips
    // this. The file itself is not created in either case.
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
