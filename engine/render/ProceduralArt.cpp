/*
 * Paints small textures in code: each painter describes its shapes as signed distances (negative
 * inside), fills them layer by layer on an ArtCanvas and turns the canvas into a texture. Painters
 * go through one process-wide map, keyed by a string of the shape's name and its parameters, so a
 * repeated request returns the stored texture without painting. Within a painter the order of the
 * fills matters, because outlines and glows go down first and the bodies and highlights over them.
 * RegisterDefaults paints nothing itself: it hands RenderAssets closures that call the painters on
 * the first look-up, so a texture and its sprite of the same name meet in the same cache entry.
 * The map has no lock, and entries are not removed from it.
 */
#include "engine/render/ProceduralArt.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Random.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/EmojiArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sdf.h"

namespace engine {

namespace {

// The map is allocated once and not deleted, so the textures it holds are not released by static
// destruction at exit, when whatever they depend on may already be gone.
std::unordered_map<std::string, TexturePtr>& Cache() {
    static auto* cache = new std::unordered_map<std::string, TexturePtr>();
    return *cache;
}

// The colour's part of a cache key. Two colours with the same hex string share one texture, so
// differences that ToHex does not show do not lead to a second painting.
std::string Key(Color c) {
    return c.ToHex();
}

// Looks `key` up, painting it with `make` the first time.
TexturePtr Cached(const std::string& key, const std::function<TexturePtr()>& make) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // The entry is stored only after `make` returns: if it throws, nothing is cached and the next
    // call tries again. The iterator from the look-up is not used past this point, so `make` may
    // itself call Cached and grow the map.
    TexturePtr t = make();
    cache.emplace(key, t);
    return t;
}

// Smoothstep: flat at both ends, with 0.25 giving 0.156 and 0.5 giving 0.5. The clamp lets callers
// pass a distance over a radius without checking it, since anything beyond the radius reads as 1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Approximate distance to an ellipse (good enough for soft highlights).
float Ellipse(Vec2 p, Vec2 center, Vec2 radii) {
    // Scales space so that the ellipse becomes a unit circle, then scales the result back by the
    // smaller radius. Both radii must be non-zero. The zero line is exact, but distances along the
    // longer axis come out short: with radii 4 and 2, a point 8 along x gives (2 - 1) * 2 = 2,
    // where the true distance is 4.
    const Vec2 q = (p - center) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// Returns 2 * points vertices in angular order, alternating outer and inner radius and starting
// with a tip at startDeg. With 4 points and 90 degrees the tips lie at 90, 180, 270 and 360, the
// notches at 135, 225 and so on. The order matters, as the callers pass the list to sdf::Polygon
// as an outline.
std::vector<Vec2> StarPoints(Vec2 c, int points, float outer, float inner, float startDeg) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float a = (startDeg + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
        v.push_back(c + Vec2{std::cos(a), std::sin(a)} * (i % 2 == 0 ? outer : inner));
    }
    return v;
}

// A vertical light-to-dark wash of `base` across the shape's height.
auto Wash(Color base, float height, float light = 0.18f, float dark = 0.12f) {
    // Captures by value, because the returned function outlives this call's parameters. y grows
    // upward, so p.y = 0 takes the darkened colour and p.y = height the lightened one. The height
    // must not be zero.
    return [=](Vec2 p) {
        const float t = std::clamp(p.y / height, 0.0f, 1.0f);
        return Mix(Darken(base, dark), Lighten(base, light), t);
    };
}

}  // namespace

std::size_t ProceduralArt::cacheSize() {
    return Cache().size();
}

TexturePtr ProceduralArt::White(int size) {
    return Cached(fmt::format("white/{}", size), [&] {
        // The cast comes before the multiplication, so the pixel count is computed in size_t and
        // not in int.
        return Texture::Create(
            size, size, std::vector<Rgba8>(static_cast<std::size_t>(size) * size, Rgba8{255, 255, 255, 255}),
            "white");
    });
}

