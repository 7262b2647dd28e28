/*
 * Runs the game's scene inside the test process and lets a test play it frame by frame. Load
 * builds a scene for a stored level and records the game's start, win and fail events in lists the
 * tests read. The stepping and pointer helpers then drive that scene, and the queries look up the
 * current state afresh on each call. Load has to succeed before any of them is used.
 */
#include "GameScene.h"

#include "app/App.h"
#include "app/ComponentCatalog.h"
#include "app/SceneFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelManager.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/RotationHandler.h"

namespace e2e {

GameScene::GameScene() {
    engine::Time::Reset();
    engine::Screen::Reset();
    // A fixed seed, so draws from the default generator repeat from run to run.
    engine::Random::Default().SetSeed(1);
    engine::AudioService::SetDefaultBackend(engine::AudioBackendKind::Null);
    engine::ProceduralArt::RegisterDefaults();
    RegisterAllComponents(registry);
    // The board turner writes a line every physics step of a drag; the tests read none of them.
    engine::log::SetEnabled(false);
}

GameScene::~GameScene() {
    // The scene goes first, while the library its objects were loaded from still exists.
    scene.reset();
    assets.reset();
    engine::log::SetEnabled(true);
    engine::Time::Reset();
    engine::Screen::Reset();
}

void GameScene::Load(int level, const std::string& sceneFile) {
    store.SetInt(LevelManager::CurrentLevelKey, level);
    const SceneFile file = LocateScene(std::string(E2E_ASSETS) + "/" + sceneFile);
    ASSERT_TRUE(file.error.empty()) << file.error;
    // The new scene is built before the assignment frees an old one, so a test that loads twice
    // resets scene beforehand. It also resets Time and clears the event lists, which carry over
    // otherwise.
    scene = std::make_unique<engine::Scene>();
    AddGameServices(*scene);
    input = &scene->Service<engine::InputService>();
    input->SetScreenSize(engine::Screen::width(), engine::Screen::height());
    assets = std::make_unique<engine::AssetLibrary>(file.assetsRoot, registry);
    engine::AudioClip::SetClipFolder(file.assetsRoot.string());
    const engine::LoadResult loaded = assets->Load(file.path, *scene);
    ASSERT_TRUE(loaded) << loaded.error;
    game = scene->FindObjectOfType<GameManager>();
    levels = scene->FindObjectOfType<LevelManager>();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(levels, nullptr);
    // Subscribed after the load, so an event raised during the load itself is not recorded.
    game->LevelStartEvent.Subscribe([this](int i) { started.push_back(i); });
    game->LevelCompletedEvent.Subscribe([this](int i) { won.push_back(i); });
    game->LevelFailEvent.Subscribe([this](int i) { lost.push_back(i); });
}

void GameScene::Step(int frames) {
    // Game time is counted in frames, not by the clock: 120 frames are two seconds however fast
    // they run.
    for (int i = 0; i < frames; ++i) scene->Frame(1.0f / 60.0f);
}

void GameScene::StepTo(int frame) {
    while (engine::Time::FrameCount() < frame) Step();
}

// Tests the condition before each frame and once after the last: one that already holds costs no
// frame, and a limit of 180 runs at most 180.
bool GameScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void GameScene::PointerDown(engine::Vec2 at) {
    input->InjectPointerDown(at);
}
void GameScene::PointerUp(engine::Vec2 at) {
    input->InjectPointerUp(at);
}

void GameScene::Tap() {
    // Low on the left, on the board's floor: a still finger there turns nothing.
    const engine::Vec2 at = input->screenSize() * engine::Vec2{0.2f, 0.35f};
    PointerDown(at);
    // Held for two frames and released in a third, so a tap advances the game by three.
    Step(2);
    PointerUp(at);
    Step();
}

void GameScene::PressButton(GameScreenButtonAction action) {
    std::vector<GameScreenButton*> buttons;
    scene->FindObjectsOfType(buttons);
    GameScreenButton* button = nullptr;
    for (GameScreenButton* b : buttons)
        if (b->action() == action) button = b;
    ASSERT_NE(button, nullptr) << "no button up for that action";
    const engine::Vec2 at = button->GetComponent<engine::RectTransform>()->screenRect().center();
    PointerDown(at);
    Step(2);
    PointerUp(at);
    Step();
}

// Just after a level change the old copy can still be in the scene beside the new one. The level
// in play is the one whose board the rotation handler turns.
engine::GameObject* GameScene::Level() const {
    auto* handler = scene->FindObjectOfType<RotationHandler>();
    std::vector<LevelEnvironent*> found;
    scene->FindObjectsOfType(found);
    for (LevelEnvironent* l : found)
        if (handler && l->rotationTarget.Get() == handler->RotationTarget()) return &l->gameObject();
    return nullptr;
}

JelliesManager* GameScene::Population() const {
    engine::GameObject* level = Level();
    return level ? level->GetComponent<JelliesManager>() : nullptr;
}

std::string GameScene::LevelName() const {
    engine::GameObject* level = Level();
    return level ? level->name() : "";
}

float GameScene::ProgressBar() const {
    engine::GameObject* bar = scene->Find("Progress bar");
    // -1 tells a missing bar from an empty one.
    return bar ? bar->GetComponent<engine::Slider>()->value() : -1.0f;
}

// False for a closed panel and also for a name that isn't in the scene.
bool GameScene::PanelActive(const std::string& name) const {
    bool active = false;
    scene->ForEachInHierarchy(
        [&](engine::GameObject& o) {
            if (o.name() == name) active = o.activeInHierarchy();
            return true;
        },
        true);
    return active;
}

}  // namespace e2e
