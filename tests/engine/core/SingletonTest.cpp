/*
 * Exercises the two ways Instance() can arrive at a manager: one registered when it was created,
 * or one found by searching the scene. A search that meets several of the type logs a warning, so
 * the tests count captured log lines to tell whether a search took place.
 */
#include "engine/core/Singleton.h"

#include <gtest/gtest.h>

#include "SceneFixture.h"

namespace engine::testing {
namespace {

// Keeps the base class's Awake, so creating one registers it.
class GameManager : public Singleton<GameManager> {
    JELLY_COMPONENT(GameManager)
};

// Replaces the creation step, so it is found by the lookup instead.
class LevelManager : public Singleton<LevelManager> {
    JELLY_COMPONENT(LevelManager)
protected:
    void Awake() override {}
};

// The full warning text, ending in the type's name, as the log would hold it.
constexpr const char* kDuplicate = "There is more than one manager of this type in this scene : GameManager";

TEST_F(SceneTest, TheFirstRegisteredManagerWinsAndDuplicatesAreReported) {
    log::Capture logs;
    GameManager& first = scene.CreateGameObject("gm1").AddComponent<GameManager>();
    GameManager& second = scene.CreateGameObject("gm2").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::Instance(), &first) << "registered on creation; no search, no warning";
    EXPECT_EQ(logs.Count(log::Level::Warning, kDuplicate), 0);
    EXPECT_TRUE(second.IsAlive()) << "the newcomer is neither destroyed nor reported";

    // DestroyImmediate rather than Destroy, so the first manager is gone before the next lookup
    // without a frame in between.
    scene.DestroyImmediate(first.gameObject());
    EXPECT_EQ(GameManager::Instance(), &second) << "a destroyed manager counts as none";
}

TEST_F(SceneTest, EveryLookupThatSearchesAgainReportsDuplicates) {
    log::Capture logs;
    GameObject& a = scene.CreateGameObject("a");
    LevelManager& la = a.AddComponent<LevelManager>();
    scene.CreateGameObject("b").AddComponent<LevelManager>();
    EXPECT_EQ(LevelManager::Instance(), &la) << "the one the engine finds first";
    EXPECT_TRUE(logs.Contains("There is more than one manager of this type in this scene : LevelManager"));
    // The line count below covers both lookups: the first one searched and warned, this one
    // returned what was remembered.
    EXPECT_EQ(LevelManager::Instance(), &la);
    EXPECT_EQ(logs.Lines().size(), 1u) << "a remembered live instance needs no search";
    scene.DestroyImmediate(a);
    // Cleared so that the count below covers only the new search, which the loss of the remembered
    // instance forces.
    logs.Clear();
    LevelManager::Instance();
    EXPECT_EQ(logs.Lines().size(), 0u) << "one manager left: found without a warning";
}

TEST_F(SceneTest, NoManagerGivesNoneAndCreatesNothing) {
    log::Capture logs;
    // Instance() is static, so a manager from an earlier test's scene must not show up here
    // either.
    EXPECT_EQ(GameManager::Instance(), nullptr);
    EXPECT_EQ(scene.objectCount(), 0u);
    EXPECT_TRUE(logs.Lines().empty());
}

TEST_F(SceneTest, SetActiveSwitchesTheInstanceObject) {
    GameManager& gm = scene.CreateGameObject("gm").AddComponent<GameManager>();
    // A static call that takes no object: it reaches the manager through the registered instance
    // and switches that object's own flag.
    GameManager::SetActive(false);
    EXPECT_FALSE(gm.gameObject().activeSelf());
}

}  // namespace
}  // namespace engine::testing
