// Materials: a renderer's material() is its own copy, its shared material is everyone's; named
// floats drive procedural effects, the ring arc among them; assets can be named in files.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/ArcGeometry.h"
#include "engine/render/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class MaterialTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    MeshRenderer& Renderer(const char* name, MaterialPtr m) {
        auto& r = scene.CreateGameObject(name).AddComponent<MeshRenderer>();
        r.SetSharedMaterial(std::move(m));
        return r;
    }
    Scene scene;
};

TEST_F(MaterialTest, OwnCopyChangesOneRendererSharedChangesAll) {
    MaterialPtr ground = Material::Create("ground", Color::kGreen);
    MeshRenderer& a = Renderer("a", ground);
    MeshRenderer& b = Renderer("b", ground);

    a.material().SetColor(Color::kRed);
    EXPECT_EQ(a.sharedMaterial()->color(), Color::kRed);
    EXPECT_EQ(ground->color(), Color::kGreen);
    EXPECT_EQ(b.sharedMaterial(), ground.get());
    EXPECT_EQ(&a.material(), a.sharedMaterial());  // the copy is made once

    ground->SetColor(Color::kBlue);  // a palette change through the shared material
    EXPECT_EQ(b.sharedMaterial()->color(), Color::kBlue);
    EXPECT_EQ(a.sharedMaterial()->color(), Color::kRed);

    // A copied object shares the original's material until it asks for its own.
    GameObject& copy = scene.Instantiate(a.gameObject());
    MeshRenderer& c = *copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(c.sharedMaterial(), a.sharedMaterial());
    c.material().SetAlpha(0.5f);
    EXPECT_EQ(a.sharedMaterial()->alpha(), 1.0f);
    // A renderer without a material gets a white one of its own.
    EXPECT_EQ(Renderer("bare", nullptr).material().color(), Color::kWhite);
}

TEST_F(MaterialTest, NamedFloatsReadZeroUntilSet) {
    Material m("ring");
    EXPECT_FALSE(m.HasFloat("_Arc2"));
    EXPECT_EQ(m.GetFloat("_Arc2"), 0);
    m.SetFloat("_Arc2", 270);
    const int id = Material::PropertyToID("_Arc2");
    EXPECT_EQ(id, Material::PropertyToID("_Arc2"));
    EXPECT_NE(id, Material::PropertyToID("_Arc1"));
    EXPECT_EQ(m.GetFloat(id), 270);
    m.SetFloat(id, 90);
    EXPECT_EQ(m.GetFloat("_Arc2"), 90);
    Material copy = m;
    copy.SetFloat("_Arc2", 0);
    EXPECT_EQ(m.GetFloat("_Arc2"), 90);
}

TEST(ArcTest, RingContractCutsTheArcFromTheEnd) {
    struct Case {
        float arc2;
        float arc1;
        bool set1;
        float start, sweep;
    };
    // The arc runs clockwise from the top; a progress bar writes (1 - value) * 360 to "_Arc2".
    const Case cases[] = {
        {0, 0, false, 90, -360},   // value 1: the whole ring
        {270, 0, false, 90, -90},  // value 0.25: a quarter, top to 3 o'clock
        {360, 0, false, 90, 0},    // value 0: nothing
        {500, 0, false, 90, 0},    // held to 360
        {90, 45, true, 45, -225},  // cut from both ends
    };
    for (const Case& c : cases) {
        Material m;
        m.SetFloat("_Arc2", c.arc2);
        if (c.set1) m.SetFloat("_Arc1", c.arc1);
        const ArcCut cut = ReadArcCut(&m);
        EXPECT_TRUE(cut.active);
        EXPECT_FLOAT_EQ(cut.startDeg, c.start) << c.arc2;
        EXPECT_FLOAT_EQ(cut.sweepDeg, c.sweep) << c.arc2;
    }
    EXPECT_FALSE(ReadArcCut(nullptr).active);
    Material plain;
    EXPECT_FALSE(ReadArcCut(&plain).active);
}

TEST(ArcTest, SectorOfARectFollowsTheSweepAndItsCorners) {
    const Rect r{-1, -1, 2, 2};
    Vec2 out[8];
    // A quarter clockwise from the top: centre, top middle, the top-right corner, right middle.
    int n = SectorOfRect(r, {0, 0}, 90, -90, out, 8);
    ASSERT_EQ(n, 4);
    EXPECT_NEAR(out[1].x, 0, 1e-5f);
    EXPECT_NEAR(out[1].y, 1, 1e-5f);
    EXPECT_NEAR(out[2].x, 1, 1e-5f);
    EXPECT_NEAR(out[2].y, 1, 1e-5f);
    EXPECT_NEAR(out[3].x, 1, 1e-5f);
    EXPECT_NEAR(out[3].y, 0, 1e-5f);
    // The full turn passes all four corners and closes on its start.
    n = SectorOfRect(r, {0, 0}, 90, -360, out, 8);
    EXPECT_EQ(n, 7);
    EXPECT_NEAR(out[6].y, 1, 1e-5f);
    EXPECT_EQ(SectorOfRect(r, {0, 0}, 90, 0, out, 8), 0);
}

TEST(AssetTest, NamesResolveThroughTheLibraryAndUnknownNamesWarnOnce) {
    MaterialPtr m = Material::Create("board");
    RenderAssets::Register<Material>("board", m);
    Asset<Material> named = Asset<Material>::Named("board");
    EXPECT_EQ(named.get(), m.get());
    EXPECT_EQ(named.name(), "board");

    log::Capture capture;
    Asset<Material> missing = Asset<Material>::Named("nope");
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_EQ(missing.get(), nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("No material asset is registered as 'nope'"));
    EXPECT_TRUE(RenderAssets::Remove<Material>("board"));
    EXPECT_EQ(RenderAssets::Find<Material>("board"), nullptr);
}

TEST(AssetTest, LazyAssetsAreMadeOnceOnFirstUseAndReplacedByALaterRegistration) {
    int made = 0;
    RenderAssets::RegisterLazy<Material>("lazy", [&made] {
        ++made;
        return Material::Create("lazy");
    });
    EXPECT_EQ(made, 0);
    EXPECT_EQ(RenderAssets::Find<Texture>("lazy"), nullptr);  // another type, not made
    const MaterialPtr first = RenderAssets::Find<Material>("lazy");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Asset<Material>::Named("lazy").get(), first.get());
    EXPECT_EQ(made, 1);

    const MaterialPtr mine = Material::Create("mine");
    RenderAssets::RegisterLazy<Material>("unmade", [&made] {
        ++made;
        return Material::Create("unmade");
    });
    RenderAssets::Register<Material>("unmade", mine);
    EXPECT_EQ(RenderAssets::Find<Material>("unmade"), mine);
    RenderAssets::Register<Material>("lazy", mine);
    EXPECT_EQ(RenderAssets::Find<Material>("lazy"), mine);
    EXPECT_EQ(made, 1);
    RenderAssets::Remove<Material>("lazy");
    RenderAssets::Remove<Material>("unmade");
}

}  // namespace
}  // namespace engine
