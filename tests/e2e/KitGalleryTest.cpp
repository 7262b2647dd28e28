// The kit's galleries as a developer meets them: each scene played by the real binary in a real
// (offscreen) window with the software renderer, driven by its own input script, and its last
// frame saved. Each component with something to see must have its pixels where the gallery puts
// it. Set JELLY_GALLERY_SHOTS to a folder to keep the pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "RunJelly.h"

namespace fs = std::filesystem;

namespace {

struct Rgb {
    int r, g, b;
};
using Looks = std::function<bool(Rgb)>;

// A region in screenshot pixels (origin at the top left) where at least `atLeast` pixels look
// like the component.
struct Expect {
    const char* what;
    int x0, y0, x1, y1;
    Looks looks;
    int atLeast;
};

struct Gallery {
    const char* name;
    std::vector<Expect> expects;
};

// Beside each case's result: the gallery's name, not the bytes of the record.
void PrintTo(const Gallery& g, std::ostream* os) {
    *os << g.name;
}

const Looks kGizmoBlue = [](Rgb c) { return c.b > 170 && c.r < 80 && c.g < 80; };
const Looks kGizmoGreen = [](Rgb c) { return c.g > 190 && c.r < 90 && c.b < 90; };
const Looks kGizmoYellow = [](Rgb c) { return c.r > 200 && c.g > 190 && c.b < 130; };
const Looks kFaceSkin = [](Rgb c) { return c.r > 230 && c.g > 170 && c.b < 110; };
const Looks kFaceInk = [](Rgb c) { return c.r < 120 && c.g < 90 && c.b < 70; };
const Looks kTrailRed = [](Rgb c) { return c.r > 170 && c.g < 120 && c.b < 130; };
const Looks kWhite = [](Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; };
const Looks kBarGreen = [](Rgb c) { return c.g > 170 && c.r < 110 && c.b < 140; };
const Looks kRingCyan = [](Rgb c) { return c.b > 220 && c.g > 170 && c.r < 110; };
const Looks kOrange = [](Rgb c) { return c.r > 200 && c.g > 90 && c.g < 170 && c.b < 90; };
const Looks kRaceFill = [](Rgb c) { return (c.r > 200 && c.b < 120) || (c.b > 200 && c.r < 120 && c.g < 160); };
const Looks kStickBlue = [](Rgb c) { return c.b > 170 && c.r < 110 && c.g < 140; };

const Gallery kGalleries[] = {
    {"tools",
     {{"the oriented box's gizmo", 40, 150, 245, 365, kGizmoBlue, 150},
      {"the ray against a circle: the circle", 320, 185, 470, 340, kGizmoBlue, 150},
      {"the ray against a circle: the ray and its far meeting point", 280, 220, 480, 300, kGizmoGreen, 40},
      {"the ray's origin", 272, 282, 300, 310, kGizmoYellow, 20},
      {"the boundary drawer's outline", 40, 410, 250, 620, kGizmoYellow, 200},
      {"the emoji tooltip's face", 345, 460, 445, 565, kFaceSkin, 2000},
      {"the face's eyes and mouth", 345, 460, 445, 565, kFaceInk, 150},
      {"the path drawer's trail and pen", 150, 620, 400, 840, kTrailRed, 350},
      {"the status of the marked operation pressed", 60, 855, 480, 890, kWhite, 150},
      {"the profiler readout", 60, 895, 480, 930, kWhite, 150}}},
    {"ui",
     {{"the score HUD's counters", 110, 68, 430, 102, kWhite, 100},
      {"the level progress bar's fill", 112, 137, 300, 153, kBarGreen, 1500},
      {"the radial bar", 130, 205, 200, 295, kRingCyan, 300},
      {"the message tooltip's bubble", 275, 222, 485, 305, kWhite, 8000},
      {"the race's bars", 130, 700, 450, 800, kRaceFill, 600},
      {"the radar's player", 245, 612, 295, 662, kStickBlue, 600},
      {"the radar's arrow, wherever its target is", 0, 0, 540, 960, kOrange, 150}}},
    {"controls",
     {{"the runner", 0, 200, 540, 700, kOrange, 600},
      {"the on-screen joystick's knob", 175, 700, 365, 890, kStickBlue, 2000}}},
};

Rgb At(const SDL_Surface* s, int x, int y) {
    Uint8 r = 0, g = 0, b = 0;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return {r, g, b};
}

int Count(const SDL_Surface* s, const Expect& e) {
    int n = 0;
    for (int y = std::max(e.y0, 0); y < std::min(e.y1, s->h); ++y)
        for (int x = std::max(e.x0, 0); x < std::min(e.x1, s->w); ++x) n += e.looks(At(s, x, y)) ? 1 : 0;
    return n;
}

class KitGallery : public ::testing::TestWithParam<Gallery> {};

TEST_P(KitGallery, ShowsEachComponentWhereTheGalleryPutsIt) {
    const Gallery& gallery = GetParam();
    const fs::path kit = fs::path(JELLY_SOURCE_DIR) / "assets" / "scenes" / "kit";
    const TempDir dir(std::string("gallery-") + gallery.name);
    const char* keep = std::getenv("JELLY_GALLERY_SHOTS");
    const fs::path png = (keep ? fs::path(keep) : dir.path()) / (std::string(gallery.name) + ".png");
    // Headless: a fixed 1/60 s frame, so the script meets the same frames however busy the machine.
    const JellyRun run = RunJelly({"--headless", "--scene", (kit / (std::string(gallery.name) + ".json")).string(), "--input-script",
                                   (kit / (std::string(gallery.name) + ".input")).string(), "--frames", "150",
                                   "--seed", "1", "--data-dir", dir.string(), "--screenshot", png.string(),
                                   "--width", "540", "--height", "960"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err.find("error"), std::string::npos) << run.err;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);
    SDL_LockSurface(shot);
    for (const Expect& e : gallery.expects) {
        const int n = Count(shot, e);
        EXPECT_GE(n, e.atLeast) << gallery.name << ": " << e.what;
    }
    SDL_UnlockSurface(shot);
    SDL_FreeSurface(shot);
}

INSTANTIATE_TEST_SUITE_P(Scenes, KitGallery, ::testing::ValuesIn(kGalleries),
                         [](const ::testing::TestParamInfo<Gallery>& info) { return std::string(info.param.name); });

}  // namespace