TexturePtr ProceduralArt::LinearGradient(int w, int h, Color from, Color to, float angleDeg) {
    // Capturing by reference is fine here and in the other painters, because Cached runs the
    // function before it returns. The angle goes into the key as given, so 90 and 450 degrees
    // paint the same picture under two keys.
    return Cached(fmt::format("linear/{}x{}/{}/{}/{}", w, h, Key(from), Key(to), angleDeg), [&] {
        ArtCanvas canvas(w, h);
        const Vec2 dir{std::cos(angleDeg * kDeg2Rad), std::sin(angleDeg * kDeg2Rad)};
        // Projected extent of the rectangle on the direction, so both ends reach the corners.
        const float extent = std::fabs(dir.x) * w + std::fabs(dir.y) * h;
        const Vec2 c = canvas.center();
        // A hugely negative distance puts every pixel deep inside the shape, so the colour
        // function covers the whole canvas with no edge.
        canvas.Fill([](Vec2) { return -1e9f; },
                    [&](Vec2 p) {
                        // Maps the projection from -extent/2..extent/2 to 0..1. For a 100x50
                        // canvas at 90 degrees the extent is 50: the bottom edge gives -25 / 50 +
                        // 0.5 = 0 and the top edge 1.
                        return Mix(from, to, std::clamp(glm::dot(p - c, dir) / extent + 0.5f, 0.0f, 1.0f));
                    });
        return canvas.ToTexture("linearGradient");
    });
}

TexturePtr ProceduralArt::RadialGradient(int size, Color inner, Color outer) {
    return Cached(fmt::format("radial/{}/{}/{}", size, Key(inner), Key(outer)), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        const float r = size * 0.5f;
        // The fill reaches into the corners, which lie beyond r. Smooth clamps there, so they take
        // the plain `outer` colour.
        canvas.Fill([](Vec2) { return -1e9f; },
                    [&](Vec2 p) { return Mix(inner, outer, Smooth(glm::length(p - c) / r)); });
        return canvas.ToTexture("radialGradient");
    });
}

TexturePtr ProceduralArt::Circle(int size, Color fill) {
    return Cached(fmt::format("circle/{}/{}", size, Key(fill)), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        // The radius stops one pixel short of the canvas edge, leaving room for the anti-aliased
        // rim. RegisterDefaults relies on this for the circle's footprint, so the two must change
        // together.
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, size * 0.5f - 1.0f); }, fill);
        return canvas.ToTexture("circle");
    });
}

TexturePtr ProceduralArt::SoftCircle(int size, Color fill) {
    return Cached(fmt::format("soft/{}/{}", size, Key(fill)), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        const float r = size * 0.5f;
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, r); },
                    [&](Vec2 p) {
                        const float t = 1.0f - Smooth(glm::length(p - c) / r);
                        // Alpha falls as t to the power 1.5, from full at the centre to zero at
                        // the rim. Halfway out t is 0.5 and the alpha is about 0.35 of the fill's.
                        return fill.WithAlpha(fill.a * t * std::sqrt(t));
                    });
        return canvas.ToTexture("softCircle");
    });
}

