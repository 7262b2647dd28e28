#pragma once
// Generated art, so that the game needs no image files: gradients, discs with a glossy highlight,
// rings, rounded panels, spiky stars and strips, a spark, a fuse, an arrow, a pointing hand and
// the vibration icons. Shapes are drawn in white and light greys unless a colour is given, so a
// renderer's colour or material tints them. Each texture is made once per set of parameters and
// cached for the rest of the run (main thread only). Sizes are in pixels.
#include <cstddef>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

class ProceduralArt {
public:
    // A flat white square (sprites that are only a colour).
    static TexturePtr White(int size = 4);
    // `from` to `to` along the direction `angleDeg` (90: bottom to top).
    static TexturePtr LinearGradient(int width, int height, Color from, Color to, float angleDeg = 90);
    static TexturePtr RadialGradient(int size, Color inner, Color outer);

    // A disc filling the square with crisp, anti-aliased edges.
    static TexturePtr Circle(int size, Color fill = Color::kWhite);
    // A disc fading from `fill` at the centre to transparent at the edge (particles, glows).
    static TexturePtr SoftCircle(int size, Color fill = Color::kWhite);
    // A shaded ball: lit from the upper left, darker toward the rim, with a glossy highlight.
    static TexturePtr GlossyCircle(int size, Color fill = Color::kWhite, bool highlight = true);
    // A circle outline; `thickness` as a fraction of the radius.
    static TexturePtr Ring(int size, float thickness = 0.24f, Color color = Color::kWhite);

    // A panel with rounded corners and an optional border; `shade` lightens the top and darkens
    // the bottom a little.
    static TexturePtr RoundedRect(int width, int height, float radius, Color fill = Color::kWhite,
                                  float border = 0, Color borderColor = Color::kBlack, bool shade = false);
    // The same as a sliced sprite: the corners stay round at any size.
    static SpritePtr RoundedRectSprite(int width, int height, float radius, Color fill = Color::kWhite,
                                       float border = 0, Color borderColor = Color::kBlack,
                                       bool shade = false, float pixelsPerUnit = 100);

    // A star of `points` spikes; innerRatio is the inner radius over the outer one.
    static TexturePtr Star(int size, int points = 8, float innerRatio = 0.55f, Color fill = Color::kWhite,
                           float outline = 0, Color outlineColor = Color::kBlack);
    // A strip of `count` spikes standing on a base along the bottom edge (thorns).
    static TexturePtr Spikes(int width, int height, int count, Color fill = Color::kWhite, float outline = 0,
                             Color outlineColor = Color::kBlack);

    // A four-pointed flare in a soft glow (draw additively).
    static TexturePtr Spark(int size, Color core = Color::kWhite, Color glow = Color(1.0f, 0.8f, 0.3f, 1));
    // A bomb's fuse: a wavy cord rising from the bottom centre, a spark at its tip.
    static TexturePtr Fuse(int width, int height);
    // An arrow pointing along +x (the radar turns it to its angle).
    static TexturePtr Arrow(int size, Color fill = Color::kWhite, float outline = 0,
                            Color outlineColor = Color::kBlack);
    // A hand pointing up with its index finger (the tutorial's drag hint).
    static TexturePtr Hand(int size);
    // A phone with vibration waves, or crossed out.
    static TexturePtr VibrationIcon(int size, bool on, Color color = Color::kWhite);
    // A splash decal: a blob with droplets around it; each seed gives a different one.
    static TexturePtr Splash(int size, int seed = 0, Color fill = Color::kWhite);

    // Registers a default set in RenderAssets under these names, as textures and as sprites
    // (100 pixels per unit): "white", "hexagon", "circle", "softCircle", "glossyCircle", "ring",
    // "ringEdge" (the ring's outer part), "roundedRect" (sliced), "star", "spikes", "spark",
    // "fuse", "arrow", "hand", "vibrationOn", "vibrationOff", "splash0", "splash1", "splash2",
    // "radialGradient", "halo" (the gradient outside 0.75 of its radius), and EmojiArt's faces.
    // Round ones carry their footprint (Sprite::SetFootprint). Nothing is painted here: each is
    // painted on its first look-up by name (RenderAssets::RegisterLazy), the sprite sharing the
    // texture.
    static void RegisterDefaults();

    static std::size_t cacheSize();
};

}  // namespace engine
