/*
 * Finds the font files once and hands out opened fonts from a cache. Check, Path and Get all run
 * Search first, which leaves either file paths or an error message in the shared state. Get then
 * opens a font the first time a combination of size, weight and outline is asked for, and returns
 * the same pointer afterwards. Reset discards the search result along with the fonts.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>
#include <vector>

#include "engine/platform/Log.h"

namespace engine {

namespace {

struct State {
    bool searched = false;
    bool reported = false;
    std::string regular, bold;
    std::string error;
    // Keyed by pixel size, bold and outline width, in that order. The map owns the fonts; callers
    // must not close them.
    std::map<std::tuple<int, bool, int>, TTF_Font*> fonts;
};

State& S() {
    // Allocated once and never destroyed, so it remains usable during static destruction.
    static auto* state = new State();
    return *state;
}

bool IsFile(const std::filesystem::path& p) {
    // The error_code overload makes an unreadable path count as not a file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

std::vector<std::filesystem::path> Folders() {
    std::vector<std::filesystem::path> folders;
    if (char* base = SDL_GetBasePath()) {
        const std::filesystem::path b(base);
        // SDL allocates the base path, so it is freed here once copied.
        SDL_free(base);
        folders.push_back(b / "assets/fonts");
        folders.push_back(b / "../assets/fonts");
        folders.push_back(b / "../../assets/fonts");
    }
    folders.push_back("assets/fonts");
    for (const char* system :
         {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"})
        folders.push_back(system);
    return folders;
}

void Search() {
    State& s = S();
    if (s.searched) return;
    // Set before looking, so a failed search is remembered too and isn't repeated until Reset.
    s.searched = true;
    const char* regularName = "DejaVuSans.ttf";
    const char* boldName = "DejaVuSans-Bold.ttf";

    std::vector<std::filesystem::path> folders;
    // An empty variable counts as unset. A file serves both weights, a folder replaces the usual
    // search list, and anything else is an error with no fallback.
    if (const char* env = std::getenv("JELLY_FONT"); env && *env) {
        const std::filesystem::path p(env);
        if (IsFile(p)) {
            s.regular = s.bold = p.string();
            return;
        }
        std::error_code ec;
        if (!std::filesystem::is_directory(p, ec)) {
            s.error = "JELLY_FONT is set to '" + p.string() +
                      "', which is neither a font file nor a folder; point it at a .ttf file such as "
                      "DejaVuSans-Bold.ttf";
            return;
        }
        folders.push_back(p);
    } else {
        folders = Folders();
    }
    for (const auto& f : folders) {
        // Each weight keeps its first match, so the two may come from different folders.
        if (s.regular.empty() && IsFile(f / regularName)) s.regular = (f / regularName).string();
        if (s.bold.empty() && IsFile(f / boldName)) s.bold = (f / boldName).string();
    }
    // One weight stands in for the other rather than showing no text.
    if (s.regular.empty()) s.regular = s.bold;
    if (s.bold.empty()) s.bold = s.regular;
    if (s.regular.empty()) {
        std::string list;
        for (const auto& f : folders) list += (list.empty() ? "" : ", ") + f.string();
        s.error = std::string("No font found: looked for ") + boldName + " and " + regularName + " in " +
                  list + ". Install the fonts-dejavu-core package or set JELLY_FONT to a .ttf file.";
    }
}

}  // namespace

Status FontLibrary::Check() {
    Search();
    return S().error.empty() ? Status::Ok() : Status::Fail(S().error);
}

std::string FontLibrary::Path(bool bold) {
    Search();
    return bold ? S().bold : S().regular;
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold, int outline) {
    State& s = S();
    Search();
    if (!s.error.empty()) {
        if (!s.reported) log::Error(s.error);
        s.reported = true;
        return nullptr;
    }
    // Clamping before building the key lets sizes 2 and 4 share one cached font.
    pixelSize = std::clamp(pixelSize, 4, 512);
    outline = std::max(outline, 0);
    const auto key = std::make_tuple(pixelSize, bold, outline);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    // A failed start is tried again on the next call, but logged only once.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!s.reported) log::Errorf("Cannot start the font renderer: {}", TTF_GetError());
        s.reported = true;
        return nullptr;
    }
    const std::string& path = bold ? s.bold : s.regular;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // Failures aren't cached, so each later request tries to open the file again and logs again.
    if (!font) {
        log::Errorf("Cannot open the font {}: {}", path, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // The outline is a setting of the font object itself, which is why each width needs its own
    // opened font.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    s.fonts.emplace(key, font);
    return font;
}

void FontLibrary::Reset() {
    State& s = S();
    // Pointers handed out by Get are dangling after this, so callers must fetch their fonts again.
    for (auto& [key, font] : s.fonts) TTF_CloseFont(font);
    s = State{};
}

}  // namespace engine
