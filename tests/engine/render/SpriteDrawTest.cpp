// Overlay sprites in screen pixels, drawn by the software renderer: pies and bars fill from their
// origin, sliced panels keep their round corners, a screen transform turns an element.
#include <gtest/gtest.h>

#include "SoftwareTarget.h"
#include "engine/render/DrawList.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SpriteDraw.h"

namespace engine {
namespace {

using testing::Near;

class SpriteDrawTest : public ::testing::Test {
protected:
    void Draw() {
        device.Execute(list);
        list.Reset(200, 200);
        list.Fill(Rect{0, 0, 200, 200}, Color::kBlack);
    }
    void SetUp() override {
        list.Reset(200, 200);
        list.Fill(Rect{0, 0, 200, 200}, Color::kBlack);
    }

    testing::SoftwareTarget target{200, 200};
    RenderDevice device{target.renderer()};
    DrawList list;
    SpritePtr white = Sprite::Whole(ProceduralArt::White(16));
};

TEST_F(SpriteDrawTest, RadialFillStartsAtItsOriginAndTurnsClockwise) {
    // A quarter from 6 o'clock clockwise: the lower-left quarter of the square.
    DrawFilledSprite(list, *white, Rect{0, 0, 200, 200}, Color::kGreen,
                     FillSpec{FillMethod::Radial360, 0.25f});
    Draw();
    EXPECT_TRUE(Near(target.At(40, 60), Color::kGreen));
    EXPECT_TRUE(Near(target.At(60, 160), Color::kBlack));
    EXPECT_TRUE(Near(target.At(160, 40), Color::kBlack));
    // Counter-clockwise from the top, three quarters: all but the upper-right quarter.
    DrawFilledSprite(list, *white, Rect{0, 0, 200, 200}, Color::kGreen,
                     FillSpec{FillMethod::Radial360, 0.75f, FillOrigin::Top, false});
    Draw();
    EXPECT_TRUE(Near(target.At(40, 160), Color::kGreen));
    EXPECT_TRUE(Near(target.At(160, 40), Color::kGreen));
    EXPECT_TRUE(Near(target.At(160, 160), Color::kBlack));
}

TEST_F(SpriteDrawTest, BarsFillFromTheirEdge) {
    DrawFilledSprite(list, *white, Rect{0, 0, 200, 200}, Color::kRed,
                     FillSpec{FillMethod::Horizontal, 0.5f, FillOrigin::Left});
    Draw();
    EXPECT_TRUE(Near(target.At(90, 100), Color::kRed));
    EXPECT_TRUE(Near(target.At(110, 100), Color::kBlack));
    DrawFilledSprite(list, *white, Rect{0, 0, 200, 200}, Color::kRed,
                     FillSpec{FillMethod::Vertical, 0.25f, FillOrigin::Top});
    Draw();
    EXPECT_TRUE(Near(target.At(100, 190), Color::kRed));
    EXPECT_TRUE(Near(target.At(100, 140), Color::kBlack));
}

TEST_F(SpriteDrawTest, SlicedPanelsKeepTheirCornersAtAnySize) {
    const SpritePtr panel = ProceduralArt::RoundedRectSprite(64, 64, 24);
    DrawSlicedSprite(list, *panel, Rect{0, 50, 200, 100}, Color::kWhite);
    Draw();
    EXPECT_TRUE(Near(target.At(2, 52), Color::kBlack));     // outside the rounded corner
    EXPECT_TRUE(Near(target.At(100, 52), Color::kWhite));   // along the bottom edge
    EXPECT_TRUE(Near(target.At(2, 100), Color::kWhite));    // along the left edge
    EXPECT_TRUE(Near(target.At(197, 147), Color::kBlack));  // the far corner too
    // Stretched plainly, the same corner would be filled much further in.
    DrawSprite(list, *panel, Rect{0, 50, 200, 100}, Color::kWhite);
    Draw();
    EXPECT_TRUE(Near(target.At(8, 54), Color::kBlack));
    EXPECT_TRUE(Near(target.At(100, 52), Color::kWhite));
}

TEST_F(SpriteDrawTest, ScreenTransformTurnsAnElementAboutItsPivot) {
    // A bar 160 x 20 centred on (100, 100), turned a quarter: now standing upright.
    DrawSprite(list, *white, Rect{20, 90, 160, 20}, Color::kYellow, ScreenTransform::Around({100, 100}, 90));
    Draw();
    EXPECT_TRUE(Near(target.At(100, 170), Color::kYellow));
    EXPECT_TRUE(Near(target.At(170, 100), Color::kBlack));
}

}  // namespace
}  // namespace engine
