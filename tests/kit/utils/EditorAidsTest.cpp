// The render-side helpers: a ray against a circle, a sprite's world bounds, material alpha and
// detached particle effects.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "kit/utils/BoundryDrower.h"
#include "kit/utils/MaterialExtension.h"
#include "kit/utils/ParticleExtension.h"
#include "kit/utils/RaySphereIntersection.h"

namespace {

using engine::Vec2;
using engine::Vec3;

TEST(RaySphereIntersection, GivesTheFarAndTheNearMeetingPoint) {
    float t1 = 0, t2 = 0;
    // The ray starts at x = -5 and the circle covers x from -1 to 1, so it enters after 4 units
    // and leaves after 6. The larger distance goes to the first output and the smaller to the
    // second.
    EXPECT_TRUE(RaySphereIntersection::DetectIntersection({{-5, 0, 0}, {1, 0, 0}}, {0, 0}, 1, t1, t2));
    EXPECT_FLOAT_EQ(t1, 6);
    EXPECT_FLOAT_EQ(t2, 4);

    // The z parts play no part: a ray leaning out of the plane meets the circle the same way.
    const Vec3 leaning = glm::normalize(Vec3{1, 0, 1});
    EXPECT_TRUE(RaySphereIntersection::DetectIntersection({{-5, 3, 9}, leaning}, {0, 3}, 1, t1, t2));
    // Normalizing {1, 0, 1} leaves an x part of about 0.707. The 4 units to the circle in the
    // plane therefore take a t of about 5.66, because t counts along the ray itself and not along
    // its shadow on the plane.
    EXPECT_FLOAT_EQ(t2, 4 / leaning.x);

    // At y = 2 the ray passes one unit clear of the circle. A miss overwrites both outputs with
    // NaN, so the distances of the earlier hit do not linger in them.
    EXPECT_FALSE(RaySphereIntersection::DetectIntersection({{-5, 2, 0}, {1, 0, 0}}, {0, 0}, 1, t1, t2));
    EXPECT_TRUE(std::isnan(t1));
    EXPECT_TRUE(std::isnan(t2));
}

class EditorAidsTest : public ::testing::Test {
protected:
    // The clock is global, so it is set back before each test runs frames.
    EditorAidsTest() { engine::Time::Reset(); }
    engine::Scene scene;
};

TEST_F(EditorAidsTest, RayPositionsBecomeWorldPositionsOnCreation) {
    engine::GameObject& object = scene.CreateGameObject("ray");
    object.transform().SetPosition({10, 0, 0});
    scene.BeginBuild();
    auto& aid = object.AddComponent<RaySphereIntersection>();
    aid._center = {1, 1, 0};
    aid._rayOrigin = {-4, 0, 0};
    // The fields are filled between BeginBuild and EndBuild, as offsets from the object. After
    // EndBuild its position has been added once: 1 + 10 = 11 for the centre and -4 + 10 = 6 for
    // the origin.
    scene.EndBuild(object);
    EXPECT_EQ(aid._center, Vec3(11, 1, 0));
    EXPECT_EQ(aid._rayOrigin, Vec3(6, 0, 0));
    EXPECT_EQ(aid._radius, 1);
}

TEST_F(EditorAidsTest, BoundsFollowTheSpriteEveryFrame) {
    engine::GameObject& object = scene.CreateGameObject("sprite");
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    const auto texture = engine::Texture::Create(2, 2, std::vector<engine::Rgba8>(4));
    sprite.SetSprite(engine::Sprite::Create(texture, {0, 0, 200, 100}));  // 2 by 1 units, centred
    object.transform().SetPosition({1, 2, 0});
    object.transform().SetLocalScale({2, 1, 1});
    auto& drawer = object.AddComponent<BoundryDrower>();
    EXPECT_EQ(drawer.targetBounds().extents, Vec3(0, 0, 0)) << "no renderer is set until an edit";

    drawer.OnValidate();  // takes the sprite renderer beside it
    EXPECT_EQ(drawer.targetBounds().center, Vec3(1, 2, 0));
    // Extents are half sizes: a width of 2 units scaled by 2 gives 4, hence 2, and a height of 1
    // gives 0.5.
    EXPECT_EQ(drawer.targetBounds().extents, Vec3(2, 0.5f, 0));

    object.transform().SetRotation(engine::Euler(0, 0, 90));
    object.transform().SetPosition({0, 0, 0});
    // No second OnValidate is called; running a frame is enough to refresh the bounds. The quarter
    // turn swaps the half sizes 2 and 0.5, and a tolerance absorbs the rounding of the rotation.
    scene.Frame(0.02f);
    EXPECT_LT(glm::length(drawer.targetBounds().center), 1e-5f);
    EXPECT_LT(glm::length(drawer.targetBounds().extents - Vec3(0.5f, 2, 0)), 1e-5f) << "turned a quarter";

    sprite.SetSprite(engine::Sprite::Create(texture, {0, 0, 200, 100}, {0, 0}));  // pivot at a corner
    object.transform().SetRotation(engine::kIdentity);
    object.transform().SetLocalScale({1, 1, 1});
    sprite.SetFlipX(true);
    scene.Frame(0.02f);
    // With the pivot at the corner the quad runs from x = 0 to 2. Flipped, it runs from -2 to 0,
    // so its centre moves from 1 to -1, while y keeps its centre at 0.5.
    EXPECT_EQ(drawer.targetBounds().center, Vec3(-1, 0.5f, 0)) << "a flip mirrors the quad about the origin";
}

TEST_F(EditorAidsTest, ADetachedEffectPlaysOnItsOwnAndGoesAway) {
    engine::GameObject& jelly = scene.CreateGameObject("jelly");
    jelly.transform().SetPosition({3, 4, 0});
    engine::GameObject& burst = scene.CreateGameObject("burst", &jelly.transform());
    burst.transform().SetLocalPosition({1, 0, 0});
    auto& effect = burst.AddComponent<engine::ParticleSystem>();
    effect.playOnAwake = false;
    // The effect is stopped first, so that it playing later is the work of PlayDetached.
    effect.Stop();
    // The handle tests false once its object is destroyed, where the plain reference would dangle.
    const engine::Ref<engine::GameObject> handle(&burst);

    ParticleExtension::PlayDetached(effect, 0.5f);
    EXPECT_EQ(burst.transform().parent(), nullptr);
    EXPECT_EQ(burst.transform().position(), Vec3(4, 4, 0)) << "world placement kept";
    EXPECT_TRUE(effect.isPlaying());

    scene.Destroy(jelly);  // the effect no longer goes with its former parent
    // Twenty frames of 0.02 s make 0.4 s, short of the 0.5 s lifetime, and ten more make 0.6 s.
    // Both checks keep clear of 0.5 s itself, where rounding could decide the frame.
    for (int i = 0; i < 20; ++i) scene.Frame(0.02f);
    EXPECT_TRUE(handle) << "still there before its time";
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_FALSE(handle) << "destroyed half a second later";
}

TEST(MaterialExtension, SetsTheMainColoursAlphaOnly) {
    engine::Material material("m", {0.2f, 0.4f, 0.6f, 1});
    MaterialExtension::SetAlpha(material, 0.25f);
    EXPECT_EQ(material.color(), engine::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

}  // namespace
