/*
 * Converts float colours to and from hex text and HSV, rounds them to bytes, and blends them.
 * FromHex decodes text to bytes and then to floats; ToHex goes the other way through ToRgba8, so
 * its text carries the same rounding. Hsv has no alpha, so a trip through ToHsv and FromHsv must
 * pass alpha along separately.
 */
#include "engine/math/Color.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Scalar.h"

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

uint8_t ToByte(float channel) {
    // Clamping comes first because the cast to uint8_t would wrap an out-of-range value; 0.5 gives
    // 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(Clamp01(channel) * 255.0f));
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    const size_t n = text.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;

    // Alpha starts at 255, so the forms without an alpha part come out opaque.
    uint8_t bytes[4] = {0, 0, 0, 255};
    const bool shortForm = n <= 4;
    const size_t channels = shortForm ? n : n / 2;
    for (size_t i = 0; i < channels; ++i) {
        if (shortForm) {
            const int d = HexDigit(text[i]);
            if (d < 0) return std::nullopt;
            bytes[i] = static_cast<uint8_t>(d * 17);  // "F" means "FF"
        } else {
            const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
        }
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

Color Color::FromHsv(float h, float s, float v, float alpha) {
    h = h - std::floor(h);
    s = Clamp01(s);
    v = Clamp01(v);
    if (s == 0.0f) return {v, v, v, alpha};

    // Six sectors of the hue circle, each blending two primaries.
    const float scaled = h * 6.0f;
    // A tiny negative hue can round to exactly 1 after wrapping, making scaled 6; the modulo
    // brings that back to sector 0, red.
    const int sector = static_cast<int>(scaled) % 6;
    const float f = scaled - std::floor(scaled);
    const float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector) {
        case 0:
            return {v, t, p, alpha};
        case 1:
            return {q, v, p, alpha};
        case 2:
            return {p, v, t, alpha};
        case 3:
            return {p, q, v, alpha};
        case 4:
            return {t, p, v, alpha};
        default:
            return {v, p, q, alpha};
    }
}

Rgba8 Color::ToRgba8() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::string Color::ToHex() const {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Rgba8 c = ToRgba8();
    std::string out = "#";
    for (uint8_t byte : {c.r, c.g, c.b, c.a}) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

Hsv Color::ToHsv() const {
    const float cr = Clamp01(r), cg = Clamp01(g), cb = Clamp01(b);
    const float max = std::max({cr, cg, cb}), min = std::min({cr, cg, cb});
    const float range = max - min;
    // Black has max 0, so its saturation is set to 0 rather than dividing by zero.
    Hsv out{0.0f, max > 0.0f ? range / max : 0.0f, max};
    if (range <= 0.0f) return out;

    float h;
    // Exact comparison works because max is a copy of one channel. On a tie the earlier branch
    // wins: yellow (1, 1, 0) gives 1, then 1/6.
    if (max == cr)
        h = (cg - cb) / range;
    else if (max == cg)
        h = 2.0f + (cb - cr) / range;
    else
        h = 4.0f + (cr - cg) / range;
    h /= 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 1) gives -1/6, which becomes 5/6.
    if (h < 0.0f) h += 1.0f;
    out.h = h >= 1.0f ? 0.0f : h;
    return out;
}

Color LerpUnclamped(Color a, Color b, float t) {
    return a + (b - a) * t;
}

Color Lerp(Color a, Color b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

}  // namespace engine
