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

TEST_F(JellyGameTest, AJellyDroppedOntoAThornPopsWithAFlierABurstAndASplash) {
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

// The pop's two effects keep their own clocks from the moment of the pop: the burst 1.5 s, the
// splash 1.8 s, fading out over its first 1.5 s with the tweens' default ease (out-quad).
TEST_F(JellyGameTest, TheBurstAndTheSplashLastTheirOwnTimesAndTheSplashFadesOut) {
    MakeLevel({.jellies = Spread(2), .thorns = {{0, -4}}});
    Step();
    const LevelParts level = Loaded();
    Touch(*level.jellies[0], *level.thorns[0]);
    engine::Ref<GameObject> burst(FindRoot(scene, "colorExp"));
    engine::Ref<GameObject> splash(FindRoot(scene, "splash"));
    ASSERT_TRUE(burst && splash);
    auto* decal = splash->GetComponent<engine::SpriteRenderer>();
    EXPECT_FLOAT_EQ(decal->alpha(), 1.0f);

    StepSeconds(0.75f);
    EXPECT_NEAR(decal->alpha(), 0.25f, 0.03f) << "half-way through an out-quad fade";
    StepSeconds(0.70f);  // 1.45 s
    EXPECT_TRUE(burst) << "the burst lasts 1.5 s";
    EXPECT_GT(decal->alpha(), 0.0f);
    StepSeconds(0.10f);  // 1.55 s
    EXPECT_FALSE(burst);
    ASSERT_TRUE(splash);
    EXPECT_FLOAT_EQ(decal->alpha(), 0.0f) << "faded out by 1.5 s";
    StepSeconds(0.20f);  // 1.75 s
    EXPECT_TRUE(splash) << "the splash lasts 1.8 s";
    StepSeconds(0.10f);  // 1.85 s
    EXPECT_FALSE(splash);
}

// 7 ÷ 10 in single precision, widened to double, is 0.699999988...: below 0.7, so Skip comes with
// the 8th pop; likewise 14 ÷ 20. A lone jelly's pop offers Skip and wins in the same call (played
// first, while the game is started; the later cases pop on after that win).
TEST_F(JellyGameTest, SkipIsOfferedOnceFromSeventyPercentInSinglePrecision) {
    struct Case {
        int jellies;
        int offeredAfter;
    };
    const Case cases[] = {{1, 1}, {10, 8}, {20, 15}, {4, 3}};
    for (const Case& c : cases) MakeLevel({.jellies = Spread(c.jellies), .thorns = {{0, -4}}});
    std::vector<int> offers;  // pop count at each offer
    int pops = 0;
    levels->SkipButtonShowEvent.Subscribe([&](bool shown) {
        if (shown) offers.push_back(pops);
    });
    int wins = 0;
    detector->LevelCompletedEvent.Subscribe([&] { ++wins; });

    Step();
    StartPlay();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.jellies << " jellies");
        if (i > 0) {
            levels->LoadLevel(static_cast<int>(i));
            Step();
        }
        LevelParts level = Loaded();
        ASSERT_EQ(level.population->initialCount(), c.jellies);
        offers.clear();
        for (pops = 1; pops <= c.jellies; ++pops) {
            Touch(*level.jellies[static_cast<std::size_t>(pops - 1)], *level.thorns[0]);
            EXPECT_FLOAT_EQ(ProgressBar(), static_cast<float>(pops) / static_cast<float>(c.jellies));
            if (i == 0) {
                EXPECT_EQ(wins, 1) << "in the call of the pop";
            }
        }
        EXPECT_EQ(offers, std::vector<int>{c.offeredAfter}) << "offered once, after that pop";
        Step();
    }
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 1);
}

