/*
 * Checks what the UI draws without a window, by reading back the vertices recorded for a frame. A
 * test places boxes on the canvas, gives each its own colour, runs one frame and then picks out
 * the vertices by that colour, mostly to compare their bounds with a rect in screen pixels. The
 * colour is the only link between a box and its vertices, so two things to be told apart must not
 * share one. Vertices are read from the latest frame, so a change shows up after the next Frame().
 */
#include <vector>

#include "UiFixture.h"
#include "engine/render/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

class DrawTest : public UiTest {
protected:
    // Headless frames record no drawing unless asked to, and every vertex check would then find an
    // empty list.
    DrawTest() { scene.Service<RenderService>().SetRecordHeadless(true); }
    // Returns a reference to the service's own list, not a copy; a later frame changes what it
    // shows.
    const DrawList& Frame() {
        Step();
        return scene.Service<RenderService>().drawList();
    }
    // The vertices drawn in one colour, in screen pixels (bottom-left origin).
    std::vector<Vec2> VerticesOf(Color color) {
        // Reads the last recorded frame and does not run one, so Frame() has to come first.
        const DrawList& list = scene.Service<RenderService>().drawList();
        // The comparison is on whole colour bytes with alpha included, so a faded image must be
        // looked up under its faded colour.
        const SDL_Color want = ToSdlColor(color);
        std::vector<Vec2> out;
        for (const SDL_Vertex& v : list.vertices())
            if (v.color.r == want.r && v.color.g == want.g && v.color.b == want.b && v.color.a == want.a)
                out.push_back(list.FromSdl(v.position));
        return out;
    }
    // Gives an empty rect when nothing was drawn in that colour, so a missing image fails a
    // comparison with a real rect.
    Rect BoundsOf(Color color) {
        const std::vector<Vec2> v = VerticesOf(color);
        if (v.empty()) return Rect{};
        Vec2 lo = v[0], hi = v[0];
        for (Vec2 p : v) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
    }
    // The box must already carry an Image, as Box() gives it; a bare element will not do.
    Image& Painted(RectTransform& r, Color c) {
        Image& i = *r.GetComponent<Image>();
        i.SetColor(c);
        return i;
    }
};

const Color kRed = Color::FromHexRgb(0xff0000);
const Color kTeal = Color::FromHexRgb(0x00a0a0);

// The intended use: the canvas draws its images over the world, at their rects, in their colours.
TEST_F(DrawTest, AnImageDrawsItsRectInItsColour) {
    // The canvas is at half scale here: 200 x 100 units become 100 x 50 pixels around the screen
    // centre (270, 480), which starts at x 220 and y 455.
    Painted(Box("panel", {200, 100}), kRed);
    Frame();
    EXPECT_EQ(VerticesOf(kRed).size(), 4u);
    ExpectRectNear(BoundsOf(kRed), Rect(220, 455, 100, 50));

    SetScreen(1280, 720);
    Frame();
    // On the new screen one unit is two thirds of a pixel, so the panel becomes about 133 x 67
    // pixels around (640, 360).
    const float k = 2.0f / 3.0f;
    ExpectRectNear(BoundsOf(kRed), Rect(640 - 100 * k, 360 - 50 * k, 200 * k, 100 * k));
}

// Skipping the drawing must not skip the layout: the scale factor and the panel's position have to
// follow the screen size even when no triangle is recorded. Switching recording back on takes
// effect in the next frame.
TEST_F(DrawTest, AHeadlessFrameNobodyRecordsDrawsNothingButStillLaysTheCanvasOut) {
    RenderService& render = scene.Service<RenderService>();
    render.SetRecordHeadless(false);
    RectTransform& panel = Box("panel", {200, 100});
    Painted(panel, kRed);
    Frame();
    EXPECT_EQ(render.drawList().triangleCount(), 0);
    // Hit tests and anything placed by the UI's layout see the new screen at once.
    SetScreen(1280, 720);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(panel.transform().position().x, 640.0f, 1e-3f);

    render.SetRecordHeadless(true);
    Frame();
    ExpectRectNear(BoundsOf(kRed), Rect(640 - 100 * 2.0f / 3.0f, 360 - 50 * 2.0f / 3.0f, 200 * 2.0f / 3.0f,
                                        100 * 2.0f / 3.0f));
}