TexturePtr ProceduralArt::GlossyCircle(int size, Color fill, bool highlight) {
    return Cached(fmt::format("glossy/{}/{}/{}", size, Key(fill), highlight), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        const float r = size * 0.5f - 1.5f;
        const Vec2 light = c + Vec2{-0.3f, 0.35f} * r;
        // Body: lit from the upper left, deepening toward the lower-right rim.
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, r); },
                    [&](Vec2 p) {
                        // The light sits about 0.46 r from the centre, so the farthest rim point
                        // is about 1.46 r away and t peaks near 0.91. Squaring it keeps the lit
                        // side broad and moves most of the darkening to the far rim.
                        const float t = std::clamp(glm::length(p - light) / (1.6f * r), 0.0f, 1.0f);
                        return Mix(Lighten(fill, 0.22f), Darken(fill, 0.28f), t * t);
                    });
        // A thin darker rim gives the edge some weight on light backgrounds.
        canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, r - size * 0.02f, size * 0.04f); },
                    Darken(fill, 0.3f).WithAlpha(0.35f * fill.a), size * 0.02f + 1.0f);
        // The highlights come after the body and rim so that they lie on top. They are white with
        // fixed alphas, independent of the fill's colour and alpha.
        if (highlight) {
            canvas.Fill(
                [&](Vec2 p) {
                    return Ellipse(p, c + Vec2{-0.32f, 0.42f} * r, Vec2{0.36f, 0.22f} * r);
                },
                Color(1, 1, 1, 0.55f), r * 0.18f);
            canvas.Fill(
                [&](Vec2 p) {
                    return sdf::Circle(p, c + Vec2{-0.45f, 0.5f} * r, 0.08f * r);
                },
                Color(1, 1, 1, 0.85f), r * 0.04f + 1.0f);
            // Light bouncing back at the lower right.
            canvas.Fill([&](Vec2 p) { return sdf::Arc(p, c, r * 0.8f, r * 0.08f, -70, -10); },
                        Color(1, 1, 1, 0.22f), r * 0.06f + 1.0f);
        }
        return canvas.ToTexture("glossyCircle");
    });
}

TexturePtr ProceduralArt::Ring(int size, float thickness, Color color) {
    return Cached(fmt::format("ring/{}/{}/{}", size, thickness, Key(color)), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        const float r = size * 0.5f - 1.0f;
        // The thickness is held between 1% and 100% of the radius, so the band never vanishes or
        // passes the centre. Centring it on r - w / 2 puts its outer edge exactly on r. Ring(256)
        // with the default 0.24 has r = 127 and w = 30.5, so the band runs from 96.5 to 127, the
        // numbers behind the ring's footprint in RegisterDefaults.
        const float w = std::clamp(thickness, 0.01f, 1.0f) * r;
        canvas.Fill([&](Vec2 p) { return sdf::Ring(p, c, r - w * 0.5f, w); }, color);
        return canvas.ToTexture("ring");
    });
}

TexturePtr ProceduralArt::RoundedRect(int w, int h, float radius, Color fill, float border, Color borderColor,
                                      bool shade) {
    return Cached(
        fmt::format("rrect/{}x{}/{}/{}/{}/{}/{}", w, h, radius, Key(fill), border, Key(borderColor), shade),
        [&] {
            ArtCanvas canvas(w, h);
            const Vec2 c = canvas.center();
            const Vec2 half{w * 0.5f - 1.0f, h * 0.5f - 1.0f};
            // A radius larger than half the shorter side would turn the box inside out, so it
            // stops where the ends become semicircles.
            const float rad = std::clamp(radius, 0.0f, std::min(half.x, half.y));
            // The border is a full-size box painted first; the smaller inner box then covers all
            // but a band of it.
            if (border > 0)
                canvas.Fill([&](Vec2 p) { return sdf::RoundedBox(p, c, half, rad); }, borderColor);
            const Vec2 inner = half - Vec2{border, border};
            // Shrinking the radius by the border keeps both corner arcs on the same centre, so the
            // band has the same width around the bend: radius 28 with border 4 gives 24 inside. A
            // border wider than the radius leaves square inner corners.
            const float innerRad = std::max(0.0f, rad - border);
            if (shade)
                canvas.Fill([&](Vec2 p) { return sdf::RoundedBox(p, c, inner, innerRad); },
                            Wash(fill, static_cast<float>(h), 0.14f, 0.08f));
            else
                canvas.Fill([&](Vec2 p) { return sdf::RoundedBox(p, c, inner, innerRad); }, fill);
            return canvas.ToTexture("roundedRect");
        });
}

