/*
 * Lays out styled text and keeps it as textures, one for the glyphs and an optional one for the
 * outline. Set only records a change; the next Update or Draw rebuilds. Render parses the text
 * into coloured pieces, measures and wraps them, renders runs of one colour through SDL_ttf, and
 * composes these into buffers of equal size. Draw then places both textures with the same rect, so
 * outline and glyphs line up.
 */
#include "engine/render/TextBlock.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"

namespace engine {

namespace {

// A word or a run of spaces in one colour. Parse leaves width at 0; Render must measure it before
// Wrap can use it.
struct Piece {
    std::string text;
    Color color;
    int width = 0;
    bool space = false;
};
using Line = std::vector<Piece>;

// An unknown name returns no value, which makes Parse keep the tag as visible text.
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {{"red", Color::kRed},
                                  {"green", Color::kGreen},
                                  {"blue", Color::kBlue},
                                  {"yellow", Color::FromHexRgb(0xFFFF00)},
                                  {"white", Color::kWhite},
                                  {"black", Color::kBlack},
                                  {"orange", Color::FromHexRgb(0xFFA500)}};
    for (const Named& n : names)
        if (n.name == name) return n.color;
    if (!name.empty() && name[0] == '#') return Color::FromHex(name);
    return std::nullopt;
}

// Splits the text into lines of pieces (words, runs of spaces), each with its colour.
std::vector<Line> Parse(std::string_view text, bool rich) {
    // There is at least one line from the start, so a trailing newline yields an empty last line.
    std::vector<Line> lines(1);
    std::vector<Color> colors{Color::kWhite};
    std::string word;
    bool wordIsSpace = false;
    // Stores the pending characters with the colour now on top of the stack, so it has to run
    // before a colour is pushed or popped.
    const auto flush = [&] {
        if (word.empty()) return;
        lines.back().push_back(Piece{word, colors.back(), 0, wordIsSpace});
        word.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '\n') {
            flush();
            lines.emplace_back();
            continue;
        }
        if (rich && ch == '<') {
            const std::size_t close = text.find('>', i);
            // A '<' with no closing '>' falls through and is kept as an ordinary character.
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                if (tag == "/color") {
                    flush();
                    // The bottom white entry is never popped; a surplus closing tag is swallowed
                    // without effect.
                    if (colors.size() > 1) colors.pop_back();
                    i = close;
                    continue;
                }
                if (tag.starts_with("color=")) {
                    std::string_view value = tag.substr(6);
                    // Quotes are optional: "red" in quotes and plain red give the same colour.
                    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
                        value = value.substr(1, value.size() - 2);
                    if (auto c = NamedColor(value)) {
                        flush();
                        colors.push_back(*c);
                        i = close;
                        continue;
                    }
                }
            }
        }
        const bool isSpace = ch == ' ' || ch == '\t';
        // A change between space and non-space ends the piece. A tab is stored as a single space.
        if (!word.empty() && isSpace != wordIsSpace) flush();
        wordIsSpace = isSpace;
        word += ch == '\t' ? ' ' : ch;
    }
    flush();
    return lines;
}

