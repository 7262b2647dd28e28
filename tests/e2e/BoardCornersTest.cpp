// The box board's corners as SDL's software renderer draws them in the real game: walking from
// each inner corner of the tray out across the walls' joint to the backdrop, there is wall all
// the way (no seam of tray or backdrop colour), and the dark rim only at the joint's two edges
// (no outline or rounded end drawn across it).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/RunJelly.h"

namespace {

struct Rgb {
    int r, g, b;
};

// Level 1's colours (scripts/levels/generate.py, the first theme).
constexpr Rgb kBackdrop{0x7F, 0xD6, 0xF7};
constexpr Rgb kTray{0xFF, 0xF7, 0xFC};
constexpr Rgb kWall{0x7C, 0x5C, 0xFF};
constexpr Rgb kRim{0x51, 0x3C, 0xA6};  // the wall's colour darkened by 0.35

bool Near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

Rgb At(const SDL_Surface* s, int x, int y) {
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, s->format, &r, &g, &b);
    return {r, g, b};
}

TEST(BoardCorners, AreOneJointWithoutSeamsOrPatches) {
    TempDir dir("corners");
    const std::string png = (dir.path() / "start.png").string();
    const JellyRun run = RunJelly({"--frames", "3", "--seed", "1", "--data-dir", dir.path().string(), "--screenshot",
                                   png, "--width", "540", "--height", "960"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    SDL_LockSurface(shot);

    // The tray's visible part, unturned before the first touch: the box inside the walls.
    int x0 = shot->w, y0 = shot->h, x1 = -1, y1 = -1;
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x)
            if (Near(At(shot, x, y), kTray, 2)) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    ASSERT_GT(x1 - x0, 100);
    ASSERT_GT(y1 - y0, 100);

    for (const auto [cx, cy, dx, dy] : {std::array{x0, y0, -1, -1}, std::array{x1, y0, 1, -1},
                                        std::array{x0, y1, -1, 1}, std::array{x1, y1, 1, 1}}) {
        SCOPED_TRACE(std::to_string(cx) + "," + std::to_string(cy));
        std::string walk;  // t tray, w wall, r rim, b backdrop, ? anything else
        for (int k = 0; k < 120; ++k) {
            const int x = cx + dx * k, y = cy + dy * k;
            if (x < 0 || y < 0 || x >= shot->w || y >= shot->h) break;
            const Rgb c = At(shot, x, y);
            walk += Near(c, kTray, 6)       ? 't'
                    : Near(c, kBackdrop, 12) ? 'b'
                    : Near(c, kRim, 24)      ? 'r'
                    : Near(c, kWall, 48)     ? 'w'
                                             : '?';
        }
        const std::size_t in = walk.find_first_not_of('t'), out = walk.find('b', in);
        ASSERT_NE(out, std::string::npos) << walk;
        const std::string joint = walk.substr(in, out - in);
        EXPECT_GE(joint.size(), 20u) << walk;
        EXPECT_EQ(joint.find_first_of("tb?"), std::string::npos) << "a seam: " << walk;
        // The rim shows at the inner edge and at the outer edge, a few pixels each.
        const std::size_t firstWall = joint.find('w'), lastWall = joint.rfind('w');
        ASSERT_NE(firstWall, std::string::npos) << walk;
        EXPECT_LE(firstWall, 4u) << walk;
        EXPECT_GE(lastWall + 6, joint.size()) << walk;
        EXPECT_EQ(joint.substr(firstWall, lastWall - firstWall).find('r'), std::string::npos)
            << "a dark patch: " << walk;
    }
    SDL_UnlockSurface(shot);
    SDL_FreeSurface(shot);
}

}  // namespace
