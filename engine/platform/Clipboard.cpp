/*
 * Passes text to and from the system clipboard through SDL, reporting a failure as a Status and
 * leaving a log line when a copy fails or the video subsystem is down.
 */
#include "engine/platform/Clipboard.h"

#include <SDL.h>

#include "engine/platform/Log.h"

namespace engine {

namespace {
constexpr const char* kNoVideo = "no video subsystem";
}

Status Clipboard::SetText(std::string_view text) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        log::Infof("clipboard: {}, text not copied", kNoVideo);
        return Status::Fail(std::string("cannot copy to the clipboard: ") + kNoVideo);
    }
    // SDL wants a terminated C string, which a string_view need not be. With no NUL in the text,
    // find gives npos and substr keeps all of it.
    const std::string copy(text.substr(0, text.find('\0')));
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        std::string why = SDL_GetError();
        log::Warningf("clipboard: text not copied: {}", why);
        return Status::Fail("cannot copy to the clipboard: " + why);
    }
    return Status::Ok();
}

StatusOr<std::string> Clipboard::GetText() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        log::Infof("clipboard: {}, text not read", kNoVideo);
        return Status::Fail(std::string("cannot read the clipboard: ") + kNoVideo);
    }
    char* text = SDL_GetClipboardText();  // "" rather than null when empty, but be sure
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}

}  // namespace engine
