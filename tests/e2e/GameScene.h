#pragma once
// The game in-process, as the binary runs it headless: a scene file of the e2e assets (or the
// game's own) loaded with every component type and the game's services, stepped at 60 frames a
// second, with the settings store and the analytics client in memory and the null audio backend.
// The pointer is driven through the input service, as the window would drive it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/math/Types.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/SettingsStore.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "kit/ui/GameScreenButton.h"

namespace engine {
class InputService;
}
class GameManager;
class JelliesManager;
class LevelManager;

namespace e2e {

// The test levels of scenes/game.json, by their index in its level list.
enum TestLevel { kDrop, kPair, kBomb, kTen, kTilt, kShelf, kGuarded, kSpiked, kCupped };

class GameScene : public ::testing::Test {
protected:
    GameScene();
    ~GameScene() override;

    // Loads the scene with "CurrentLevel" set to `level` (the level it starts on).
    void Load(int level, const std::string& sceneFile = "scenes/game.json");

    void Step(int frames = 1);
    // Steps until Time::FrameCount() is `frame`.
    void StepTo(int frame);
    // Steps until `done` holds, at most `maxFrames`; whether it came to hold.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // The pointer at screen pixels, taking effect in the next frame stepped.
    void PointerDown(engine::Vec2 at);
    void PointerUp(engine::Vec2 at);
    // A short press away from the board's centre and the buttons, as the first touch of a game.
    void Tap();
    // A press and release on the middle of the game screen's button for `action`.
    void PressButton(GameScreenButtonAction action);

    // The loaded level copy's root, its population, its name.
    engine::GameObject* Level() const;
    JelliesManager* Population() const;
    std::string LevelName() const;
    float ProgressBar() const;
    bool PanelActive(const std::string& name) const;

    engine::SettingsStore store;
    engine::SettingsStore::GlobalOverride storeOverride{store};
    engine::AnalyticsClient analytics;
    engine::AnalyticsClient::Override analyticsOverride{analytics};
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::AssetLibrary> assets;
    std::unique_ptr<engine::Scene> scene;
    engine::InputService* input = nullptr;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;

    // The game manager's level events, by level index, as they came.
    std::vector<int> started, won, lost;
};

}  // namespace e2e
