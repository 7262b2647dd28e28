/*
 * Paints a set of round faces from signed-distance shapes and offers them as textures and sprites
 * by name. RegisterDefaults only stores factories; when one runs it calls Face, which paints a
 * canvas, turns it into a texture and keeps the one cached size in a static slot per face. The
 * enum value is the index into both the name table and that cache, so the order of the names must
 * follow the enum.
 */
#include "engine/render/EmojiArt.h"

#include <array>
#include <string>

#include "engine/render/ArtCanvas.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sdf.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

constexpr int kFaces = static_cast<int>(EmojiFace::Count);
constexpr std::array<std::string_view, kFaces> kNames = {"emojiHappy",    "emojiSad",      "emojiAngry",
                                                         "emojiThinking", "emojiLaughing", "emojiCrying",
                                                         "emojiBored",    "emojiSurprised"};

const Color kInk = Color::FromHexRgb(0x4A2C17);
const Color kSkin = Color::FromHexRgb(0xFFD23F);
const Color kAngrySkin = Color::FromHexRgb(0xFF8A4C);
const Color kRim = Color::FromHexRgb(0xE59A12);
// The alpha of 0.45 lets the skin show through the blush.
const Color kCheek = Color(1.0f, 0.45f, 0.5f, 0.45f);
const Color kTear = Color::FromHexRgb(0x4FB8FF);
const Color kTongue = Color::FromHexRgb(0xFF5C7A);

// Paints one face; c is the centre and r the radius in pixels, features placed in units of r.
void Paint(ArtCanvas& canvas, EmojiFace face) {
    const Vec2 c = canvas.center();
    // The margin of 2 pixels leaves room for the rim's anti-aliased edge; a 256 pixel canvas gives
    // r = 126. Only the width is used, so the canvas must be square, as Face makes it.
    const float r = canvas.width() * 0.5f - 2.0f;
    const auto at = [&](float x, float y) { return c + Vec2{x, y} * r; };
    // These helpers take positions in pixels, already passed through at, but radii and widths in
    // units of r. Mixing the two would break the scaling with size.
    const auto disc = [&](Vec2 p0, float radius, Color color) {
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, p0, radius * r); }, color);
    };
    const auto line = [&](Vec2 a, Vec2 b, float width, Color color) {
        canvas.Fill([&](Vec2 p) { return sdf::Segment(p, a, b, width * r * 0.5f); }, color);
    };
    const auto arc = [&](Vec2 p0, float radius, float width, float from, float to, Color color) {
        canvas.Fill([&](Vec2 p) { return sdf::Arc(p, p0, radius * r, width * r, from, to); }, color);
    };

    // The head: a rim, the face, a soft light from the upper left.
    disc(c, 1.0f, kRim);
    // Later fills cover earlier ones, so this smaller disc leaves a rim of 0.08 r, about 10 pixels
    // at r = 126. The features must come after it.
    disc(c, 0.92f, face == EmojiFace::Angry ? kAngrySkin : kSkin);
    // The wide softness turns the disc into a glow: coverage is full up to 0.3 r from its centre,
    // half at 0.45 r and gone at 0.6 r.
    canvas.Fill([&](Vec2 p) { return sdf::Circle(p, at(-0.3f, 0.35f), 0.45f * r); }, Color(1, 1, 1, 0.22f),
                0.3f * r);

    const Vec2 left = at(-0.33f, 0.18f), right = at(0.33f, 0.18f);
    switch (face) {
        case EmojiFace::Happy:
            disc(left, 0.11f, kInk);
            disc(right, 0.11f, kInk);
            disc(at(-0.55f, -0.15f), 0.13f, kCheek);
            disc(at(0.55f, -0.15f), 0.13f, kCheek);
            // The sweep is centred on 270 degrees, the bottom of the circle, which makes a smile
            // with its lowest point at y = -0.52.
            arc(at(0, -0.02f), 0.5f, 0.1f, 205, 335, kInk);
            break;
        case EmojiFace::Sad:
            disc(left, 0.1f, kInk);
            disc(right, 0.1f, kInk);
            line(at(-0.48f, 0.42f), at(-0.2f, 0.5f), 0.07f, kInk);
            line(at(0.48f, 0.42f), at(0.2f, 0.5f), 0.07f, kInk);
            // The circle's centre sits low and only its top is drawn: the middle of the mouth is
            // at y = -0.3 and the corners near -0.42, a frown.
            arc(at(0, -0.72f), 0.42f, 0.1f, 45, 135, kInk);
            break;
        case EmojiFace::Angry:
            disc(left, 0.1f, kInk);
            disc(right, 0.1f, kInk);
            // The inner ends are lower than the outer ones (0.3 against 0.48), the reverse of the
            // sad brows.
            line(at(-0.55f, 0.48f), at(-0.14f, 0.3f), 0.1f, kInk);
            line(at(0.55f, 0.48f), at(0.14f, 0.3f), 0.1f, kInk);
            arc(at(0, -0.78f), 0.45f, 0.1f, 55, 125, kInk);
            break;
        case EmojiFace::Thinking:
            disc(left, 0.1f, kInk);
            disc(right, 0.1f, kInk);
            // Both glints are shifted by the same (0.03, 0.04) from their eye instead of being
            // mirrored, so the eyes look the same way. At radius 0.04 they stay inside the 0.1
            // pupils.
            disc(at(-0.3f, 0.22f), 0.04f, Color::kWhite);
            disc(at(0.36f, 0.22f), 0.04f, Color::kWhite);
            line(at(0.18f, 0.46f), at(0.5f, 0.54f), 0.07f, kInk);  // one brow raised
            line(at(-0.25f, -0.42f), at(0.25f, -0.34f), 0.09f, kInk);
            disc(at(0.45f, -0.62f), 0.14f, kRim);  // a thumb at the chin
            break;
        case EmojiFace::Laughing:
            arc(left, 0.13f, 0.08f, 20, 160, kInk);
            arc(right, 0.13f, 0.08f, 20, 160, kInk);
            {
                // An open mouth, its top edge straight, the tongue inside it.
                const Vec2 m = at(0, -0.12f);
                // p.y - m.y is negative below m, so the intersection keeps the lower half of the
                // disc.
                const auto mouth = [&](Vec2 p) { return sdf::Intersect(sdf::Circle(p, m, 0.5f * r), p.y - m.y); };
                canvas.Fill(mouth, kInk);
                canvas.Fill(
                    [&](Vec2 p) {
                        // Adding 0.05 r to the mouth's distance shrinks it by that much, leaving
                        // an ink border round the tongue. Without the intersection the tongue's
                        // circle would reach y = -0.82, past the mouth's bottom at -0.62.
                        return sdf::Intersect(sdf::Circle(p, at(0, -0.58f), 0.24f * r), mouth(p) + 0.05f * r);
                    },
                    kTongue);
            }
            break;
        case EmojiFace::Crying:
            disc(left, 0.1f, kInk);
            disc(right, 0.1f, kInk);
            arc(at(0, -0.72f), 0.42f, 0.1f, 45, 135, kInk);
            canvas.Fill(
                [&](Vec2 p) {
                    return sdf::SmoothUnion(sdf::Circle(p, at(-0.36f, -0.2f), 0.11f * r),
                                            sdf::Circle(p, at(-0.34f, 0.02f), 0.03f * r), 0.12f * r);
                },
                kTear);
            // This tear hangs 0.08 r lower than the left one, so the pair is not a mirror image.
            canvas.Fill(
                [&](Vec2 p) {
                    return sdf::SmoothUnion(sdf::Circle(p, at(0.36f, -0.28f), 0.11f * r),
                                            sdf::Circle(p, at(0.34f, -0.06f), 0.03f * r), 0.12f * r);
                },
                kTear);
            break;
        case EmojiFace::Bored:
            line(at(-0.48f, 0.16f), at(-0.18f, 0.16f), 0.09f, kInk);
            line(at(0.18f, 0.16f), at(0.48f, 0.16f), 0.09f, kInk);
            line(at(-0.28f, -0.4f), at(0.28f, -0.4f), 0.09f, kInk);
            break;
        case EmojiFace::Surprised:
            disc(left, 0.14f, kInk);
            disc(right, 0.14f, kInk);
            arc(at(-0.33f, 0.35f), 0.2f, 0.07f, 50, 130, kInk);
            arc(at(0.33f, 0.35f), 0.2f, 0.07f, 50, 130, kInk);
            canvas.Fill([&](Vec2 p) { return sdf::Ring(p, at(0, -0.42f), 0.17f * r, 0.1f * r); }, kInk);
            break;
        case EmojiFace::Count:
            break;
    }
}