// Empty text or a failed measurement counts as zero width.
int Measure(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap; spaces at a break are dropped.
std::vector<Line> Wrap(std::vector<Line> lines, int width) {
    std::vector<Line> out;
    for (Line& line : lines) {
        Line current;
        int used = 0;
        bool wrapped = false;
        for (Piece& p : line) {
            // With a limit of 100, a 60-wide word, a 10-wide space and a 50-wide word reach 120,
            // so the last word moves down and the space is dropped. The used > 0 test lets a word
            // wider than the limit stand on a line without an endless search for room.
            if (!p.space && used > 0 && used + p.width > width) {
                while (!current.empty() && current.back().space) current.pop_back();
                out.push_back(std::move(current));
                current.clear();
                used = 0;
                wrapped = true;
            }
            if (p.space && current.empty() && wrapped) continue;
            used += p.width;
            current.push_back(std::move(p));
        }
        // Pushed even when empty, so blank lines in the text keep their height.
        out.push_back(std::move(current));
    }
    return out;
}

// Straight-alpha source over of an SDL surface onto an RGBA buffer (rows from the top).
void Over(std::vector<Rgba8>& dst, int dw, int dh, SDL_Surface* src, int ox, int oy) {
    // Conversion fixes the byte order to r, g, b, a for the reads below. If it fails, the run is
    // left out.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // Pixels falling outside the target are skipped, in rows here and in columns below.
        const int dy = oy + y;
        if (dy < 0 || dy >= dh) continue;
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < s->w; ++x) {
            const int dx = ox + x;
            if (dx < 0 || dx >= dw) continue;
            const Uint8* p = row + x * 4;
            const float a = p[3] / 255.0f;
            // This skip also keeps oa above zero, so mix can divide by it.
            if (a <= 0) continue;
            Rgba8& d = dst[static_cast<std::size_t>(dy) * dw + dx];
            const float da = d.a / 255.0f;
            const float oa = a + da * (1 - a);
            // Colours are weighted by alpha and divided by the result's alpha, since they are
            // stored unmultiplied. At a = 0.5, 200 over an opaque 100 gives 150, while over an
            // empty pixel it stays 200. Adding 0.5 rounds to nearest.
            const auto mix = [&](Uint8 sc, Uint8 dc) {
                return static_cast<Uint8>(std::clamp((sc * a + dc * da * (1 - a)) / oa, 0.0f, 255.0f) + 0.5f);
            };
            d = Rgba8{mix(p[0], d.r), mix(p[1], d.g), mix(p[2], d.b), static_cast<Uint8>(oa * 255.0f + 0.5f)};
        }
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

// An existing texture object gets new pixels in place, so its pointer stays the same across
// renders.
void Store(TexturePtr& slot, int w, int h, std::vector<Rgba8> pixels, const char* name) {
    if (slot)
        slot->SetPixels(w, h, std::move(pixels));
    else
        slot = Texture::Create(w, h, std::move(pixels), name);
}

}  // namespace

// Copies text and style but not the textures. If they differ from the current ones, this block
// renders its own on the next Update.
TextBlock& TextBlock::operator=(const TextBlock& o) {
    if (this != &o) Set(o.text_, o.style_);
    return *this;
}

void TextBlock::Set(std::string_view text, const TextStyle& style) {
    // Unchanged input keeps the finished textures, so calling this every frame with the same text
    // costs no render.
    if (text == text_ && style == style_) return;
    text_.assign(text);
    style_ = style;
    dirty_ = true;
}

bool TextBlock::Update() {
    if (dirty_) Render();
    // The size is tested too because glyphs_ can still hold the previous text's texture after
    // Render stopped early.
    return glyphs_ && size_.x > 0 && size_.y > 0;
}

