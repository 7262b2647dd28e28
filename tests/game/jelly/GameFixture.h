#pragma once
// The game as the player meets it, built in code: a main scene with the camera, the screen, the
// managers, the pointer and the board turner, and a dormant library that holds level templates
// made from a short plan (a board with a floor and thorns, jellies, bombs, an eye). Stepped at 60
// frames a second with the settings store in memory, the null audio backend and fixed seeds.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioService.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/serialize/JsonFieldReader.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelManager.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/RotationHandler.h"
#include "kit/input/MouseInputController.h"
#include "kit/ui/UIController.h"

namespace jellytest {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using Json = nlohmann::json;

// Names the null backend records for the clips the templates use.
inline constexpr const char* kBubble = "bubble pop";
inline constexpr const char* kExplosion = "explosion";

inline Json Ref(const std::string& name) {
    return {{"ref", name}};
}

inline void ExpectNear(Vec3 got, Vec3 want, float tol = 1e-3f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// n jellies spaced so that, floating without gravity, they touch neither each other nor a thorn.
std::vector<Vec2> Spread(int n);

// What a level template holds; positions are world (x, y) with the board at the origin.
struct LevelPlan {
    std::vector<Vec2> jellies{};
    std::vector<Vec2> thorns{};  // ride on the board
    std::vector<Vec2> bombs{};
    bool eye = false;
    Vec3 eyeAt{3, 4, 1};
};

// Named parts of the loaded level copy.
struct LevelParts {
    GameObject* root = nullptr;
    std::vector<JellyController*> jellies;
    std::vector<GameObject*> thorns;
    std::vector<GameObject*> bombs;  // the tagged collider objects
    JelliesManager* population = nullptr;
};

// A scene and its clock, with objects built by name: the base of every test here.
class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    // An object named `name` (and known by it to references), in the main scene unless told.
    GameObject& Object(const std::string& name, GameObject* parent = nullptr, engine::Scene* in = nullptr);
    // A component with its fields set as a file would set them, attached afterwards, so that it
    // wakes with them. References {"ref": "<name>"} name objects made by Object.
    template <class T>
    T& Add(GameObject& object, const Json& fields = Json::object()) {
        auto component = std::make_unique<T>();
        SetFields(*component, fields);
        return static_cast<T&>(object.AddComponent(std::move(component)));
    }
    void SetFields(engine::Component& component, const Json& fields);

    void Step(int frames = 1);
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / frameDelta + 0.5f)); }

    float frameDelta = 1.0f / 60.0f;  // seconds a Step lasts
    engine::SettingsStore store;      // in memory; outlives the scenes
    engine::SettingsStore::GlobalOverride storeOverride{store};
    engine::Scene library;  // templates: dormant, never run
    engine::Scene scene;
    std::map<std::string, engine::Object*, std::less<>> ids;
};

class JellyGameTest : public SceneTest {
protected:
    JellyGameTest();
    ~JellyGameTest() override;

    // A level template in the library, appended to the level list.
    GameObject& MakeLevel(const LevelPlan& plan);

    // Runs up to frame 31 with a short press that starts play (on the floor far from the board's
    // centre, so that it turns nothing).
    void StartPlay();
    // The level copy under the container now (its first child).
    LevelParts Loaded() const;
    // A thorn touch reported to a jelly, as the soft body reports it.
    static void Touch(JellyController& jelly, GameObject& other);
    // Wakes the bodies too: they fall asleep while there is nothing to pull them.
    void SetGravity(Vec2 g);
    const engine::NullAudioBackend& audio() { return *scene.Service<engine::AudioService>().nullBackend(); }
    int PlayedCount(const std::string& clip);
    // Camera-plane (x, z) to screen pixels (the camera looks down +Z from 20 units in front).
    Vec2 ScreenOf(float x, float z) const;
    // What the level progress bar shows.
    float ProgressBar() const;

    engine::InputService* input = nullptr;

    engine::Camera* camera = nullptr;
    UIController* ui = nullptr;
    GameManager* game = nullptr;
    LevelManager* levels = nullptr;
    LevelDataProvider* provider = nullptr;
    LevelCompleteDetector* detector = nullptr;
    MouseInputController* pointer = nullptr;
    RotationHandler* rotation = nullptr;
    GameObject* container = nullptr;
    GameObject* flierTemplate = nullptr;
    int levelCount = 0;

private:
    void BuildScreen();
    void BuildManagers();
    void BuildTemplates();
};

}  // namespace jellytest
