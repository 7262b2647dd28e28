// Colours: float channels for blending, bytes and hex at the edges.
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

TEST(Color, HexTextReadsTheUsualForms) {
    struct Case {
        const char* text;
        std::optional<Rgba8> want;
    };
    // Three and four digit forms double each digit, so F80 reads as FF8800 and 8 becomes 0x88 =
    // 136. The # is optional, case does not matter and alpha defaults to 255. Wrong lengths, bad
    // digits and spaces give no colour.
    const std::vector<Case> cases = {
        {"#FF8000", Rgba8{255, 128, 0, 255}},
        {"ff800080", Rgba8{255, 128, 0, 128}},
        {"#F80", Rgba8{255, 136, 0, 255}},
        {"#f808", Rgba8{255, 136, 0, 136}},
        {"#12345", std::nullopt},
        {"GG0000", std::nullopt},
        {"", std::nullopt},
        {"#", std::nullopt},
        {"FF 000", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> got = Color::FromHex(c.text);
        // Stops the test on a mismatch, so that c.want is never dereferenced while empty.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->ToRgba8(), *c.want) << c.text;
        }
    }
    EXPECT_EQ(Color::FromBytes(18, 52, 86, 120).ToHex(), "#12345678");
    EXPECT_EQ(Color::FromHex("#12345678")->ToRgba8(), (Rgba8{18, 52, 86, 120}));
    EXPECT_EQ(Color::FromHexRgb(0xFF8000), Color::FromBytes(255, 128, 0));
    // Alpha is the lowest byte here: 0x80 = 128.
    EXPECT_EQ(Color::FromHexRgba(0xFF800080), Color::FromBytes(255, 128, 0, 128));
}

TEST(Color, BytesRoundAndClamp) {
    // 0.5 * 255 = 127.5 rounds up to 128; values outside 0 to 1 clamp to 255 and 0.
    EXPECT_EQ((Color{0.5f, 1.5f, -1.0f, 1.0f}.ToRgba8()), (Rgba8{128, 255, 0, 255}));
    // Each byte must survive the trip through float and back, or saved colours would drift.
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<uint8_t>(i);
        EXPECT_EQ(Color::FromBytes(byte, byte, byte, byte).ToRgba8(), (Rgba8{byte, byte, byte, byte}));
    }
}

TEST(Color, HsvConvertsBothWays) {
    EXPECT_EQ(Color::FromHsv(0, 1, 1), Color::kRed);
    // A third is not exact in float, so green and blue are compared as bytes.
    EXPECT_EQ(Color::FromHsv(1.0f / 3, 1, 1).ToRgba8(), Color::kGreen.ToRgba8());
    EXPECT_EQ(Color::FromHsv(2.0f / 3, 1, 1).ToRgba8(), Color::kBlue.ToRgba8());
    EXPECT_EQ(Color::FromHsv(1.0f, 1, 1), Color::kRed) << "hue wraps";
    // With zero saturation the hue has no effect and the value alone gives the grey.
    EXPECT_EQ(Color::FromHsv(0.5f, 0, 0.25f), (Color{0.25f, 0.25f, 0.25f}));

    const Hsv yellow = Color{1, 1, 0}.ToHsv();
    // Hue runs from 0 to 1 for a full circle, so yellow at 60 degrees is 60 / 360.
    EXPECT_NEAR(yellow.h, 1.0f / 6, 1e-6f);
    EXPECT_FLOAT_EQ(yellow.s, 1);
    EXPECT_FLOAT_EQ(yellow.v, 1);
    // Grey has no hue of its own; 0 is the agreed answer.
    EXPECT_FLOAT_EQ(Color::kGray.ToHsv().h, 0);

    for (Color c :
         {Color{0.2f, 0.4f, 0.6f}, Color{0.9f, 0.1f, 0.3f}, Color{0.5f, 0.5f, 0.1f}, Color::kMagenta}) {
        const Color back = Color::FromHsv(c.ToHsv());
        EXPECT_NEAR(back.r, c.r, 1e-5f);
        EXPECT_NEAR(back.g, c.g, 1e-5f);
        EXPECT_NEAR(back.b, c.b, 1e-5f);
    }
}

TEST(Color, BlendsAndAlpha) {
    EXPECT_EQ(Lerp(Color::kBlack, Color::kWhite, 0.5f), Color::kGray);
    // The blend factor is clamped, so 2 gives the end colour instead of overshooting.
    EXPECT_EQ(Lerp(Color::kBlack, Color::kWhite, 2.0f), Color::kWhite);
    // Alpha blends like the other channels and the colours are not weighted by it, so red halves
    // as well.
    EXPECT_EQ(Lerp(Color::kClear, Color::kRed, 0.5f), (Color{0.5f, 0, 0, 0.5f}));
    EXPECT_EQ(Color::kRed.WithAlpha(0.25f), (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ((Color::kWhite * Color{0.5f, 0.25f, 1, 0.5f}), (Color{0.5f, 0.25f, 1, 0.5f}));
}

}  // namespace
}  // namespace engine
