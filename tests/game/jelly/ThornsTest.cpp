// Thorns, bombs and score fliers. A bomb that touches a thorn sets both off: the thorn's blast is
// detached and played, its visible part hidden, the bomb flushes red, swells its blast and goes,
// the explosion sounds and the level is lost (once, and only while the game runs).
//
//   TextFlierManager::Instance()->CreateFlier(position, 1, parent);   // "+1", rising 0.2 in 0.5 s
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "game/jelly/TextFlierManager.h"

namespace jellytest {
namespace {

// Finds a top-level object by name (detached effects, fliers made without a parent).
GameObject* Root(engine::Scene& scene, std::string_view name) {
    for (GameObject* root : scene.roots())
        if (root->name() == name) return root;
    return nullptr;
}

TEST_F(JellyGameTest, FliersReadPlusTheScoreFadeInRiseAndGo) {
    struct Case {
        int score;
        const char* text;
    };
    for (const Case& c : {Case{1, "+1"}, Case{0, "+0"}, Case{-5, "-5"}, Case{1234, "+1234"}})
        EXPECT_EQ(TextFlierManager::ScoreText(c.score), c.text);

    MakeLevel({});
    Step();
    TextFlierManager::Instance()->Test();
    GameObject* flier = Root(scene, "flierTemplate");
    ASSERT_NE(flier, nullptr) << "at the top of the scene";
    engine::Ref<GameObject> alive(flier);
    auto* label = flier->GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->text(), "+99");
    ExpectNear(flier->transform().position(), {0, 0, 0});
    EXPECT_FLOAT_EQ(label->alpha(), 0.0f);

