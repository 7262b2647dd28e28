// Generated art: every shape comes out at its size with a solid middle, clear surroundings and
// soft (anti-aliased) edges; the same parameters give the same texture back from the cache.
#include <gtest/gtest.h>

#include <cstdint>

#include <functional>

#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderAssets.h"

namespace engine {
namespace {

struct Coverage {
    int opaque = 0, partial = 0, clear = 0;
};
Coverage Measure(const Texture& t) {
    Coverage c;
    for (const Rgba8& p : t.pixels()) {
        if (p.a >= 250)
            ++c.opaque;
        else if (p.a <= 5)
            ++c.clear;
        else
            ++c.partial;
    }
    return c;
}

TEST(ProceduralArtTest, EveryShapeHasBodyEdgesAndSpace) {
    struct Case {
        const char* what;
        std::function<TexturePtr()> make;
        int width, height;
    };
    const Case cases[] = {
        {"circle", [] { return ProceduralArt::Circle(64); }, 64, 64},
        {"glossy circle", [] { return ProceduralArt::GlossyCircle(128, Color::FromHexRgb(0xFF5A8C)); }, 128,
         128},
        {"ring", [] { return ProceduralArt::Ring(128); }, 128, 128},
        {"rounded rect",
         [] { return ProceduralArt::RoundedRect(120, 60, 20, Color::kWhite, 4, Color::kBlack); }, 120, 60},
        {"star", [] { return ProceduralArt::Star(128, 8, 0.5f, Color::kWhite, 3, Color::kBlack); }, 128, 128},
        {"spikes", [] { return ProceduralArt::Spikes(200, 50, 5); }, 200, 50},
        {"fuse", [] { return ProceduralArt::Fuse(64, 128); }, 64, 128},
        {"arrow", [] { return ProceduralArt::Arrow(96, Color::kWhite, 3, Color::kBlack); }, 96, 96},
        {"hand", [] { return ProceduralArt::Hand(128); }, 128, 128},
        {"vibration on", [] { return ProceduralArt::VibrationIcon(96, true); }, 96, 96},
        {"vibration off", [] { return ProceduralArt::VibrationIcon(96, false); }, 96, 96},
        {"splash", [] { return ProceduralArt::Splash(128, 2); }, 128, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TexturePtr t = c.make();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), c.width);
        EXPECT_EQ(t->height(), c.height);
        const Coverage cov = Measure(*t);
        const int all = c.width * c.height;
        EXPECT_GT(cov.opaque, all / 50);
        EXPECT_GT(cov.clear, all / 20);
        EXPECT_GT(cov.partial, 0);  // anti-aliased edges
    }
}

TEST(ProceduralArtTest, CircleIsSolidInsideClearOutsideAndSmoothOnItsEdge) {
    const TexturePtr t = ProceduralArt::Circle(64);
    EXPECT_EQ(t->At(32, 32).a, 255);
    EXPECT_EQ(t->At(0, 0).a, 0);
    // The edge is a band about one pixel wide all round: roughly one partial pixel per pixel of
    // circumference (2 pi 31, about 195).
    const Coverage cov = Measure(*t);
    EXPECT_GT(cov.partial, 120);
    EXPECT_LT(cov.partial, 330);
    // Clear pixels carry their neighbour's colour, not black, so filtering leaves no dark rim.
    const TexturePtr pink = ProceduralArt::Circle(64, Color::FromHexRgb(0xFF5A8C));
    const Rgba8 outside = pink->At(0, 32);
    EXPECT_EQ(outside.a, 0);
    EXPECT_EQ(outside.r, 0xFF);
    EXPECT_EQ(outside.g, 0x5A);
}

TEST(ProceduralArtTest, GradientsRunBetweenTheirColours) {
    const TexturePtr g =
        ProceduralArt::LinearGradient(4, 100, Color::kBlack, Color::kWhite);  // bottom to top
    EXPECT_LT(g->At(1, 99).r, 10);                                            // bottom row (stored last)
    EXPECT_GT(g->At(1, 0).r, 245);                                            // top row
    EXPECT_NEAR(g->At(1, 50).r, 128, 6);
    const TexturePtr r = ProceduralArt::RadialGradient(64, Color::kWhite, Color(1, 1, 1, 0));
    EXPECT_GT(r->At(32, 32).a, 245);
    EXPECT_LT(r->At(0, 32).a, 10);
}

TEST(ProceduralArtTest, SameParametersShareOneTexture) {
    const TexturePtr a = ProceduralArt::Star(64, 6, 0.5f);
    EXPECT_EQ(a, ProceduralArt::Star(64, 6, 0.5f));
    EXPECT_NE(a, ProceduralArt::Star(64, 7, 0.5f));
    EXPECT_NE(a, ProceduralArt::Star(64, 6, 0.5f, Color::kRed));
    EXPECT_NE(ProceduralArt::Splash(64, 0), ProceduralArt::Splash(64, 1));
    const SpritePtr panel = ProceduralArt::RoundedRectSprite(90, 60, 20, Color::kWhite, 2);
    EXPECT_GE(panel->border().x, 20);  // the corners stay out of the stretched middle
}

TEST(ProceduralArtTest, DefaultsAreRegisteredByName) {
    ProceduralArt::RegisterDefaults();
    for (const char* name :
         {"white", "circle", "glossyCircle", "ring", "roundedRect", "star", "spikes", "spark", "fuse",
          "arrow", "hand", "vibrationOn", "vibrationOff", "splash0", "softCircle"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(RenderAssets::Find<Texture>(name), nullptr);
        const SpritePtr s = RenderAssets::Find<Sprite>(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->texture(), RenderAssets::Find<Texture>(name).get());
    }
    EXPECT_GT(RenderAssets::Find<Sprite>("roundedRect")->border().x, 0);
}

// Fingerprints of the default set's pixels as first painted pixel by pixel: a quicker painter must
// paint exactly the same art.
TEST(ProceduralArtTest, TheDefaultSetLooksExactlyAsItAlwaysHas) {
    RenderAssets::Clear();
    ProceduralArt::RegisterDefaults();
    const std::pair<const char*, std::uint64_t> expected[] = {
        {"white", 12221167653533462083ull},       {"circle", 11764455924235155651ull},
        {"softCircle", 10157568548869268083ull},  {"glossyCircle", 3820992546330096924ull},
        {"ring", 8898538343022081907ull},         {"roundedRect", 17828584917153636419ull},
        {"star", 18107703638296823571ull},        {"spikes", 1985703925051944463ull},
        {"spark", 13093449763751445243ull},       {"fuse", 4768801661153669797ull},
        {"arrow", 2388292610215455298ull},        {"hand", 13736609192583539258ull},
        {"vibrationOn", 12527170264773570907ull}, {"vibrationOff", 7309304935365620427ull},
        {"splash0", 4450090034603790753ull},      {"splash1", 14179229137193976676ull},
        {"splash2", 13466985444993535479ull},     {"radialGradient", 8329032008683645939ull},
    };
    for (const auto& [name, hash] : expected) {
        const TexturePtr t = RenderAssets::Find<Texture>(name);
        ASSERT_NE(t, nullptr) << name;
        std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the bytes
        for (const Rgba8& p : t->pixels())
            for (std::uint8_t byte : {p.r, p.g, p.b, p.a}) h = (h ^ byte) * 1099511628211ull;
        EXPECT_EQ(h, hash) << name;
    }
}

TEST(ProceduralArtTest, DefaultsArePaintedOnTheirFirstLookUpOnly) {
    RenderAssets::Clear();
    const std::size_t before = ProceduralArt::cacheSize();
    ProceduralArt::RegisterDefaults();
    EXPECT_EQ(ProceduralArt::cacheSize(), before);
    // The same painting as asking the generator with the set's parameters, kept for later look-ups.
    const TexturePtr star = RenderAssets::Find<Texture>("star");
    EXPECT_EQ(star, ProceduralArt::Star(256, 10, 0.62f, Color::kWhite, 6, Color::FromHexRgb(0x3B3B4F)));
    EXPECT_EQ(RenderAssets::Find<Texture>("star"), star);
    EXPECT_EQ(RenderAssets::Find<Sprite>("splash2")->texture(), ProceduralArt::Splash(256, 2).get());
    // A game's own art under a default name wins, before or after the first look-up.
    const TexturePtr mine = ProceduralArt::White(8);
    RenderAssets::Register<Texture>("hand", mine);
    EXPECT_EQ(RenderAssets::Find<Texture>("hand"), mine);
    RenderAssets::Register<Texture>("star", mine);
    EXPECT_EQ(RenderAssets::Find<Texture>("star"), mine);
}

}  // namespace
}  // namespace engine