SpritePtr ProceduralArt::RoundedRectSprite(int w, int h, float radius, Color fill, float border,
                                           Color borderColor, bool shade, float pixelsPerUnit) {
    // The texture is shared through the cache, but each call creates a new Sprite around it.
    TexturePtr t = RoundedRect(w, h, radius, fill, border, borderColor, shade);
    // The slice border takes in the whole corner plus two pixels, but stays a pixel short of half
    // the size, so that opposite borders do not meet. A 40x40 panel with radius 28 gets min(30,
    // 19, 19) = 19, leaving a 2-pixel middle to stretch.
    const float b = std::min({radius + border + 2.0f, w * 0.5f - 1.0f, h * 0.5f - 1.0f});
    return Sprite::Create(t, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f},
                          pixelsPerUnit, Vec4{b, b, b, b}, "roundedRect");
}

TexturePtr ProceduralArt::Star(int size, int points, float innerRatio, Color fill, float outline,
                               Color outlineColor) {
    return Cached(fmt::format("star/{}/{}/{}/{}/{}/{}", size, points, innerRatio, Key(fill), outline,
                              Key(outlineColor)),
                  [&] {
                      ArtCanvas canvas(size, size);
                      const Vec2 c = canvas.center();
                      const float corner =
                          size * 0.03f;  // tips are slightly rounded: friendlier, and they filter well
                      // Leaves room for what is added around the polygon later. At size 256 with
                      // outline 6, corner is 7.68 and outer 113.32; growing by corner and outline
                      // brings the tips to 127, one pixel inside the edge.
                      const float outer = size * 0.5f - outline - corner - 1.0f;
                      const std::vector<Vec2> star = StarPoints(
                          c, std::max(points, 2), outer, outer * std::clamp(innerRatio, 0.05f, 1.0f), 90);
                      // Subtracting a constant from a distance grows the shape by that much and
                      // rounds its convex corners. The outline below uses the same step once more.
                      const auto shape = [&](Vec2 p) { return sdf::Polygon(p, star) - corner; };
                      if (outline > 0) canvas.Fill([&](Vec2 p) { return shape(p) - outline; }, outlineColor);
                      canvas.Fill(shape, Wash(fill, static_cast<float>(size)));
                      return canvas.ToTexture("star");
                  });
}

TexturePtr ProceduralArt::Spikes(int w, int h, int count, Color fill, float outline, Color outlineColor) {
    return Cached(fmt::format("spikes/{}x{}/{}/{}/{}/{}", w, h, count, Key(fill), outline, Key(outlineColor)),
                  [&] {
                      ArtCanvas canvas(w, h);
                      // Keeps the divisions below from dividing by zero. The key was built before
                      // this, so a count of 0 and a count of 1 are cached separately.
                      count = std::max(count, 1);
                      // w / count is an integer division: 256 / 6 gives 42, so corner is 2.1. It
                      // feeds the margin m, which keeps the grown and outlined shape a pixel
                      // inside the canvas.
                      const float corner = std::min(w / count, h) * 0.05f;
                      const float m = outline + corner + 1.0f;
                      const float base = h * 0.32f;
                      std::vector<Vec2> poly{{m, m}, {w - m, m}, {w - m, base}};
                      const float step = (w - 2 * m) / count;
                      // The outline starts along the bottom from left to right and rises to the
                      // base line, so the spikes must be added from right to left to keep it from
                      // crossing itself. Each round adds a tip and the valley to its left; the
                      // last valley is (m, base), directly above the first point.
                      for (int i = count - 1; i >= 0; --i) {
                          poly.push_back({m + step * (i + 0.5f), h - m});
                          poly.push_back({m + step * i, base});
                      }
                      const auto shape = [&](Vec2 p) { return sdf::Polygon(p, poly) - corner; };
                      if (outline > 0) canvas.Fill([&](Vec2 p) { return shape(p) - outline; }, outlineColor);
                      canvas.Fill(shape, Wash(fill, static_cast<float>(h)));
                      return canvas.ToTexture("spikes");
                  });
}

