/*
 * Checks how a canvas scales to the screen and how its elements are placed, hit and moved within
 * it. The resize tests build elements in canvas units, set a screen size, step a frame and then
 * compare screen pixels, the two units being tied by the canvas's scale factor. One shared layout
 * is tried on a tall and a wide screen, so each kind of anchoring has to hold while the canvas
 * changes shape. The remaining tests stay near the fixture's 540 x 960 screen, where the scale is
 * 0.5.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::testing {
namespace {

// A small screen: a centred dialog, a corner badge with an inset child, and a bottom bar that
// stretches with the width.
struct Layout {
    RectTransform* dialog;
    RectTransform* badge;
    RectTransform* inset;
    RectTransform* bar;
};

class LayoutTest : public UiTest {
protected:
    // The pointers refer to components owned by the fixture's scene, so they hold for the length
    // of the test as long as nothing destroys the elements.
    Layout Build() {
        Layout l;
        l.dialog = &Box("dialog", {600, 400}, {0, 100});
        // Anchor and pivot are both the top-right corner, so the badge's right edge lies 20 units
        // in from the canvas's right and its top edge 40 units down.
        l.badge = &Element("badge", {1, 1}, {1, 1}, {1, 1}, {300, 120}, {-20, -40});
        // The anchors span the badge, so the size is an offset from the badge's own: 300 - 20 by
        // 120 - 20 gives 280 x 100, a margin of 10 units on each side.
        l.inset = &Element("inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, l.badge);
        // Only the width stretches: a canvas 1080 units wide gives a bar of 980, starting 50 units
        // from the left and 50 from the bottom.
        l.bar = &Element("bar", {0, 0}, {1, 0}, {0.5f, 0}, {-100, 150}, {0, 50});
        return l;
    }
};

// The scale is the geometric mean of width / 1080 and height / 1920. A 1280 x 720 screen gives
// sqrt(1.185 * 0.375) = 2/3 and so a canvas of 1920 x 1080 units; 1080 x 1080 gives 0.75 and 1440
// x 1440.
TEST_F(LayoutTest, ScaleFollowsTheScreenWithAHalfWidthHalfHeightBlend) {
    struct Case {
        int w, h;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, 1},
        {540, 960, 0.5f},
        {2160, 3840, 2},
        {1280, 720, std::sqrt(1280.0f / 1080 * 720.0f / 1920)},  // 2/3
        {1080, 1080, std::sqrt(1080.0f / 1920)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        Step();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(canvas->size().x, c.w / c.scale, 1e-2f);
        EXPECT_NEAR(canvas->size().y, c.h / c.scale, 1e-2f);
        // Whatever the scale, the canvas covers exactly the whole screen in pixels.
        ExpectRectNear(canvas->rectTransform().screenRect(), Rect(0, 0, float(c.w), float(c.h)));
    }
}

TEST_F(LayoutTest, ElementsKeepTheirAnchorsAtEitherWindowSize) {
    Layout l = Build();
    struct Case {
        int w, h;
        Rect dialog, badge, inset, bar;  // screen pixels
    };
    const float k = 2.0f / 3.0f;  // the 1280 x 720 scale
    // Expected rects are worked out by hand from the anchors, with y growing upwards. At scale 0.5
    // the badge's right edge is 540 - 10 = 530 and its top 960 - 20 = 940, which makes the rect
    // (380, 880, 150, 60).
    const Case cases[] = {
        {540, 960, Rect(270 - 150, 480 + 50 - 100, 300, 200), Rect(540 - 10 - 150, 960 - 20 - 60, 150, 60),
         Rect(540 - 10 - 150 + 5, 960 - 20 - 60 + 5, 140, 50), Rect(25, 25, 490, 75)},
        {1280, 720, Rect(640 - 300 * k, 360 + 100 * k - 200 * k, 600 * k, 400 * k),
         Rect(1280 - 20 * k - 300 * k, 720 - 40 * k - 120 * k, 300 * k, 120 * k),
         Rect(1280 - 20 * k - 290 * k, 720 - 40 * k - 110 * k, 280 * k, 100 * k),
         Rect(50 * k, 50 * k, 1280 - 100 * k, 150 * k)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h);
        SetScreen(c.w, c.h);
        Step();
        ExpectRectNear(l.dialog->screenRect(), c.dialog);
        ExpectRectNear(l.badge->screenRect(), c.badge);
        ExpectRectNear(l.inset->screenRect(), c.inset);
        ExpectRectNear(l.bar->screenRect(), c.bar);
        // The same rects in canvas units, from the canvas's bottom-left corner.
        const float s = canvas->scaleFactor();
        const Rect b = c.badge;
        // Dividing by the scale magnifies small errors (0.01 pixels are 0.02 units at scale 0.5),
        // so the tolerance is wider here.
        ExpectRectNear(l.badge->canvasRect(), Rect(b.x / s, b.y / s, b.width / s, b.height / s), 0.05f);
        EXPECT_EQ(l.badge->anchoredPosition(), Vec2(-20, -40)) << "a resize keeps anchored positions";
        EXPECT_EQ(l.inset->anchoredPosition(), Vec2(0, 0));
    }
}

TEST_F(LayoutTest, HitTestingFindsTheTopmostRaycastTargetAtEitherWindowSize) {
    Layout l = Build();
    Graphic* dialog = l.dialog->GetComponent<Image>();
    Graphic* badge = l.badge->GetComponent<Image>();
    Graphic* inset = l.inset->GetComponent<Image>();
    Graphic* bar = l.bar->GetComponent<Image>();
    struct Probe {
        Vec2 canvasPoint;  // from the canvas's bottom-left corner, canvas units
        Graphic* expected;
    };
    for (Vec2 screen : {Vec2(540, 960), Vec2(1280, 720)}) {
        SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
        SetScreen(int(screen.x), int(screen.y));
        Step();
        const Vec2 size = canvas->size();
        // Built anew for each screen because the points depend on the canvas size, 1080 x 1920
        // units and then 1920 x 1080. The dialog reaches 300 units to either side of the centre,
        // so 299 hits and 301 misses. The badge covers 20 to 320 units from the right edge and its
        // child 30 to 310, so a point 25 units in meets only the badge.
        const Probe probes[] = {
            {size * 0.5f + Vec2(0, 100), dialog},
            {size * 0.5f + Vec2(299, 299), dialog},   // its top-right corner, inside
            {size * 0.5f + Vec2(301, 100), nullptr},  // just right of it
            {size - Vec2(20 + 150, 40 + 60), inset},  // the badge's centre: its child is on top
            {size - Vec2(20 + 5, 40 + 60), badge},    // the badge's margin around the child
            {Vec2(size.x * 0.5f, 60), bar},
            {Vec2(10, 60), nullptr},  // left of the bar's inset
        };
        for (const Probe& p : probes) {
            SCOPED_TRACE(::testing::Message()
                         << "canvas point " << p.canvasPoint.x << ", " << p.canvasPoint.y);
            // Raycast takes screen pixels, hence the scaling.
            EXPECT_EQ(events().Raycast(p.canvasPoint * canvas->scaleFactor()), p.expected);
        }
    }
}

// Each obstacle is lifted before the next is set, so every fall-through to the back image has a
// single cause.
TEST_F(LayoutTest, RaycastsSkipWhatCannotCatchThePointer) {
    RectTransform& back = Box("back", {400, 400});
    RectTransform& front = Box("front", {200, 200});
    const Vec2 centre(270, 480);
    Graphic* frontImage = front.GetComponent<Image>();
    Graphic* backImage = back.GetComponent<Image>();
    EXPECT_EQ(events().Raycast(centre), frontImage) << "the later sibling is drawn on top";

    frontImage->SetRaycastTarget(false);
    EXPECT_EQ(events().Raycast(centre), backImage);
    frontImage->SetRaycastTarget(true);
    frontImage->SetEnabled(false);
    EXPECT_EQ(events().Raycast(centre), backImage);
    frontImage->SetEnabled(true);
    front.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    EXPECT_EQ(events().Raycast(centre), backImage);
    front.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true);
    front.transform().SetLocalScale({0, 0, 1});  // a popup shrunk away
    EXPECT_EQ(events().Raycast(centre), backImage);
    front.transform().SetLocalScale({1, 1, 1});
    front.transform().SetLocalEulerAngles({0, 0, 45});  // turned: the corner is off it now
    // The front box is 100 pixels wide here. Turned by 45 degrees, a point at (45, 45) lies 63.6
    // along the box's own axis, past its half-width of 50, while (60, 0) becomes about 42 on both
    // axes and is still inside.
    EXPECT_EQ(events().Raycast(centre + Vec2(45, 45)), backImage);
    EXPECT_EQ(events().Raycast(centre + Vec2(60, 0)), frontImage);

    // A second canvas drawn later covers the first.
    GameObject& top = scene.CreateGameObject("Popup canvas");
    top.AddComponent<Canvas>().SetSortingOrder(5);
    RectTransform& cover = Box("cover", {100, 100}, {0, 0}, &top.GetComponent<Canvas>()->rectTransform());
    // The front image is enabled, full size and blocking again at this point, so only the second
    // canvas's higher sorting order can put the cover ahead of it.
    EXPECT_EQ(events().Raycast(centre), cover.GetComponent<Image>());
}

// An overlay element's world position is its pivot in screen pixels, and placing it by world
// position (an arrow at a border point) moves its anchored position to match.
TEST_F(LayoutTest, WorldPositionsAreScreenPixelsBothWays) {
    RectTransform& hand = Element("hand", {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {200, 300});
    Step();
    // With bottom-left anchors and a centred pivot the position is simply (200, 300) times the
    // scale of 0.5.
    EXPECT_EQ(Vec2(hand.transform().position()), Vec2(100, 150));

    hand.transform().SetPosition({270, 480, 0});
    EXPECT_EQ(hand.anchoredPosition(), Vec2(540, 960)) << "the screen centre in canvas units";
    SetScreen(1280, 720);
    Step();
    EXPECT_EQ(hand.anchoredPosition(), Vec2(540, 960)) << "kept through the resize";
    // The anchored 540 units are what is kept; the pixel position follows the new scale and
    // becomes 360.
    EXPECT_NEAR(hand.transform().position().x, 540 * 2.0f / 3.0f, 1e-3f);
}

TEST_F(LayoutTest, AddingARectTransformKeepsAPlacedObjectWhereItIs) {
    GameObject& o = scene.CreateGameObject("placed", &canvas->transform());
    o.transform().SetLocalPosition({10, 20, 5});
    RectTransform& r = o.AddComponent<RectTransform>();
    // An anchored position has no z, so this also checks that the depth of 5 survives.
    EXPECT_EQ(o.transform().localPosition(), Vec3(10, 20, 5));
    EXPECT_EQ(r.anchoredPosition(), Vec2(10, 20)) << "centre anchors on a centred canvas";
}

}  // namespace
}  // namespace engine::testing