TEST_F(DrawTest, GroupsFadeAndHiddenThingsDrawNothing) {
    RectTransform& panel = Box("panel", {400, 400});
    Painted(panel, kTeal);
    RectTransform& child = Box("child", {100, 100}, {0, 0}, &panel);
    Painted(child, kRed);
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.SetAlpha(0.5f);
    Frame();
    EXPECT_EQ(VerticesOf(kRed.WithAlpha(0.5f)).size(), 4u) << "the group's alpha reaches its children";
    EXPECT_EQ(VerticesOf(kTeal.WithAlpha(0.5f)).size(), 4u);

    // At alpha 0 nothing is recorded at all, not even fully transparent vertices, hence the check
    // on the total.
    group.SetAlpha(0);
    EXPECT_EQ(Frame().vertices().size(), 0u);
    group.SetAlpha(1);
    // Disabling the image hides the child alone, while deactivating the panel below takes the
    // children with it.
    child.GetComponent<Image>()->SetEnabled(false);
    panel.gameObject().SetActive(true);
    Frame();
    EXPECT_TRUE(VerticesOf(kRed).empty());
    panel.gameObject().SetActive(false);
    EXPECT_EQ(Frame().vertices().size(), 0u);
}

TEST_F(DrawTest, FilledImagesShowTheirFillAmount) {
    Image& bar = Painted(Box("bar", {200, 100}), kRed);  // screen 220..320 x 455..505
    bar.SetType(ImageType::Filled);
    bar.SetFillMethod(FillMethod::Horizontal);
    bar.SetFillOrigin(FillOrigin::Right);
    // Half of 100 pixels counted from the right edge leaves x 270 to 320.
    bar.SetFillAmount(0.5f);
    Frame();
    ExpectRectNear(BoundsOf(kRed), Rect(270, 455, 50, 50));

    bar.SetFillMethod(FillMethod::Vertical);
    bar.SetFillOrigin(FillOrigin::Bottom);
    // A fifth of the 50 pixel height, from the bottom, is 10 pixels.
    bar.SetFillAmount(0.2f);
    Frame();
    ExpectRectNear(BoundsOf(kRed), Rect(220, 455, 100, 10));

    // A quarter sweep clockwise from the top covers the top-right quarter.
    bar.SetFillMethod(FillMethod::Radial360);
    bar.SetFillOrigin(FillOrigin::Top);
    bar.SetFillAmount(0.25f);
    Frame();
    ExpectRectNear(BoundsOf(kRed), Rect(270, 480, 50, 25));
    // The same quarter swept the other way covers the top-left, so x starts at 220 in place of
    // 270.
    bar.SetFillClockwise(false);
    Frame();
    ExpectRectNear(BoundsOf(kRed), Rect(220, 480, 50, 25));

    bar.SetFillAmount(0);
    Frame();
    EXPECT_TRUE(VerticesOf(kRed).empty());
}

TEST_F(DrawTest, PreservedAspectAndSlicedSprites) {
    TexturePtr texture = Texture::Create(64, 32, std::vector<Rgba8>(64 * 32, Rgba8{255, 255, 255, 255}));
    Image& wide = Painted(Box("wide", {200, 200}), kRed);  // screen 220..320 x 430..530
    wide.SetTexture(texture);
    // The 2:1 texture fits the width of the 100 pixel square and gets half the height, 50, leaving
    // 25 pixels free above and below.
    wide.SetPreserveAspect(true);
    Frame();
    ExpectRectNear(BoundsOf(kRed), Rect(220, 455, 100, 50));  // a 2:1 picture centred in a square

    Image& panel = Painted(Box("panel", {600, 200}), kTeal);  // screen 120..420 x 430..530
    panel.SetSprite(Sprite::Create(texture, Rect(0, 0, 64, 32), {0.5f, 0.5f}, 100, {16, 8, 16, 8}));
    panel.SetType(ImageType::Sliced);
    Frame();
    const std::vector<Vec2> v = VerticesOf(kTeal);
    // Slicing cuts the panel into 3 x 3 parts, which share a grid of 4 x 4 vertices. They run row
    // by row from the bottom left, so v[0] to v[3] is the bottom row and v[4] sits one border
    // above v[0].
    ASSERT_EQ(v.size(), 16u);
    // Borders stay 16 x 8 canvas units (8 x 4 pixels at this scale) however wide the panel is.
    EXPECT_NEAR(v[1].x - v[0].x, 8, 1e-3f);
    EXPECT_NEAR(v[3].x - v[2].x, 8, 1e-3f);
    EXPECT_NEAR(v[4].y - v[0].y, 4, 1e-3f);
    ExpectRectNear(BoundsOf(kTeal), Rect(120, 430, 300, 100));
}