TexturePtr ProceduralArt::Spark(int size, Color core, Color glow) {
    return Cached(fmt::format("spark/{}/{}/{}", size, Key(core), Key(glow)), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        const float r = size * 0.5f;
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, r); },
                    [&](Vec2 p) {
                        const float t = 1.0f - Smooth(glm::length(p - c) / r);
                        return glow.WithAlpha(glow.a * t * t * 0.8f);
                    });
        // The flare goes over the glow and the small core disc over both, so the centre shows the
        // pure core colour.
        const std::vector<Vec2> flare = StarPoints(c, 4, r * 0.95f, r * 0.12f, 90);
        canvas.Fill([&](Vec2 p) { return sdf::Polygon(p, flare); }, Mix(core, glow, 0.3f), 1.5f);
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, c, r * 0.16f); }, core, r * 0.08f + 1.0f);
        return canvas.ToTexture("spark");
    });
}

TexturePtr ProceduralArt::Fuse(int w, int h) {
    return Cached(fmt::format("fuse/{}x{}", w, h), [&] {
        ArtCanvas canvas(w, h);
        const float thick = w * 0.09f;
        const float sparkSize = std::min(w, h) * 0.42f;
        // The tip sits half a spark below the top edge, so the glow around it just fits on the
        // canvas.
        const float top = h - sparkSize * 0.5f;
        // The cord as a chain of short capsules along a gentle S-curve.
        std::vector<Vec2> path;
        for (int i = 0; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24.0f;
            // The sway is multiplied by t, so the cord leaves the bottom exactly at mid-width and
            // swings wider as it rises. At t = 1 the sine is about 0.95, which puts the tip about
            // 0.13 w right of the middle.
            path.push_back({w * 0.5f + std::sin(t * 2.6f * kPi) * w * 0.14f * t, thick + t * (top - thick)});
        }
        const auto cord = [&](Vec2 p) {
            float d = 1e9f;
            // Written as i + 1 < size because size() - 1 would wrap around on an empty path.
            // Taking the minimum over the segments joins them into one shape.
            for (std::size_t i = 0; i + 1 < path.size(); ++i)
                d = std::min(d, sdf::Segment(p, path[i], path[i + 1], thick));
            return d;
        };
        canvas.Fill([&](Vec2 p) { return cord(p) - 1.5f; }, Color::FromHexRgb(0x4A3222));
        canvas.Fill(cord, Wash(Color::FromHexRgb(0xC89B62), static_cast<float>(h), 0.2f, 0.2f));
        // The burning tip.
        const Vec2 tip = path.back();
        const float r = sparkSize * 0.5f;
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, tip, r); },
                    [&](Vec2 p) {
                        const float t = 1.0f - Smooth(glm::length(p - tip) / r);
                        return Color(1.0f, 0.7f, 0.2f, t * t);
                    });
        const std::vector<Vec2> flare = StarPoints(tip, 5, r * 0.85f, r * 0.3f, 90);
        canvas.Fill([&](Vec2 p) { return sdf::Polygon(p, flare); }, Color(1.0f, 0.85f, 0.3f, 1), 1.5f);
        canvas.Fill([&](Vec2 p) { return sdf::Circle(p, tip, r * 0.22f); }, Color::kWhite, 1.5f);
        return canvas.ToTexture("fuse");
    });
}

TexturePtr ProceduralArt::Arrow(int size, Color fill, float outline, Color outlineColor) {
    return Cached(fmt::format("arrow/{}/{}/{}/{}", size, Key(fill), outline, Key(outlineColor)), [&] {
        ArtCanvas canvas(size, size);
        const float s = static_cast<float>(size);
        const float corner = s * 0.03f;
        // The tip is pulled back by outline and corner, which the fills add again, so the finished
        // arrow ends at 0.9 of the size whatever its outline.
        const std::vector<Vec2> head{
            {s * 0.48f, s * 0.2f}, {s * 0.9f - outline - corner, s * 0.5f}, {s * 0.48f, s * 0.8f}};
        const auto shape = [&](Vec2 p) {
            // The shaft runs on to 0.55 s, past the back of the head at 0.48 s, so no gap shows
            // between them. Its start moves right by the outline width, which keeps the left end
            // in place too.
            return sdf::Union(sdf::Polygon(p, head) - corner, sdf::Segment(p, {s * 0.12f + outline, s * 0.5f},
                                                                           {s * 0.55f, s * 0.5f}, s * 0.1f));
        };
        if (outline > 0) canvas.Fill([&](Vec2 p) { return shape(p) - outline; }, outlineColor);
        canvas.Fill(shape, Wash(fill, s, 0.1f, 0.1f));
        return canvas.ToTexture("arrow");
    });
}