TEST_F(JellyGameTest, SkipWithThreeOfFourPoppedWinsAtSeventyFivePercent) {
    MakeLevel({.jellies = Spread(4), .thorns = {{0, -4}}});
    Step();
    StartPlay();
    std::vector<float> reported;
    detector->LevelProgressUpdateEvent.Subscribe([&](float p) { reported.push_back(p); });
    const LevelParts level = Loaded();
    for (int i = 0; i < 3; ++i) Touch(*level.jellies[static_cast<std::size_t>(i)], *level.thorns[0]);
    EXPECT_TRUE(reported.empty()) << "a jelly is left";

    ui->OnSkipBtnClick();
    EXPECT_EQ(reported, std::vector<float>{0.75f});
    EXPECT_TRUE(detector->IsGameWon());
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_FLOAT_EQ(ProgressBar(), 0.75f);
    EXPECT_EQ(store.GetInt("CurrentLevel"), 1);

    ui->OnSkipBtnClick();
    EXPECT_EQ(reported.size(), 1u) << "a second win in the same level has no effect";
}

TEST_F(JellyGameTest, OnlyThornsPopJellies) {
    MakeLevel({.jellies = Spread(2), .thorns = {{0, -4}}, .bombs = {{4, 3}}});
    Step();
    StartPlay();
    const LevelParts level = Loaded();
    engine::log::Capture log;
    GameObject& floor = level.root->transform().GetChild(0)->GetChild(0)->gameObject();  // board/floor
    for (GameObject* other : {&floor, &level.jellies[1]->gameObject(), level.bombs[0]}) {
        SCOPED_TRACE(other->name());
        Touch(*level.jellies[0], *other);
    }
    Step();
    EXPECT_EQ(level.population->Jellies().size(), 2u);
    EXPECT_EQ(audio().played().size(), 0u);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(level.thorns[0]->transform().parent()->childCount(), 2) << "no flier";
}

// Several thorn reports before the removal takes effect at the end of the frame: each one plays
// the effects and a bubble, but the count does not change again.
TEST_F(JellyGameTest, RepeatedThornReportsBeforeTheRemovalCountOnce) {
    MakeLevel({.jellies = Spread(2), .thorns = {{-2, -4}, {2, -4}}});
    Step();
    StartPlay();
    const LevelParts level = Loaded();
    Touch(*level.jellies[0], *level.thorns[0]);
    Touch(*level.jellies[0], *level.thorns[1]);
    Touch(*level.jellies[0], *level.thorns[0]);
    EXPECT_EQ(level.population->Jellies().size(), 1u);
    EXPECT_FLOAT_EQ(level.population->GetProgress(), 0.5f);
    EXPECT_EQ(PlayedCount(kBubble), 3);
    EXPECT_EQ(CountRoots(scene, "colorExp"), 3);
    EXPECT_EQ(level.thorns[0]->transform().parent()->childCount(), 3 + 3)
        << "floor, two thorns, three fliers";
    Step();
    EXPECT_EQ(Loaded().jellies.size(), 1u);
}

// Replay and Skip in one frame: the level on its way out is not the loaded level, so only the
// new copy answers, with its own progress. A level without jellies reports 0, not 0 ÷ 0.
TEST_F(JellyGameTest, SkipReachesOnlyTheLoadedLevel) {
    MakeLevel({.jellies = Spread(4), .thorns = {{0, -4}}});
    MakeLevel({.thorns = {{0, -4}}});
    Step();
    StartPlay();
    std::vector<float> reported;
    detector->LevelProgressUpdateEvent.Subscribe([&](float p) { reported.push_back(p); });
    const LevelParts first = Loaded();
    for (int i = 0; i < 3; ++i) Touch(*first.jellies[static_cast<std::size_t>(i)], *first.thorns[0]);

    levels->LoadLevel(1);
    ui->OnSkipBtnClick();
    EXPECT_EQ(reported, std::vector<float>{0.0f});
    Step();
    EXPECT_EQ(Loaded().population->initialCount(), 0);
}

}  // namespace
}  // namespace jellytest
