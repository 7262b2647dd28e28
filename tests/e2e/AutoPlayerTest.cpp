// What the built-in player judges by: a rehearsal of a turn on a copy of the level's physics, which
// foresees pops and bombs and leaves the game itself untouched, and the distance field that measures
// the way to a thorn around the walls; and the player itself on a level it cannot win.
#include <gtest/gtest.h>

#include <cmath>

#include "GameScene.h"
#include "app/AutoPlayer.h"
#include "app/ThornDistanceField.h"
#include "app/TurnRehearsal.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/TextLabel.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironent.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"

namespace e2e {
namespace {

class Rehearsal : public GameScene {
protected:
    TurnRehearsal Make() {
        engine::GameObject* level = Level();
        return TurnRehearsal(*scene, *level, *level->GetComponent<LevelEnvironent>()->rotationTarget);
    }
    int Remaining() { return int(Population()->Jellies().size()); }
    int Fliers() const {
        int n = 0;
        scene->ForEachInHierarchy([&](engine::GameObject& o) {
            if (auto* label = o.GetComponent<engine::TextLabel>()) n += label->text() == "+1";
            return true;
        });
        return n;
    }
};

TEST_F(Rehearsal, ForeseesThePopOfAFallingJellyWithoutPoppingIt) {
    Load(kDrop);
    Step(35);
    const std::size_t objects = scene->objectCount();
    const RehearsalOutcome o = Make().Play(RehearsalLeg{0, 2}, 75);
    EXPECT_EQ(o.pops, 1);
    EXPECT_FALSE(o.bombHit);
    // It fell for a little over a second from launch; about half a second of that is past.
    EXPECT_GT(o.firstPopAt, 0.3f);
    EXPECT_LT(o.firstPopAt, 1.5f);
    EXPECT_TRUE(o.left.empty());

    // The game saw none of it: the jelly is still falling, and nothing was added to the scene.
    EXPECT_EQ(engine::Scene::Active(), scene.get());
    EXPECT_EQ(Remaining(), 1);
    EXPECT_EQ(scene->objectCount(), objects);
    EXPECT_EQ(Fliers(), 0);
    ASSERT_TRUE(StepUntil([&] { return Remaining() == 0; }, 120)) << "the real jelly did not pop";
}

TEST_F(Rehearsal, ForeseesABombOnAThornWithoutLosingTheLevel) {
    Load(kBomb);
    StepTo(30);
    Tap();
    const RehearsalOutcome o = Make().Play(RehearsalLeg{0, 2}, 75);
    EXPECT_TRUE(o.bombHit);
    EXPECT_GT(o.bombHitAt, 0.2f);
    EXPECT_TRUE(lost.empty());
    EXPECT_TRUE(game->IsGameStarted());
    // And so it goes, for real.
    EXPECT_TRUE(StepUntil([&] { return !lost.empty(); }, 180));
}

TEST_F(Rehearsal, TellsWhereTheJelliesThatDidNotPopCameToRestOnTheBoard) {
    Load(kTilt);
    Step(35);
    // Left alone, the jelly stays on the floor; tipped to the right it slides onto the thorn low on
    // the right wall.
    const TurnRehearsal rehearsal = Make();
    const RehearsalOutcome still = rehearsal.Play(RehearsalLeg{0, 1}, 75);
    EXPECT_EQ(still.pops, 0);
    ASSERT_EQ(still.left.size(), 1u);
    EXPECT_NEAR(still.left[0].x, -2.5f, 0.2f);
    EXPECT_NEAR(still.left[0].y, -5.4f, 0.2f);
    EXPECT_EQ(rehearsal.Play(RehearsalLeg{-40, 3}, 75).pops, 1);
    // Two turns in one rehearsal: tipped left first, it ends in the other corner.
    const RehearsalLeg legs[] = {{-40, 0}, {80, 2}};
    const RehearsalOutcome back = rehearsal.Play(legs, 75);
    ASSERT_EQ(back.left.size(), 1u);
    EXPECT_LT(back.left[0].x, -3.0f);
    EXPECT_EQ(Remaining(), 1);
}

TEST_F(Rehearsal, CountsNoPopForAJellyOnItsWayOut) {
    // A popped jelly is destroyed at the end of the frame, or later when the frame and physics
    // clocks have drifted apart: until then it is still there, and must not count as a pop to come.
    Load(kDrop);
    Step(35);
    ASSERT_EQ(Make().Play(RehearsalLeg{0, 2}, 75).pops, 1);
    std::vector<JellyController*> jellies;
    Level()->GetComponentsInChildren(jellies);
    ASSERT_EQ(jellies.size(), 1u);
    scene->Destroy(jellies[0]->gameObject());
    const RehearsalOutcome o = Make().Play(RehearsalLeg{0, 2}, 75);
    EXPECT_EQ(o.pops, 0);
    EXPECT_TRUE(o.left.empty());
}

// The built-in player on a level it cannot win by popping alone: some of its jellies no longer
// answer thorns, so the rehearsals see pops that the game never makes. Within two minutes the
// player must still get the level decided: by Skip when enough popped for it to be offered, or
// else by letting the bomb reach a thorn, and then win the replay.
class StuckPlayer : public GameScene {
protected:
    // Loads `level` with the player, and takes away the jelly controllers of `deaf` of its jellies
    // once play has started; the simulated seconds until the level was decided, or -1.
    float PlayDeaf(int level, std::size_t deaf) {
        Load(level);
        scene->Service<AutoPlayer>();
        if (!StepUntil([&] { return !started.empty(); }, 60)) return -1;
        std::vector<JellyController*> jellies;
        Level()->GetComponentsInChildren(jellies);
        EXPECT_GE(jellies.size(), deaf);
        for (std::size_t i = 0; i < deaf && i < jellies.size(); ++i) scene->DestroyImmediate(*jellies[i]);
        const int from = engine::Time::FrameCount();
        if (!StepUntil([&] { return !lost.empty() || !won.empty(); }, 120 * 60)) return -1;
        return float(engine::Time::FrameCount() - from) / 60.0f;
    }
};

TEST_F(StuckPlayer, PressesSkipWhenItIsOffered) {
    const float seconds = PlayDeaf(kTen, 2);  // eight of ten can pop: Skip comes with the eighth
    ASSERT_GE(seconds, 0) << "nothing decided in two minutes";
    EXPECT_EQ(won, std::vector<int>{kTen});
    EXPECT_TRUE(lost.empty());
}

TEST_F(StuckPlayer, GivesTheLevelUpThroughItsBombAndWinsTheReplay) {
    const float seconds = PlayDeaf(kGuarded, 1);
    ASSERT_GE(seconds, 0) << "nothing decided in two minutes";
    EXPECT_EQ(lost, std::vector<int>{kGuarded});
    EXPECT_GT(seconds, 20.0f) << "gave up before trying";
    // Replay pressed, the level afresh with a jelly that pops: won.
    ASSERT_TRUE(StepUntil([&] { return !won.empty(); }, 90 * 60)) << "the replay was not won";
    EXPECT_EQ(won, std::vector<int>{kGuarded});
    EXPECT_EQ(started.size(), 2u);
}

// A square board of 10 with a wall up its middle that leaves a gap at the top, and one thorn low
// on the right: from low on the left the way goes up, over and down.
class DistanceField : public ::testing::Test {
protected:
    DistanceField() {
        scene.MakeActive();
        engine::GameObject& b = scene.CreateGameObject("Board");
        board = &b.AddComponent<engine::Rigidbody2D>();
        board->SetBodyType(engine::RigidbodyType2D::Kinematic);
        Wall("Floor", {0, -5.25f}, {11, 0.5f});
        Wall("Ceiling", {0, 5.25f}, {11, 0.5f});
        Wall("Left", {-5.25f, 0}, {0.5f, 11});
        Wall("Right", {5.25f, 0}, {0.5f, 11});
        Wall("Middle", {0, -1}, {0.5f, 8});  // up to y = 3
        Wall("Thorn", {3, -4.75f}, {1.5f, 0.5f}).gameObject().SetTag("Thorn");
    }
    engine::BoxCollider2D& Wall(const char* name, engine::Vec2 at, engine::Vec2 size) {
        engine::GameObject& o = scene.CreateGameObject(name, &board->transform());
        o.transform().SetLocalPosition({at.x, at.y, 0});
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
    engine::Physics2DWorld& world() { return scene.Service<engine::Physics2DWorld>(); }

    engine::Scene scene;
    engine::Rigidbody2D* board = nullptr;
};

TEST_F(DistanceField, MeasuresTheWayAroundTheWallsInTheBoardsOwnFrame) {
    const ThornDistanceField upright(world(), *board);
    ASSERT_TRUE(upright.HasGoals());
    EXPECT_LT(upright.Distance({3, -3.5f}), 0.75f);      // just above the thorn
    EXPECT_NEAR(upright.Distance({4, -1}), 2.8f, 0.8f);  // on its own side, a short way
    // From across the middle wall: up to the gap at the top, over, and all the way down.
    const float across = upright.Distance({-3, -4});
    EXPECT_GT(across, 15.0f);
    EXPECT_LT(across, 20.0f);

    // Turned, the board's frame turns with it: the same places, the same ways.
    board->SetRotation(90);
    const ThornDistanceField turned(world(), *board);
    for (engine::Vec2 p : {engine::Vec2{3, -3.5f}, engine::Vec2{4, -1}, engine::Vec2{-3, -4}})
        EXPECT_NEAR(turned.Distance(p), upright.Distance(p), 0.3f) << p.x << ", " << p.y;
}

TEST_F(DistanceField, APlaceNoWayLeadsFromIsFar) {
    // Seal the gap at the top: the left half has no way to the thorn.
    Wall("Lid", {0, 4}, {0.5f, 2});
    const ThornDistanceField field(world(), *board);
    EXPECT_EQ(field.Distance({-3, -4}), ThornDistanceField::kFar);
    EXPECT_LT(field.Distance({4, -1}), ThornDistanceField::kFar);
}

}  // namespace
}  // namespace e2e