TexturePtr ProceduralArt::Hand(int size) {
    return Cached(fmt::format("hand/{}", size), [&] {
        ArtCanvas canvas(size, size);
        const float s = static_cast<float>(size);
        const float k = s * 0.025f;
        // Each part is blended into the distance so far with radius k, which softens the creases
        // between fingers and palm. The outline and the white fill share this function, so they
        // cannot drift apart.
        const auto shape = [&](Vec2 p) {
            float d =
                sdf::Segment(p, {s * 0.47f, s * 0.48f}, {s * 0.47f, s * 0.86f}, s * 0.075f);  // index finger
            d = sdf::SmoothUnion(
                d, sdf::RoundedBox(p, {s * 0.53f, s * 0.34f}, {s * 0.17f, s * 0.16f}, s * 0.08f), k);  // palm
            for (int i = 0; i < 3; ++i) {  // curled fingers along the palm's right side
                // The three fingers lie at 0.46, 0.375 and 0.29 of the size, from top to bottom.
                const float y = s * (0.46f - 0.085f * i);
                d = sdf::SmoothUnion(
                    d, sdf::Segment(p, {s * 0.56f, y}, {s * 0.66f, y - s * 0.01f}, s * 0.062f), k);
            }
            d = sdf::SmoothUnion(d, sdf::Segment(p, {s * 0.4f, s * 0.3f}, {s * 0.27f, s * 0.44f}, s * 0.06f),
                                 k);  // thumb
            return d;
        };
        const float outline = s * 0.03f;
        canvas.Fill([&](Vec2 p) { return shape(p) - outline; }, Color::FromHexRgb(0x3B3B4F));
        canvas.Fill(shape, Wash(Color::kWhite, s, 0.0f, 0.1f));
        // Sleeve cuff below the palm.
        canvas.Fill(
            [&](Vec2 p) {
                // Painted after the hand, so the cuff and its outline cover the lower edge of the
                // palm.
                return sdf::RoundedBox(p, {s * 0.53f, s * 0.12f}, {s * 0.2f, s * 0.07f}, s * 0.03f) - outline;
            },
            Color::FromHexRgb(0x3B3B4F));
        canvas.Fill(
            [&](Vec2 p) {
                return sdf::RoundedBox(p, {s * 0.53f, s * 0.12f}, {s * 0.2f, s * 0.07f}, s * 0.03f);
            },
            Color::FromHexRgb(0x58B7F0));
        return canvas.ToTexture("hand");
    });
}

