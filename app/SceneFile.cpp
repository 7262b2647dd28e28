/*
 * Resolves a scene name to an existing regular file, then splits its path at the nearest assets
 * folder; failures come back as text in `error`, with the other fields empty.
 */
#include "app/SceneFile.h"

#include <system_error>

namespace fs = std::filesystem;

SceneFile LocateScene(const std::string& name) {
    fs::path file(name);
    std::error_code ec;
    if (file.is_relative() && !fs::exists(file, ec)) {
        fs::path fromSource = fs::path(JELLY_SOURCE_DIR) / file;
        if (fs::exists(fromSource, ec)) file = fromSource;
    }
    if (fs::is_directory(file, ec)) return {{}, {}, name + ": is a folder, not a scene file"};
    if (!fs::is_regular_file(file, ec)) return {{}, {}, name + ": no such scene file"};
    file = fs::weakly_canonical(file, ec);

    // Walking upwards makes the innermost folder win: /a/assets/b/assets/c.x gives the root
    // /a/assets/b/assets and the path c.x.
    for (fs::path dir = file.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (dir.filename() == "assets") return {dir, file.lexically_relative(dir).generic_string(), {}};
    }
    // Outside any assets folder: the file's own folder stands in for one.
    return {file.parent_path(), file.filename().generic_string(), {}};
}