// Returns a reference so that Face can both test and fill the slot. The index is not checked here:
// the face must be below Count.
TexturePtr& Slot(EmojiFace face) {
    static std::array<TexturePtr, kFaces> cache;
    return cache[static_cast<int>(face)];
}

}  // namespace

std::string_view EmojiArt::Name(EmojiFace face) {
    const int i = static_cast<int>(face);
    // Count and values outside the enum give an empty name instead of a read past the table.
    return i >= 0 && i < kFaces ? kNames[i] : std::string_view{};
}

TexturePtr EmojiArt::Face(EmojiFace face, int size) {
    // The registered size is kept; other sizes are painted afresh.
    constexpr int kCachedSize = 256;
    // Any other size is painted on every call, so a caller that needs one repeatedly should hold
    // on to the result.
    if (size == kCachedSize && Slot(face)) return Slot(face);
    ArtCanvas canvas(size, size);
    Paint(canvas, face);
    TexturePtr texture = canvas.ToTexture(std::string(Name(face)));
    if (size == kCachedSize) Slot(face) = texture;
    return texture;
}

void EmojiArt::RegisterDefaults() {
    for (int i = 0; i < kFaces; ++i) {
        const auto face = static_cast<EmojiFace>(i);
        const std::string name(Name(face));
        RenderAssets::RegisterLazy<Texture>(name, [face] { return Face(face); });
        // The captures are copies because the factory can run after the loop's variables are gone.
        // It takes its texture from Face, as the texture entry does, so at the cached size both
        // share one image.
        RenderAssets::RegisterLazy<Sprite>(name, [face, name]() -> SpritePtr {
            const TexturePtr t = Face(face);
            return Sprite::Create(t, Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())},
                                  {0.5f, 0.5f}, 100, {0, 0, 0, 0}, name);
        });
    }
}

}  // namespace engine