void TextBlock::Render() {
    // Both are reset before the early returns. Empty text or a missing font thus leaves nothing to
    // draw, and Render is not repeated until Set sees a change.
    dirty_ = false;
    size_ = Vec2{0, 0};
    if (text_.empty()) return;
    TTF_Font* font = FontLibrary::Get(style_.pixelSize, style_.bold, 0);
    if (!font) return;
    const int outline = std::max(0, style_.outline);
    TTF_Font* outlineFont = outline > 0 ? FontLibrary::Get(style_.pixelSize, style_.bold, outline) : nullptr;
    ++renders_;

    std::vector<Line> lines = Parse(text_, style_.richText);
    for (Line& line : lines)
        for (Piece& p : line) p.width = Measure(font, p.text);
    // A wrap width of zero or less keeps the text's own line breaks alone.
    if (style_.wrapWidth > 0) lines = Wrap(std::move(lines), style_.wrapWidth);

    // Each line is set as runs of one colour, so that kerning holds inside words and runs. Word
    // widths only steer the wrap: hinted advances do not add up, so a line is as wide as what its
    // runs actually render to.
    struct Run {
        // The run owns both surfaces until the composing loop frees them; either may be null if
        // rendering failed.
        SDL_Surface* glyphs;
        SDL_Surface* rim;
        int x;
    };
    std::vector<std::vector<Run>> runs(lines.size());
    std::vector<int> widths(lines.size(), 0);
    int maxWidth = 0;
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& line = lines[li];
        int x = 0;
        for (std::size_t i = 0; i < line.size();) {
            std::string text = line[i].text;
            const Color color = line[i].color;
            std::size_t j = i + 1;
            // Neighbouring pieces of equal colour, spaces included, are joined again into one
            // string.
            for (; j < line.size() && line[j].color == color; ++j) text += line[j].text;
            Run run{TTF_RenderUTF8_Blended(font, text.c_str(), ToSdlColor(color)),
                    outlineFont
                        ? TTF_RenderUTF8_Blended(outlineFont, text.c_str(), SDL_Color{255, 255, 255, 255})
                        : nullptr,
                    x};
            const int advance = Measure(font, text);
            // A rendered surface can be wider than the measured advance, so the larger one counts
            // and the last glyph is not clipped.
            widths[li] = std::max(x + advance, run.glyphs ? x + run.glyphs->w : 0);
            x += advance;
            runs[li].push_back(run);
            i = j;
        }
        maxWidth = std::max(maxWidth, widths[li]);
    }
    const int skip = std::max(1, static_cast<int>(std::lround(TTF_FontLineSkip(font) * style_.lineSpacing)));
    // The last line needs the font height, not a full skip: three lines with skip 20 and height 24
    // take 64 pixels.
    const int textHeight = skip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    // The outline adds a margin on both sides. Glyphs are inset by it while the rim starts at the
    // edge, which puts the wider rim evenly around them.
    const int w = std::max(1, maxWidth + outline * 2), h = std::max(1, textHeight + outline * 2);
    // Empty pixels are white with zero alpha, so a filter that blends them in does not darken the
    // edges.
    std::vector<Rgba8> glyphs(static_cast<std::size_t>(w) * h, Rgba8{255, 255, 255, 0});
    std::vector<Rgba8> rim = outline > 0 ? glyphs : std::vector<Rgba8>{};

    for (std::size_t li = 0; li < lines.size(); ++li) {
        int left = 0;
        // Lines are aligned to the widest one: a 60-wide line in 100 starts at 20 when centred and
        // at 40 when right-aligned.
        if (style_.alignH == TextAlignH::Center) left = (maxWidth - widths[li]) / 2;
        if (style_.alignH == TextAlignH::Right) left = maxWidth - widths[li];
        const int y = static_cast<int>(li) * skip;
        for (Run& run : runs[li]) {
            if (run.glyphs) {
                Over(glyphs, w, h, run.glyphs, left + run.x + outline, y + outline);
                SDL_FreeSurface(run.glyphs);
            }
            if (run.rim) {
                Over(rim, w, h, run.rim, left + run.x, y);
                SDL_FreeSurface(run.rim);
            }
        }
    }
    Store(glyphs_, w, h, std::move(glyphs), "text");
    if (outline > 0)
        Store(outline_, w, h, std::move(rim), "text outline");
    else
        outline_.reset();
    size_ = Vec2{static_cast<float>(w), static_cast<float>(h)};
}

// Left and bottom are the defaults, with y growing upwards. The text is not fitted to the box:
// 120-wide text centred in a 100-wide box starts 10 to its left.
Rect TextBlock::Place(Rect box, float scale) const {
    const float w = size_.x * scale, h = size_.y * scale;
    float x = box.x, y = box.y;
    if (style_.alignH == TextAlignH::Center) x = box.center().x - w * 0.5f;
    if (style_.alignH == TextAlignH::Right) x = box.xMax() - w;
    if (style_.alignV == TextAlignV::Top) y = box.yMax() - h;
    if (style_.alignV == TextAlignV::Middle) y = box.center().y - h * 0.5f;
    return Rect{x, y, w, h};
}

void TextBlock::Draw(DrawList& list, Rect box, Color color, Color outlineColor, float scale) {
    // Alpha is tested first, so invisible text is not rendered until it is shown.
    if (color.a <= 0 || !Update()) return;
    Rect r = Place(box, scale);
    if (std::fabs(scale - 1.0f) < 1e-4f) {
        // Whole pixels keep unscaled glyphs crisp.
        r.x = std::round(r.x);
        r.y = std::round(r.y);
    }
    // The outline goes in first to lie under the glyphs, and fades with them: 0.5 times 0.5 gives
    // 0.25.
    if (outline_) list.AddQuad(outline_.get(), r, outlineColor.WithAlpha(outlineColor.a * color.a));
    list.AddQuad(glyphs_.get(), r, color);
}

}  // namespace engine