TexturePtr ProceduralArt::VibrationIcon(int size, bool on, Color color) {
    return Cached(fmt::format("vibration/{}/{}/{}", size, on, Key(color)), [&] {
        ArtCanvas canvas(size, size);
        const float s = static_cast<float>(size);
        const Vec2 c = canvas.center();
        const float line = s * 0.065f;
        const auto phone = [&](Vec2 p) {
            // The absolute value turns the solid box into a stroke of width `line` centred on its
            // edge: at size 128 line is 8.32, so pixels within 4.16 of the edge are inside.
            return std::fabs(sdf::RoundedBox(p, c, {s * 0.16f, s * 0.29f}, s * 0.06f)) - line * 0.5f;
        };
        const auto button = [&](Vec2 p) { return sdf::Circle(p, c - Vec2{0, s * 0.2f}, s * 0.03f); };
        if (on) {
            canvas.Fill([&](Vec2 p) { return sdf::Union(phone(p), button(p)); }, color);
            for (float r : {s * 0.3f, s * 0.41f}) {
                canvas.Fill([&](Vec2 p) { return sdf::Arc(p, c, r, line * 0.85f, -28, 28); }, color);
                // The right-hand waves mirrored: -28..28 degrees turned by 180.
                canvas.Fill([&](Vec2 p) { return sdf::Arc(p, c, r, line * 0.85f, 152, 208); }, color);
            }
        } else {
            const Vec2 a{s * 0.2f, s * 0.8f}, b{s * 0.8f, s * 0.2f};
            // The slash cuts a gap through the phone so the two read apart.
            canvas.Fill(
                [&](Vec2 p) {
                    return sdf::Subtract(sdf::Union(phone(p), button(p)), sdf::Segment(p, a, b, line * 1.6f));
                },
                color.WithAlpha(color.a * 0.75f));
            // The slash is narrower than the cut made for it, 0.6 against 1.6 of `line`, so a
            // clear strip remains on both sides.
            canvas.Fill([&](Vec2 p) { return sdf::Segment(p, a, b, line * 0.6f); }, color);
        }
        return canvas.ToTexture(on ? "vibrationOn" : "vibrationOff");
    });
}

TexturePtr ProceduralArt::Splash(int size, int seed, Color fill) {
    return Cached(fmt::format("splash/{}/{}/{}", size, seed, Key(fill)), [&] {
        ArtCanvas canvas(size, size);
        const Vec2 c = canvas.center();
        const float s = static_cast<float>(size);
        // The generator is seeded from `seed` alone, so a seed gives the same splash on each run.
        // Widening to 64 bits first keeps the product from overflowing an int.
        Random rng(static_cast<uint64_t>(seed) * 7919u + 17u);
        struct Drop {
            Vec2 at;
            float r;
        };
        std::vector<Drop> drops;
        const int n = 7 + rng.Range(0, 4);
        for (int i = 0; i < n; ++i) {
            // Droplets take evenly spaced directions with up to 18 degrees of jitter either way.
            // With 8 of them the spacing is 45 degrees, so neighbours stay at least 9 degrees
            // apart.
            const float a = (360.0f * i / n + rng.Range(-18.0f, 18.0f)) * kDeg2Rad;
            const float dist = s * rng.Range(0.3f, 0.43f);
            // The farthest droplet reaches 0.43 + 0.07 = 0.5 of the size from the centre, just
            // touching the canvas edge; raising either limit would clip it. The order of the
            // random draws is part of the picture: adding or swapping one changes the look of
            // every seed.
            drops.push_back({c + Vec2{std::cos(a), std::sin(a)} * dist, s * rng.Range(0.03f, 0.07f)});
        }
        const float k = s * 0.06f;
        canvas.Fill(
            [&](Vec2 p) {
                float d = sdf::Circle(p, c, s * 0.25f);
                for (const Drop& drop : drops) {
                    // Each droplet trails a streak back toward the body.
                    const Vec2 mid = c + (drop.at - c) * 0.62f;
                    // The streak ends near the edge of the body, whose radius is 0.25 s: for a
                    // droplet at 0.4 s it stops at 0.248 s. The smooth union makes that a bulge
                    // pointing at the droplet, while the plain union below keeps the droplet a
                    // crisp disc.
                    d = sdf::SmoothUnion(d, sdf::Segment(p, c, mid, drop.r * 0.7f), k);
                    d = sdf::Union(d, sdf::Circle(p, drop.at, drop.r));
                }
                return d;
            },
            fill);
        return canvas.ToTexture("splash");
    });
}

