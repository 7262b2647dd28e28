// Text: a block set in DejaVu Sans shows real glyph pixels, is set again only when its text or
// style changes (never for colour or alpha), and a world label drawn by the software renderer
// leaves its colour on screen. Without a font there is one clear error and no text.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "SoftwareTarget.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextLabel.h"

namespace engine {
namespace {

// Checks text at three levels: a text block's raster by itself, a label drawn through a scene and
// camera into a software target, and the font lookup that both depend on. A block is given text
// and style with Set, and Update must follow before its glyphs, size or placement are read. Render
// and upload counters show whether work was repeated, while pixel counts show that letters really
// appeared. The font tests change a process-wide environment variable, so the library is reset
// after each change and the old value is put back at the end.
int CountOpaque(const Texture& t, int threshold = 128) {
    int n = 0;
    for (const Rgba8& p : t.pixels()) n += p.a >= threshold;
    return n;
}

TextStyle Style(int px, int outline = 0) {
    TextStyle s;
    s.pixelSize = px;
    s.outline = outline;
    return s;
}

TEST(TextBlockTest, SetsGlyphsOnceUntilTextOrStyleChanges) {
    // The tests below need an installed font, so a missing one stops here with the library's own
    // message instead of a string of pixel failures.
    ASSERT_TRUE(FontLibrary::Check()) << FontLibrary::Check().message();
    TextBlock block;
    block.Set("Jelly", Style(32));
    ASSERT_TRUE(block.Update());
    const Texture& glyphs = *block.glyphs();
    EXPECT_GT(CountOpaque(glyphs), 150);
    EXPECT_GT(block.size().x, block.size().y);
    EXPECT_NEAR(block.size().y, 38, 6);  // DejaVu's line height at 32 px
    EXPECT_EQ(block.outline(), nullptr);

    DrawList list;
    list.Reset(200, 100);
    // Colour and alpha are given to Draw, not to Set, so three fades in a row must leave the
    // raster as it is.
    for (float alpha : {1.0f, 0.5f, 0.1f})
        block.Draw(list, Rect{0, 0, 200, 100}, Color(1, 0, 0, alpha), Color::kBlack);
    // Setting equal text and style again must not count as a change; the render count stays at 1.
    block.Set("Jelly", Style(32));
    block.Update();
    EXPECT_EQ(block.renderCount(), 1);

    block.Set("Jelly!", Style(32));
    block.Update();
    block.Set("Jelly!", Style(40));
    block.Update();
    // One render for the first text, one for the added "!" and one for the size going from 32 to
    // 40.
    EXPECT_EQ(block.renderCount(), 3);
    block.Set("", Style(40));
    // Empty text gives Update nothing to draw, which it reports as false.
    EXPECT_FALSE(block.Update());
}

// Hinted advances of separate words add up to less than the line they make at small sizes; the
// raster must hold the whole line, its last letters included.
TEST(TextBlockTest, ALongLineAtASmallSizeKeepsItsLastLetters) {
    ASSERT_TRUE(FontLibrary::Check()) << FontLibrary::Check().message();
    const std::string line = "Up / Down fill the bars, Return jumps, H hides, S shows, R resets";
    TextBlock block;
    block.Set(line, Style(14));
    ASSERT_TRUE(block.Update());
    TTF_Font* font = FontLibrary::Get(14, true, 0);
    ASSERT_NE(font, nullptr);
    // SDL_ttf sets the line in one piece here, as the yardstick for the block's width. The surface
    // belongs to the caller and is freed below.
    SDL_Surface* whole = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    ASSERT_NE(whole, nullptr);
    EXPECT_GE(block.size().x, whole->w);
    SDL_FreeSurface(whole);

    // The rightmost column with ink is near the right edge, not a few letters short of it.
    const Texture& glyphs = *block.glyphs();
    int rightmost = 0;
    for (int y = 0; y < glyphs.height(); ++y)
        for (int x = 0; x < glyphs.width(); ++x)
            if (glyphs.pixels()[static_cast<std::size_t>(y) * glyphs.width() + x].a > 64)
                rightmost = std::max(rightmost, x);
    // The last column is width - 1, so at most two columns without solid ink may follow the final
    // letter.
    EXPECT_GT(rightmost, glyphs.width() - 4);
}

TEST(TextBlockTest, OutlineRichTextWrapAndAlignment) {
    TextBlock outlined;
    outlined.Set("+1", Style(48, 4));
    ASSERT_TRUE(outlined.Update());
    ASSERT_NE(outlined.outline(), nullptr);
    // The outline raster must cover at least half as much again as the letters it surrounds; a 4
    // pixel border on 48 pixel text adds well over that.
    EXPECT_GT(CountOpaque(*outlined.outline()), CountOpaque(*outlined.glyphs()) * 3 / 2);

    // A red tag on the left half, plain (white) text on the right.
    TextBlock rich;
    rich.Set("<color=#FF0000>MM</color>MM", Style(40));
    ASSERT_TRUE(rich.Update());
    const Texture& t = *rich.glyphs();
    int red = 0, white = 0;
    for (int y = 0; y < t.height(); ++y)
        for (int x = 0; x < t.width(); ++x) {
            const Rgba8 p = t.At(x, y);
            // Partly covered edge pixels are skipped so that only solid ink is judged by colour.
            if (p.a < 200) continue;
            if (p.r > 200 && p.g < 60 && x < t.width() / 2) ++red;
            if (p.r > 200 && p.g > 200 && x > t.width() / 2) ++white;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(white, 50);
    TextBlock plain;
    TextStyle noTags = Style(40);
    noTags.richText = false;
    plain.Set("<color=#FF0000>MM</color>MM", noTags);
    plain.Update();
    EXPECT_GT(plain.size().x, rich.size().x * 2);  // the tags are shown as written

    TextBlock wrapped, single;
    TextStyle narrow = Style(24);
    narrow.wrapWidth = 120;
    wrapped.Set("Tap and drag to turn the board", narrow);
    single.Set("Tap and drag to turn the board", Style(24));
    wrapped.Update();
    single.Update();
    EXPECT_LE(wrapped.size().x, 120);
    // More than two and a half times the height of one line means the text broke into at least
    // three.
    EXPECT_GT(wrapped.size().y, single.size().y * 2.5f);

    const Rect box{100, 100, 400, 200};
    TextStyle left = Style(24);
    left.alignH = TextAlignH::Left;
    left.alignV = TextAlignV::Top;
    TextBlock a;
    a.Set("Level 3", left);
    a.Update();
    // The box spans x 100 to 500 and y 100 to 300 with y pointing up, so top-left text touches x =
    // 100 and yMax = 300, and bottom-right text touches xMax = 500 and y = 100.
    EXPECT_FLOAT_EQ(a.Place(box).x, 100);
    EXPECT_FLOAT_EQ(a.Place(box).yMax(), 300);
    TextStyle right = left;
    right.alignH = TextAlignH::Right;
    right.alignV = TextAlignV::Bottom;
    a.Set("Level 3", right);
    a.Update();
    EXPECT_FLOAT_EQ(a.Place(box).xMax(), 500);
    EXPECT_FLOAT_EQ(a.Place(box).y, 100);
}

TEST(TextLabelTest, DrawsItsColourOnScreenAndKeepsItsRaster) {
    Time::Reset();
    Screen::Reset();
    testing::SoftwareTarget target(200, 200);
    {
        // The inner scope ends the scene, with the render service that draws to the target's
        // renderer, before the target itself is destroyed.
        Scene scene;
        GameObject& cam = scene.CreateGameObject("cam");
        cam.SetTag("MainCamera");
        Camera& camera = cam.AddComponent<Camera>();
        camera.SetOrthographic(true);
        // The size is half the view's height, so 4 units span the 200 pixels.
        camera.SetOrthographicSize(2);  // 50 pixels per unit
        camera.SetBackgroundColor(Color::kBlack);
        cam.transform().SetPosition({0, 0, -10});
        RenderService& service = scene.Service<RenderService>();
        service.SetRenderer(target.renderer());

        GameObject& o = scene.CreateGameObject("label");
        TextLabel& label = o.AddComponent<TextLabel>();
        label.SetText("WIN");
        label.SetFontSize(10);  // one world unit of em: 50 pixels
        label.SetColor(Color::kYellow);
        scene.Frame(1.0f / 60);

        int yellow = 0;
        // The wide tolerance of 30 lets slightly blended pixels count as yellow, while those mixed
        // strongly with the black background do not.
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) yellow += testing::Near(target.At(x, y), Color::kYellow, 30);
        EXPECT_GT(yellow, 400);
        EXPECT_TRUE(testing::Near(target.At(5, 5), Color::kBlack));
        // In world units: the line height of a font whose em is one unit, in the same proportion
        // as about 38 pixels for a 32 pixel font.
        EXPECT_NEAR(label.localBounds().height, 1.17f, 0.2f);
        // A raster of at least 50 pixels per em is not enlarged at this zoom, which would blur it.
        EXPECT_GE(label.rasterPixelSize(), 50);

        // Taken after the first frame, so the counts already include the first raster and its
        // upload; later frames are compared with them.
        const int uploads = service.device()->uploadCount();
        const int renders = label.block().renderCount();
        for (float a : {0.8f, 0.6f, 0.4f}) {
            label.SetAlpha(a);
            scene.Frame(1.0f / 60);
        }
        // At 1.1 the em covers 55 pixels on screen, and the existing raster is stretched instead
        // of being set again for each step of an animation.
        o.transform().SetLocalScale({1.1f, 1.1f, 1});  // a small pulse keeps the raster
        scene.Frame(1.0f / 60);
        EXPECT_EQ(label.block().renderCount(), renders);
        EXPECT_EQ(service.device()->uploadCount(), uploads);
        label.SetText("WIN!");
        scene.Frame(1.0f / 60);
        EXPECT_EQ(label.block().renderCount(), renders + 1);
    }
    Screen::Reset();
}

TEST(FontLibraryTest, MissingFontIsOneClearError) {
    const char* before = std::getenv("JELLY_FONT");
    // Copied at once, because the pointer from getenv may become invalid when setenv changes the
    // variable.
    const std::string saved = before ? before : "";
    // A variable that was absent is removed again, not left empty. The library is reset last, so
    // that its next lookup sees the restored value.
    const auto restore = [&] {
        if (saved.empty())
            unsetenv("JELLY_FONT");
        else
            setenv("JELLY_FONT", saved.c_str(), 1);
        FontLibrary::Reset();
    };

    setenv("JELLY_FONT", "/nonexistent/Font.ttf", 1);
    FontLibrary::Reset();
    Status s = FontLibrary::Check();
    EXPECT_FALSE(s.ok());
    EXPECT_NE(s.message().find("JELLY_FONT"), std::string::npos) << s.message();

    const std::filesystem::path empty = std::filesystem::temp_directory_path() / "jelly-no-fonts";
    std::filesystem::create_directories(empty);
    // This time the path exists but is a folder without fonts, so the lookup itself comes up
    // empty.
    setenv("JELLY_FONT", empty.c_str(), 1);
    FontLibrary::Reset();
    {
        log::Capture capture;
        TextBlock block;
        block.Set("hello", Style(20));
        EXPECT_FALSE(block.Update());
        // Different text forces a second attempt at rendering, yet the log must still hold a
        // single line.
        block.Set("hello again", Style(20));
        EXPECT_FALSE(block.Update());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].level, log::Level::Error);
        EXPECT_TRUE(capture.Contains("fonts-dejavu-core"));
    }
    restore();
    // The earlier failure must not stick: after the reset the library finds its font again.
    EXPECT_TRUE(FontLibrary::Check());
    EXPECT_NE(FontLibrary::Path(true).find("DejaVuSans-Bold.ttf"), std::string::npos);
}

}  // namespace
}  // namespace engine