TEST_F(DrawTest, APressedButtonDrawsSmallerAboutItsPivot) {
    RectTransform& r = Box("button", {300, 100});
    Painted(r, kRed);
    Painted(Box("label", {100, 50}, {0, 0}, &r), kTeal);
    r.gameObject().AddComponent<Button>();
    input().InjectPointerDown({270, 480});
    // Twenty frames let the shrinking finish, so the scale can be compared with its final value.
    Step(20);
    // The pressed tint darkens the button's own image; the label keeps its colour and shrinks too.
    const float k = 0.92f;
    // The label is measured because its colour stays the same. Its 50 x 25 pixels shrink to 46 x
    // 23 around the button's centre at (270, 480), not around a corner.
    ExpectRectNear(BoundsOf(kTeal), Rect(270 - 25 * k, 480 - 12.5f * k, 50 * k, 25 * k));
    input().InjectPointerUp({270, 480});
    Step(20);
    ExpectRectNear(BoundsOf(kTeal), Rect(245, 467.5f, 50, 25));
}

TEST_F(DrawTest, CanvasesDrawInSortingOrder) {
    GameObject& popup = scene.CreateGameObject("popup");
    Canvas& top = popup.AddComponent<Canvas>();
    top.SetSortingOrder(10);
    Painted(Box("cover", {100, 100}, {0, 0}, &top.rectTransform()), kTeal);
    Painted(Box("under", {100, 100}), kRed);
    const DrawList& list = Frame();
    const SDL_Color teal = ToSdlColor(kTeal);
    // Two images of four vertices each, so index 4 is the first vertex of whichever canvas is
    // drawn second. Green tells them apart, as red has none.
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices()[4].color.g, teal.g) << "the higher sorting order comes last, on top";
    top.SetSortingOrder(-1);
    Frame();
    // `list` refers to the service's list, so it already shows the new frame. With the order at -1
    // the popup comes first and lies underneath.
    EXPECT_EQ(list.vertices()[0].color.g, teal.g);
}

TEST_F(DrawTest, TextIsSetAtItsSizeOnScreenAndPlacedInItsRect) {
    // Without a usable font there is nothing to measure, so the test is skipped and not failed.
    if (!FontLibrary::Check().ok()) GTEST_SKIP() << "no font on this machine";
    RectTransform& r = Box("level", {400, 100}, {0, 400});  // screen 170..370 x 655..705
    Text& text = r.gameObject().AddComponent<Text>();
    text.SetText("Lv. 12");
    text.SetFontSize(60);
    text.SetColor(kRed);
    Frame();
    EXPECT_EQ(text.rasterPixelSize(), 32) << "60 units at half scale is 30 pixels, set at the next step";
    const Rect drawn = BoundsOf(kRed);
    ASSERT_GT(drawn.width, 0);
    EXPECT_NEAR(drawn.center().x, 270, 1.0f);
    EXPECT_NEAR(drawn.center().y, 680, 1.0f);
    // The text must fit its rect, whose 400 units are 200 pixels wide here.
    EXPECT_LT(drawn.width, 200);
    EXPECT_FALSE(text.raycastTarget()) << "labels let presses through";

    // A pop of 10 % stays within the raster step: not set again.
    const int renders = text.block().renderCount();
    r.transform().SetLocalScale({1.1f, 1.1f, 1});
    Frame();
    EXPECT_EQ(text.block().renderCount(), renders);
    text.SetAlpha(0.5f);
    Frame();
    EXPECT_EQ(text.block().renderCount(), renders) << "fading costs no new raster";
    EXPECT_FALSE(VerticesOf(kRed.WithAlpha(0.5f)).empty());
}

}  // namespace
}  // namespace engine::testing