void ProceduralArt::RegisterDefaults() {
    // Registered lazily: painting the whole set took most of the start-up, and a level names only
    // a few of them. The sprite paints (or finds in the cache) the same texture as its namesake.
    // Round art carries its footprint, so that a sprite renderer covers only the pixels it can
    // show (a software rasteriser pays for every pixel of the quad).
    struct Footprint {
        // Radii are fractions of half the sprite's size, so 1 is the edge of its square. All zeros
        // is the default, passed on for art registered without a footprint.
        float inner = 0, outer = 0;
        bool flat = false;
        int segments = 0;
    };
    const auto add = [](const std::string& name, std::function<TexturePtr()> paint,
                        Vec4 border = {0, 0, 0, 0}, Footprint footprint = {}) {
        RenderAssets::RegisterLazy<Texture>(name, paint);
        // Everything is captured by value, because the closure runs long after RegisterDefaults
        // has returned.
        RenderAssets::RegisterLazy<Sprite>(name, [name, paint, border, footprint]() -> SpritePtr {
            const TexturePtr t = paint();
            SpritePtr s = Sprite::Create(
                t, Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())}, {0.5f, 0.5f},
                100, border, name);
            s->SetFootprint(footprint.inner, footprint.outer, footprint.flat, footprint.segments);
            return s;
        });
    };
    // Shaded art is drawn textured, out to the rect's edge and a little past it (the renderer
    // keeps to the rect): with nearest sampling a pixel just outside a disc's radius still shows
    // the edge texel. Flat art is drawn as its shape in the tint, its edge where its soft edge
    // is about half covered: Circle(128) fills radius 63 of 64 and fades over the last texel,
    // Ring(256) the band from 96.5 to 127 of 128.
    const Footprint shaded{0, 1.03f};
    // Half a texel beyond the painted radius of 63, over 64: about 0.992. Changing Circle's margin
    // or the size registered below makes this number stale.
    const Footprint circle{0, 63.5f / 64, true};
    const Footprint ring{96.5f / 128, 127.0f / 128, true};
    const Color ink = Color::FromHexRgb(0x3B3B4F);
    add("white", [] { return White(4); });
    // A flat hexagon filling its square to the corners on the left and right: a tray in one piece.
    add("hexagon", [] { return White(4); }, {}, {0, 1, true, 6});
    add("circle", [] { return Circle(128); }, {}, circle);
    add("softCircle", [] { return SoftCircle(64); }, {}, shaded);
    // Its fine highlights fray when another triangulation samples them a texel over.
    add("glossyCircle", [] { return GlossyCircle(256); });
    add("ring", [] { return Ring(256); }, {}, ring);
    // The same ring drawn only in its outer part: a rim peeking out from under another ring.
    add("ringEdge", [] { return Ring(256); }, {}, {0.9f, ring.outer, true});
    // The 32-pixel slices contain the whole corner, whose arc ends 29 pixels in (radius 28 plus
    // the one-pixel margin), so only straight edges and the 32-pixel middle are stretched.
    add(
        "roundedRect", [] { return RoundedRect(96, 96, 28); }, Vec4{32, 32, 32, 32});
    add("star", [ink] { return Star(256, 10, 0.62f, Color::kWhite, 6, ink); });
    add("spikes", [ink] { return Spikes(256, 64, 6, Color::kWhite, 3, ink); });
    add("spark", [] { return Spark(64); });
    add("fuse", [] { return Fuse(64, 128); });
    add("arrow", [ink] { return Arrow(128, Color::kWhite, 5, ink); });
    add("hand", [] { return Hand(256); });
    add("vibrationOn", [] { return VibrationIcon(128, true); });
    add("vibrationOff", [] { return VibrationIcon(128, false); });
    // i is captured by value, as the loop variable is gone by the time the splash is painted. It
    // serves as both the name's suffix and the seed.
    for (int i = 0; i < 3; ++i) add(fmt::format("splash{}", i), [i] { return Splash(256, i); });
    // "halo" below asks for the same parameters, so both names share one cached texture and differ
    // only in the footprint of their sprites.
    add("radialGradient", [] { return RadialGradient(128, Color::kWhite, Color(1, 1, 1, 0)); }, {}, shaded);
    // The same gradient drawn only outside 0.75 of its radius: a halo around something opaque.
    add("halo", [] { return RadialGradient(128, Color::kWhite, Color(1, 1, 1, 0)); }, {}, {0.75f, 1.03f});
    EmojiArt::RegisterDefaults();
}

}  // namespace engine