    StepSeconds(0.3f);
    EXPECT_NEAR(label->alpha(), 1.0f, 1e-4f) << "faded in over 0.3 s";
    EXPECT_GT(flier->transform().position().y, 0.1f);
    Step(11);
    ASSERT_TRUE(alive);
    EXPECT_NEAR(flier->transform().position().y, 0.2f, 0.01f);
    Step(2);
    EXPECT_FALSE(alive) << "gone once it has risen, after 0.5 s";
}

// The flier is made one unit above the thorn in the world, whichever way the board is turned, and
// then belongs to the board, keeping that world place.
TEST_F(JellyGameTest, AFlierOnATurnedBoardStandsAboveTheThornInTheWorld) {
    MakeLevel({.jellies = Spread(2), .thorns = {{0, -4}}});
    Step();
    engine::Rigidbody2D* board = rotation->RotationTarget();
    board->SetRotation(90);
    Step();
    const LevelParts level = Loaded();
    const Vec3 thornAt = level.thorns[0]->transform().position();
    ASSERT_NEAR(thornAt.x, 4, 1e-3f) << "the board's (0, -4) turned a quarter counter-clockwise";
    ASSERT_NEAR(thornAt.y, 0, 1e-3f);

    Touch(*level.jellies[0], *level.thorns[0]);
    engine::Transform& boardTransform = *level.thorns[0]->transform().parent();
    ASSERT_EQ(boardTransform.childCount(), 3) << "floor, thorn and the flier";
    engine::Transform& flier = *boardTransform.GetChild(2);
    ExpectNear(flier.position(), thornAt + Vec3(0, 1, 0));
    ExpectNear(flier.localPosition(), {1, -4, 0}, 1e-3f);
}

TEST_F(JellyGameTest, TwoJelliesPoppingOnOneThornInOneFrameMakeTwoFliers) {
    MakeLevel({.jellies = {{-2, 0}, {2, 0}}, .thorns = {{0, -4}}});
    Step();
    const LevelParts level = Loaded();
    engine::Transform& board = *level.thorns[0]->transform().parent();
    Touch(*level.jellies[0], *level.thorns[0]);
    Touch(*level.jellies[1], *level.thorns[0]);
    ASSERT_EQ(board.childCount(), 4) << "floor, thorn and two fliers";
    for (int i : {2, 3})
        EXPECT_EQ(board.GetChild(i)->gameObject().GetComponent<engine::TextLabel>()->text(), "+1");
    EXPECT_FALSE(detector->IsGameWon()) << "all popped before the first press: no win";
    Step();
    EXPECT_TRUE(Loaded().jellies.empty());
}

// The intended loss: a bomb dropped onto a thorn, in a running game.
TEST_F(JellyGameTest, ABombDroppedOntoAThornLosesTheLevelOnce) {
    MakeLevel({.jellies = Spread(0), .thorns = {{0, -4}}, .bombs = {{0, 0}}});
    Step();
    StartPlay();
    int failed = 0, lost = 0;
    detector->LevelFailedEvent.Subscribe([&] { ++failed; });
    game->LevelFailEvent.Subscribe([&](int index) { lost += index == 0; });
    LevelParts level = Loaded();
    engine::Ref<GameObject> bomb(&level.bombs[0]->transform().parent()->gameObject());
    GameObject& thorn = *level.thorns[0];
    auto* thornExp = thorn.transform().GetChild(1)->gameObject().GetComponent<engine::ParticleSystem>();
    auto* bombExp = bomb->transform().GetChild(1)->gameObject().GetComponent<engine::ParticleSystem>();
    engine::Material* body = &level.bombs[0]->GetComponent<engine::MeshRenderer>()->material();

    SetGravity(engine::Physics2DWorld::kDefaultGravity);
    for (int frames = 0; failed == 0 && frames < 120; ++frames) Step();
    ASSERT_EQ(failed, 1) << "the bomb fell onto the thorn";
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(detector->IsGameLost());
    EXPECT_FALSE(game->IsGameStarted());
    EXPECT_FALSE(pointer->IsInputEnabled) << "the board is switched off";
    EXPECT_EQ(PlayedCount(kExplosion), 1);

    EXPECT_EQ(thornExp->transform().parent(), nullptr) << "the thorn's blast is detached";
    EXPECT_TRUE(thornExp->isPlaying());
    EXPECT_FALSE(thorn.transform().GetChild(0)->gameObject().activeSelf()) << "its view hidden";
    EXPECT_EQ(bombExp->transform().parent(), nullptr);
    EXPECT_TRUE(bombExp->isPlaying());

    StepSeconds(0.1f);
    EXPECT_GT(bombExp->transform().localScale().x, 1.05f);
    EXPECT_LT(body->color().g, 0.9f) << "flushing red";
    StepSeconds(0.15f);
    EXPECT_FALSE(bomb) << "the bomb goes when its blast has swollen to 1.3";
    ExpectNear(bombExp->transform().localScale(), Vec3(1.3f));
    EXPECT_NE(Root(scene, bombExp->gameObject().name()), nullptr)
        << "the blast stays at the top of the scene";
    EXPECT_EQ(failed, 1);
}

// A bomb that touches thorns when the level cannot be lost: the effects all play, the outcome
// stands. Before the first press; after a win; and one bomb on two thorns in a running game.
TEST_F(JellyGameTest, BombContactsPlayTheirEffectsWhateverTheOutcome) {
    MakeLevel({.jellies = Spread(1), .thorns = {{-2, -4}, {2, -4}}, .bombs = {{4, 3}}});
    int failed = 0;
    detector->LevelFailedEvent.Subscribe([&] { ++failed; });
    Step();

    auto bombTouches = [&](GameObject& thorn) {
        engine::Collision2D c;
        c.gameObject = Loaded().bombs[0];
        for (const auto& comp : thorn.components()) comp->OnCollisionEnter2D(c);
    };
    {
        SCOPED_TRACE("before the first press");
        bombTouches(*Loaded().thorns[0]);
        EXPECT_EQ(failed, 0);
        EXPECT_FALSE(detector->IsGameLost());
        EXPECT_EQ(PlayedCount(kExplosion), 1);
        EXPECT_FALSE(Loaded().thorns[0]->transform().GetChild(0)->gameObject().activeSelf());
    }
    StartPlay();
    levels->LoadCurrentLevel();
    Step();
    Touch(*Loaded().jellies[0], *Loaded().thorns[0]);
    ASSERT_TRUE(detector->IsGameWon());
    {
        SCOPED_TRACE("after the win");
        bombTouches(*Loaded().thorns[1]);
        EXPECT_EQ(failed, 0);
        EXPECT_TRUE(detector->IsGameWon());
        EXPECT_EQ(PlayedCount(kExplosion), 2);
    }
    ui->OnReplayBtnClick();
    Step();
    ASSERT_TRUE(game->IsGameStarted());
    {
        SCOPED_TRACE("one bomb on two thorns");
        const LevelParts level = Loaded();
        bombTouches(*level.thorns[0]);
        bombTouches(*level.thorns[1]);
        EXPECT_EQ(failed, 1) << "lost once";
        for (GameObject* thorn : level.thorns)
            EXPECT_FALSE(thorn->transform().GetChild(0)->gameObject().activeSelf());
        EXPECT_EQ(PlayedCount(kExplosion), 4);
        // The population counts on after the loss; its win report is refused.
        Touch(*level.jellies[0], *level.thorns[0]);
        EXPECT_FLOAT_EQ(ProgressBar(), 1.0f);
        EXPECT_TRUE(detector->IsGameLost());
        EXPECT_FALSE(detector->IsGameWon());
    }
}

}  // namespace
}  // namespace jellytest
