// Round art drawn through its footprint (only the disc or band its pixels lie in) must look
// exactly as the whole quad does, turned and stretched, while covering far fewer pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "SoftwareTarget.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCoverage.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

// A frame's pixels from the bottom-left, row by row.
struct Frame {
    std::vector<Rgba8> pixels;
    double overdraw = 0;
};

// One sprite, turned and stretched, on a 320 x 320 target (orthographic size 4: 40 pixels a unit),
// about as large as its texture: shrunk further, SDL's nearest sampling would pick other texels
// for the slightest change of texture coordinates.
constexpr int kSide = 320;
const Color kClear = Color::FromHexRgb(0x203040);

Frame Draw(const SpritePtr& sprite, Vec3 scale, float turn) {
    Time::Reset();
    Screen::Reset();
    testing::SoftwareTarget target(kSide, kSide);
    Frame f;
    {
        Scene scene;
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        Camera& camera = cam.AddComponent<Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(4);
        camera.SetBackgroundColor(kClear);
        cam.transform().SetPosition({0, 0, -10});
        scene.Service<RenderService>().SetRenderer(target.renderer());
        GameObject& o = scene.CreateGameObject("art");
        o.transform().SetLocalScale(scale);
        o.transform().SetLocalEulerAngles({0, 0, turn});
        auto& r = o.AddComponent<SpriteRenderer>();
        r.SetSprite(sprite);
        r.SetColor(Color(1.0f, 0.8f, 0.6f, 0.9f));
        scene.Frame(1.0f / 60);
        f.overdraw = Overdraw(scene.Service<RenderService>().drawList());
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) f.pixels.push_back(target.At(x, y));
    }
    Screen::Reset();
    return f;
}

TEST(RoundSpriteTest, AFootprintDrawsTheSamePixelsAsTheWholeQuad) {
    ProceduralArt::RegisterDefaults();
    struct Case {
        const char* name;
        double most;  // of the quad's coverage, at most
    };
    // The art covers 6 x 4.5 units of the 8 x 8 in view.
    for (const Case c :
         {Case{"ring", 0.5}, Case{"circle", 0.85}, Case{"radialGradient", 0.9}, Case{"softCircle", 0.9}}) {
        SCOPED_TRACE(c.name);
        const SpritePtr round = RenderAssets::Find<Sprite>(c.name);
        ASSERT_TRUE(round && round->hasFootprint());
        const SpritePtr quad = Sprite::Create(round->texturePtr(), round->rect(), round->pivot(),
                                              round->pixelsPerUnit(), round->border(), c.name);
        for (const float turn : {0.0f, 33.0f}) {
            SCOPED_TRACE(turn);
            const Vec3 scale{6 / round->size().x, 4.5f / round->size().y, 1};
            const Frame a = Draw(round, scale, turn), b = Draw(quad, scale, turn);
            // SDL's software renderer rounds each vertex's texture coordinates to whole texels, so
            // another triangulation may sample a texel over, and flat art ends where its soft
            // edge is half covered: each pixel is compared with the quad's pixels around it,
            // three pixels (a texel and a half here) each way.
            int unlike = 0;
            for (int y = 0; y < kSide; ++y)
                for (int x = 0; x < kSide; ++x) {
                    const Rgba8 p = a.pixels[std::size_t(y * kSide + x)];
                    bool near = false;
                    for (int dy = -3; dy <= 3 && !near; ++dy)
                        for (int dx = -3; dx <= 3 && !near; ++dx) {
                            const int u = std::clamp(x + dx, 0, kSide - 1), v = std::clamp(y + dy, 0, kSide - 1);
                            const Rgba8 q = b.pixels[std::size_t(v * kSide + u)];
                            near = std::abs(p.r - q.r) <= 3 && std::abs(p.g - q.g) <= 3 && std::abs(p.b - q.b) <= 3;
                        }
                    unlike += !near;
                }
            // A few strays where the soft edge is cut; a piece of the art left out is hundreds.
            EXPECT_LE(unlike, 8);
            EXPECT_LT(a.overdraw - 1, c.most * (b.overdraw - 1));
        }
    }
}

}  // namespace
}  // namespace engine
