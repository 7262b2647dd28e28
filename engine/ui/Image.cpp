/*
 * Turns an image's sprite, type and fill settings into triangles for the frame's draw list. Draw
 * maps the rect's world corners into a Frame, and the helpers place vertices in 0..1 coordinates
 * of it, so rotation, scale and press feedback need no handling of their own. Simple and Filled
 * cover the part of the rect that FittedArea returns, while Sliced uses the whole rect.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/ArcGeometry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Canvas units per sprite pixel: a 100 pixels-per-unit sprite draws one unit per pixel.
float UnitsPerPixel(const Sprite& s) {
    return 100.0f / s.pixelsPerUnit();
}

}  // namespace

void Image::SetTexture(TexturePtr texture) {
    // A null texture clears the sprite, which leaves a plain coloured rect.
    SetSprite(texture ? Sprite::Whole(std::move(texture)) : nullptr);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    // A 64 by 32 sprite at 200 pixels per unit gets a size of 32 by 16. Without a sprite the size
    // stays as it is.
    if (const Sprite* s = sprite()) rectTransform().SetSize(s->rect().size() * UnitsPerPixel(*s));
}

Rect Image::FittedArea() const {
    const Sprite* s = sprite();
    if (!preserveAspect_ || !s || s->rect().height <= 0) return Rect(0, 0, 1, 1);
    const Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return Rect(0, 0, 1, 1);
    const float spriteAspect = s->rect().width / s->rect().height;
    const Vec2 pivot = rectTransform().pivot();
    // The picture keeps its shape and sits at the pivot's side of the spare room.
    if (r.width / r.height > spriteAspect) {
        // A square sprite in a 200 by 100 rect gives w = 100 * 1 / 200 = 0.5; with pivot.x 0.5 the
        // picture starts at 0.25, and with pivot.x 0 at the left edge.
        const float w = r.height * spriteAspect / r.width;
        return Rect((1 - w) * pivot.x, 0, w, 1);
    }
    const float h = r.width / spriteAspect / r.height;
    return Rect(0, (1 - h) * pivot.y, 1, h);
}

void Image::DrawQuad(DrawList& list, const Frame& f, Rect area, Rect uv, Color c) const {
    const Texture* tex = sprite() ? sprite()->texture() : nullptr;
    const std::array<ScreenVertex, 4> v = {
        ScreenVertex{f.At(area.min()), c, uv.min()},
        ScreenVertex{f.At({area.xMax(), area.yMin()}), c, {uv.xMax(), uv.yMin()}},
        ScreenVertex{f.At(area.max()), c, uv.max()},
        ScreenVertex{f.At({area.xMin(), area.yMax()}), c, {uv.xMin(), uv.yMax()}},
    };
    // Corners run round from the lower left; the two triangles share the diagonal from 0 to 2.
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    list.AddTriangles(tex, v, kQuad);
}

void Image::DrawSliced(DrawList& list, const Frame& f, Color c) const {
    // Needs a sprite: Draw comes here only when there is one with a border.
    const Sprite& s = *sprite();
    const Rect r = rectTransform().rect();
    const Vec4 border = s.border() * UnitsPerPixel(s);  // left, bottom, right, top in canvas units
    const Rect uv = s.uvRect();
    const Vec2 px = s.rect().size();
    // Where the borders fall, as fractions of the rect and of the sprite. A rect smaller than
    // its borders squeezes them in proportion instead of folding them over.
    float sx = 1, sy = 1;
    // Borders of 20 and 20 in a rect 30 wide give sx = 0.75: each is drawn 15 wide and the middle
    // column shrinks to nothing.
    if (border.x + border.z > r.width && border.x + border.z > 0) sx = r.width / (border.x + border.z);
    if (border.y + border.w > r.height && border.y + border.w > 0) sy = r.height / (border.y + border.w);
    const float xs[4] = {0, r.width > 0 ? border.x * sx / r.width : 0,
                         r.width > 0 ? 1 - border.z * sx / r.width : 1, 1};
    const float ys[4] = {0, r.height > 0 ? border.y * sy / r.height : 0,
                         r.height > 0 ? 1 - border.w * sy / r.height : 1, 1};
    // The texture is cut at the unsqueezed border, in sprite pixels, so a small rect shrinks the
    // corner art instead of cropping it.
    const float us[4] = {uv.xMin(), uv.xMin() + uv.width * s.border().x / px.x,
                         uv.xMax() - uv.width * s.border().z / px.x, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + uv.height * s.border().y / px.y,
                         uv.yMax() - uv.height * s.border().w / px.y, uv.yMax()};
    std::array<ScreenVertex, 16> v;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) v[j * 4 + i] = ScreenVertex{f.At({xs[i], ys[j]}), c, {us[i], vs[j]}};
    std::array<int, 54> idx;
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // `a` is the cell's lower-left vertex in rows of four, so a + 1 is to its right and a
            // + 4 above it. The middle cell has a = 5 and uses 5, 6, 10 and 5, 10, 9. Nine cells
            // of six indices make 54.
            const int a = j * 4 + i;
            for (int k : {a, a + 1, a + 5, a, a + 5, a + 4}) idx[n++] = k;
        }
    }
    list.AddTriangles(s.texture(), v, idx);
}

void Image::DrawFilled(DrawList& list, const Frame& f, Rect area, Rect uv, Color c) const {
    const float k = fillAmount_;
    if (k <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        const bool horizontal = fillMethod_ == FillMethod::Horizontal;
        // Any origin other than Right or Top counts as Left or Bottom here, so a horizontal fill
        // with the default Bottom starts at the left.
        const bool fromFar = horizontal ? fillOrigin_ == FillOrigin::Right : fillOrigin_ == FillOrigin::Top;
        Rect a = area, t = uv;
        if (horizontal) {
            // Area and texture are cut by the same fraction, so the picture is uncovered, not
            // squashed. A quarter fill from the right of a full area covers x from 0.75 to 1.
            a.width *= k;
            t.width *= k;
            if (fromFar) {
                a.x = area.xMax() - a.width;
                t.x = uv.xMax() - t.width;
            }
        } else {
            a.height *= k;
            t.height *= k;
            if (fromFar) {
                a.y = area.yMax() - a.height;
                t.y = uv.yMax() - t.height;
            }
        }
        DrawQuad(list, f, a, t, c);
        return;
    }

    // Indexed by FillOrigin, so the order must follow the enum. Angles grow counterclockwise from
    // the right, hence the negative sweep for clockwise: a quarter fill is -90 degrees.
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
    const float sweep = 360.0f * k * (fillClockwise_ ? -1.0f : 1.0f);
    Vec2 fan[8];
    // The sector is cut from the unit square and then stretched with the area, so a 45 degree edge
    // points at the corner even in a wide rect.
    const int n = SectorOfRect(Rect(0, 0, 1, 1), {0.5f, 0.5f}, kStart[int(fillOrigin_)], sweep, fan, 8);
    if (n < 3) return;
    const Texture* tex = sprite() ? sprite()->texture() : nullptr;
    std::array<ScreenVertex, 8> v;
    for (int i = 0; i < n; ++i) v[i] = ScreenVertex{f.At(area.PointAt(fan[i])), c, uv.PointAt(fan[i])};
    // Eight fan points make at most six triangles, hence 18 indices; the array sizes must change
    // together.
    std::array<int, 18> idx;
    int m = 0;
    for (int i = 1; i + 1 < n; ++i) {
        idx[m++] = 0;
        idx[m++] = i;
        idx[m++] = i + 1;
    }
    list.AddTriangles(tex, std::span(v.data(), std::size_t(n)), std::span(idx.data(), std::size_t(m)));
}

void Image::Draw(const UiDrawContext& context) {
    const Color c = DrawColor(context);
    if (c.a <= 0) return;
    Vec3 w[4];
    rectTransform().GetWorldCorners(w);
    const Vec2 p0 = context.Map(w[0]);
    // Corners 0, 3 and 1 are lower left, lower right and upper left, the order GetWorldCorners
    // writes; they fix the parallelogram, so corner 2 is not needed.
    const Frame f{p0, context.Map(w[3]) - p0, context.Map(w[1]) - p0};
    const Sprite* s = sprite();
    const Rect uv = s ? s->uvRect() : Rect(0, 0, 1, 1);
    switch (type_) {
        case ImageType::Simple:
            DrawQuad(*context.list, f, FittedArea(), uv, c);
            return;
        case ImageType::Sliced:
            if (s && s->border() != Vec4(0)) {
                DrawSliced(*context.list, f, c);
            } else {
                DrawQuad(*context.list, f, Rect(0, 0, 1, 1), uv, c);
            }
            return;
        case ImageType::Filled:
            DrawFilled(*context.list, f, FittedArea(), uv, c);
            return;
    }
}

}  // namespace engine
