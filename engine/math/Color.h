#pragma once
// RGBA colour with float channels, nominally 0..1 (values outside are kept until converted to
// bytes, so colours can be scaled and blended freely). No gamma handling: channels are used as
// stored.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

// One colour as 8-bit channels, the form textures and the renderer take.
struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    friend constexpr bool operator==(Rgba8, Rgba8) = default;
};

// Hue, saturation and value, each 0..1 (hue 0 red, 1/3 green, 2/3 blue).
struct Hsv {
    float h = 0, s = 0, v = 0;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(Vec4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    static constexpr Color FromBytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static constexpr Color FromRgba8(Rgba8 c) { return FromBytes(c.r, c.g, c.b, c.a); }
    // 0xRRGGBB, opaque.
    static constexpr Color FromHexRgb(uint32_t rgb) {
        return FromBytes(uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb), 255);
    }
    // 0xRRGGBBAA.
    static constexpr Color FromHexRgba(uint32_t rgba) {
        return FromBytes(uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba));
    }
    // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA", the '#' optional, either letter case.
    // Nothing for any other text, so the caller can name the file and field in its error.
    static std::optional<Color> FromHex(std::string_view text);
    // Hue wraps (1.25 is 0.25); saturation and value are limited to 0..1.
    static Color FromHsv(float h, float s, float v, float alpha = 1.0f);
    static Color FromHsv(Hsv hsv, float alpha = 1.0f) { return FromHsv(hsv.h, hsv.s, hsv.v, alpha); }

    // Each channel limited to 0..1 and rounded to the nearest byte.
    Rgba8 ToRgba8() const;
    // "#RRGGBBAA", upper case; FromHex reads it back to the same bytes.
    std::string ToHex() const;
    // Of the colour limited to 0..1; the hue of a grey is 0.
    Hsv ToHsv() const;
    constexpr Vec4 ToVec4() const { return {r, g, b, a}; }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr bool operator==(Color, Color) = default;
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel by channel, the way a tint multiplies a texture.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float k) { return {x.r * k, x.g * k, x.b * k, x.a * k}; }
    friend constexpr Color operator*(float k, Color x) { return x * k; }
    friend constexpr Color operator/(Color x, float k) { return {x.r / k, x.g / k, x.b / k, x.a / k}; }

    static const Color kWhite, kBlack, kClear, kGray, kRed, kGreen, kBlue, kYellow, kCyan, kMagenta;
};

inline constexpr Color Color::kWhite{1, 1, 1, 1};
inline constexpr Color Color::kBlack{0, 0, 0, 1};
inline constexpr Color Color::kClear{0, 0, 0, 0};
inline constexpr Color Color::kGray{0.5f, 0.5f, 0.5f, 1};
inline constexpr Color Color::kRed{1, 0, 0, 1};
inline constexpr Color Color::kGreen{0, 1, 0, 1};
inline constexpr Color Color::kBlue{0, 0, 1, 1};
// The warm yellow editors use for gizmos, not pure (1, 1, 0).
inline constexpr Color Color::kYellow{1, 0.92156863f, 0.015686275f, 1};
inline constexpr Color Color::kCyan{0, 1, 1, 1};
inline constexpr Color Color::kMagenta{1, 0, 1, 1};

// All four channels, t limited to 0..1.
Color Lerp(Color a, Color b, float t);
Color LerpUnclamped(Color a, Color b, float t);

}  // namespace engine
