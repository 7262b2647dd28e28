#pragma once
// FontLibrary: the game's font (DejaVu Sans, from Debian's fonts-dejavu-core), found at run time,
// opened once per pixel size, weight and outline width. Search order: the JELLY_FONT environment
// variable (a .ttf file, or a folder holding DejaVuSans.ttf and DejaVuSans-Bold.ttf), the game's
// assets/fonts folder (beside the binary, one level up, or under the working folder), then the
// system font folders. Main thread only; fonts stay open for the run.
#include <string>

#include "engine/platform/Status.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
public:
    // The font at `pixelSize` (clamped to 4..512), or null when no font file was found (one error is
    // logged, with the folders searched and the fix).
    static TTF_Font* Get(int pixelSize, bool bold, int outline = 0);
    // Ok once a font file is found; otherwise the message that Get logs.
    static Status Check();
    // The file used for the weight; empty when none was found.
    static std::string Path(bool bold);
    // Closes every font and searches again on next use (after changing JELLY_FONT).
    static void Reset();
};

}  // namespace engine
