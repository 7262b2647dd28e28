#pragma once
// The game as the jelly binary builds it (app/App.cpp: services, every component type, the
// generated art, the main scene, the autoplay player or a scripted pointer), headless and in this
// process, with the frame loop in the caller's hands: tests and the frame benchmark step it with
// the deltas they choose and look inside between frames.
//
// One harness per process at a time: the game's clock, random source and settings are process-wide.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/PlayReport.h"
#include "engine/core/Scene.h"
#include "engine/input/InputScript.h"
#include "engine/platform/SettingsStore.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"

namespace reliability {

struct GameSetup {
    std::filesystem::path dataDir;                  // settings and analytics go here (required)
    std::string scene = "assets/scenes/main.json";  // relative names are found from the source tree
    std::uint64_t seed = 1;
    int level = -1;  // level index stored as "CurrentLevel" before the scene loads (-1: as stored)
    bool autoplay = false;
    std::optional<engine::InputScript> script;
};

class GameHarness {
public:
    explicit GameHarness(GameSetup setup);
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // Loads the scene and starts the players; false with error() set when the scene is refused.
    bool Start();
    const std::string& error() const { return error_; }

    // One frame of `delta` real seconds, as the binary's loop runs it.
    void Frame(float delta = 1.0f / 60.0f);

    engine::Scene& scene() { return *scene_; }
    const PlayReport& report() const { return report_; }
    // The level lines the game reported so far ("level <n>: won after <s> s").
    std::string reportText() const { return reportText_.str(); }

    // Bodies in the 2D world (Box2D bodies, soft-body rings), and the points of all rings.
    int BodyCount();
    int BlobCount();
    int BlobPointCount();
    // FNV-1a over the bits of every body's placement: each Box2D body's position and angle, each
    // soft-body ring's points, each Bullet body's transform, in the worlds' own order.
    std::uint64_t PlacementHash();

private:
    GameSetup setup_;
    std::ostringstream reportText_;
    PlayReport report_;
    std::unique_ptr<engine::SettingsStore> settings_;
    std::unique_ptr<engine::SettingsStore::GlobalOverride> settingsOverride_;
    engine::ComponentRegistry registry_;
    std::unique_ptr<engine::AssetLibrary> assets_;
    std::unique_ptr<engine::Scene> scene_;
    std::string error_;
};

}  // namespace reliability
