// Jellies and level progress: a jelly that touches a thorn pops with a "+1" flier above the
// thorn, a colour burst and a splash that outlive it, and a bubble; the population counts it,
// moves the progress bar, offers Skip from 70 % on and reports the win when none is left.
//
//   level template: JelliesManager on the root; each jelly has SoftBody2D, JellyController and
//   JellieViewController; thorns are tagged "Thorn" and carry a ThornController.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Slider.h"
#include "game/jelly/JellieViewController.h"
#include "kit/ui/LevelProgressController.h"

namespace jellytest {
namespace {

GameObject* FindRoot(engine::Scene& scene, std::string_view name) {
    for (GameObject* root : scene.roots())
        if (root->name() == name) return root;
    return nullptr;
}

int CountRoots(engine::Scene& scene, std::string_view name) {
    int n = 0;
    for (GameObject* root : scene.roots()) n += root->name() == name;
    return n;
}

TEST_F(GameTest, AJellyDroppedOntoAThornPopsWithAFlierABurstAndASplash) {
    MakeLevel({.jellies = {{0, 3}, {4, -4}}, .thorns = {{0, -4}}});
    Step();
    StartPlay();
    const LevelParts level = Loaded();
    ASSERT_EQ(level.jellies.size(), 2u);
    ASSERT_EQ(level.population->initialCount(), 2);
    engine::Ref<GameObject> falling(&level.jellies[0]->gameObject());
    const Vec3 thornAt = level.thorns[0]->transform().position();

    engine::log::Capture log;
    SetGravity(engine::Physics2DWorld::kDefaultGravity);
    int frames = 0;
    while (level.population->Jellies().size() == 2 && frames < 120) {
        Step();
        ++frames;
    }
    ASSERT_EQ(level.population->Jellies().size(), 1u) << "the jelly fell onto the thorn";
    EXPECT_FALSE(falling) << "gone at the end of the frame of the pop";

    EXPECT_EQ(log.Count(engine::log::Level::Info, "Add jelly"), 1);
    EXPECT_EQ(log.Count(engine::log::Level::Info, "Jelly (GameObject) collided Thorn (GameObject)"), 1);
    EXPECT_EQ(PlayedCount(kBubble), 1);
    EXPECT_FLOAT_EQ(level.population->GetProgress(), 0.5f);
    EXPECT_FLOAT_EQ(ProgressBar(), 0.5f);
    EXPECT_FALSE(detector->IsGameWon()) << "one jelly is left";

    // The flier rides with the board, one unit above the thorn, reading +1.
    ASSERT_EQ(level.thorns[0]->transform().parent()->childCount(), 3) << "floor, thorn and the flier";
    engine::Ref<GameObject> flier(&level.thorns[0]->transform().parent()->GetChild(2)->gameObject());
    auto* label = flier->GetComponent<engine::TextLabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "+1");
    EXPECT_NEAR(flier->transform().position().x, thornAt.x, 1e-3f);
    EXPECT_NEAR(flier->transform().position().y, thornAt.y + 1, 0.05f);

    // The burst wears the jelly's skin; the splash its colour; both at the top of the scene.
    GameObject* burst = FindRoot(scene, "colorExp");
    GameObject* splash = FindRoot(scene, "splash");
    ASSERT_NE(burst, nullptr);
    ASSERT_NE(splash, nullptr);
    auto* sparks =
        burst->transform().GetChild(0)->gameObject().GetComponent<engine::ParticleSystemRenderer>();
    EXPECT_EQ(burst->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterial(),
              sparks->sharedMaterial());
    ASSERT_NE(sparks->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(sparks->sharedMaterial()->mainTexture()->width(), 2);
    auto* decal = splash->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(decal->sprite(), nullptr);
    EXPECT_GT(decal->alpha(), 0.8f) << "fading from opaque";

    StepSeconds(0.6f);
    EXPECT_FALSE(flier) << "a flier lives half a second";
    StepSeconds(1.0f);
    EXPECT_EQ(FindRoot(scene, "colorExp"), nullptr) << "the burst goes after 1.5 s";
    ASSERT_EQ(FindRoot(scene, "splash"), splash) << "the splash is still there";
    EXPECT_NEAR(decal->alpha(), 0.0f, 1e-4f) << "faded out by 1.5 s";
    StepSeconds(0.3f);
    EXPECT_EQ(CountRoots(scene, "splash"), 0) << "the splash goes after 1.8 s";
}

}  // namespace
}  // namespace jellytest
