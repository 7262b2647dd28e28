/*
 * Builds a headless game inside the calling process and lets the caller step it frame by frame.
 * Start prepares the process-wide state first (clock, data folder, random seed, settings), then
 * the scene and its services, then loads the scene file and attaches the report and players. Frame
 * advances that scene, and the counting and hashing methods read its physics worlds between
 * frames. All of them dereference the scene, so they need a Start that got as far as creating it.
 */
#include "tests/reliability/GameHarness.h"

#include <SDL.h>
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <cstring>

#include "app/AutoPlayer.h"
#include "app/ComponentCatalog.h"
#include "app/PersistenceService.h"
#include "app/SceneFile.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/math/Random.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics3d/Physics3DWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

namespace reliability {

namespace {

// Running hash that takes each byte in by XOR and then multiplies, so the order of the calls
// matters as much as the values. Numbers go in as their raw bytes: 0.0 and -0.0 compare equal but
// hash differently, which makes the smallest drift between two runs visible.
struct Fnv {
    std::uint64_t hash = 1469598103934665603ull;
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash ^= bytes[i];
            hash *= 1099511628211ull;
        }
    }
    void Add(float f) { Add(&f, sizeof f); }
    void Add(double d) { Add(&d, sizeof d); }
};

}  // namespace

// The report keeps using reportText_ as its output, so that member has to stay declared before
// report_ to be constructed first.
GameHarness::GameHarness(GameSetup setup) : setup_(std::move(setup)), report_(reportText_) {}

GameHarness::~GameHarness() {
    // The scene is still null when Start was never called.
    if (scene_) scene_->Quit();
    // The scene's events call into the report and the players: they go first.
    scene_.reset();
    // Released before the registry it was built with. The settings override and then the store go
    // after this body, in reverse order of declaration, so the override never outlasts the store
    // it refers to.
    assets_.reset();
    SDL_Quit();
}

bool GameHarness::Start() {
    engine::Time::Reset();
    std::error_code ec;
    std::filesystem::create_directories(setup_.dataDir, ec);
    engine::DataFolder::SetGlobalRoot(setup_.dataDir);
    // Seeded before the scene exists, so whatever draws from the default source during loading
    // already follows the chosen seed.
    engine::Random::Default().SetSeed(setup_.seed);
    // The game's own store in the data folder, as the binary has it, but one made for this harness:
    // the process-wide one is made once and would outlive a change of folder.
    settings_ = std::make_unique<engine::SettingsStore>(setup_.dataDir / engine::SettingsStore::kFileName);
    settingsOverride_ = std::make_unique<engine::SettingsStore::GlobalOverride>(*settings_);
    // Level 0 is a real choice and is written; a negative value leaves what an earlier run stored
    // in the same folder. It has to happen before the load below.
    if (setup_.level >= 0) {
        settings_->SetInt(LevelManager::CurrentLevelKey, setup_.level);
        (void)settings_->Save();
    }

    // Headless, as `jelly --headless` runs.
    SDL_Init(SDL_INIT_EVENTS);
    engine::AudioService::SetDefaultBackend(engine::AudioBackendKind::Null);
    RegisterAllComponents(registry_);
    engine::ProceduralArt::RegisterDefaults();
    scene_ = std::make_unique<engine::Scene>();
    scene_->Service<PersistenceService>();
    engine::InputService& input = scene_->Service<engine::InputService>();
    scene_->Service<engine::RenderService>();
    input.SetScreenSize(engine::Screen::width(), engine::Screen::height());

    SceneFile file = LocateScene(setup_.scene);
    // On this failure and the next the half-built scene stays in place, and the destructor takes
    // it down.
    if (!file.error.empty()) {
        error_ = file.error;
        return false;
    }
    assets_ = std::make_unique<engine::AssetLibrary>(file.assetsRoot, registry_);
    engine::AudioClip::SetClipFolder(file.assetsRoot.string());
    engine::LoadResult result = assets_->Load(file.path, *scene_);
    if (!result) {
        error_ = result.error;
        return false;
    }
    // The manager comes out of the loaded scene, so this can't happen earlier. A scene without one
    // still runs, with a report that isn't attached.
    if (GameManager* game = scene_->FindObjectOfType<GameManager>()) report_.Attach(*game);
    // The script is moved out of the setup, so one harness can play it once. Both kinds of player
    // start only after the load has succeeded.
    if (setup_.script) input.PlayScript(std::move(*setup_.script));
    if (setup_.autoplay) scene_->Service<AutoPlayer>();
    return true;
}

void GameHarness::Frame(float delta) {
    scene_->Frame(delta);
}

int GameHarness::BodyCount() {
    return scene_->Service<engine::Physics2DWorld>().box2d().GetBodyCount();
}

int GameHarness::BlobCount() {
    return scene_->Service<engine::Physics2DWorld>().softWorld().BlobCount();
}

int GameHarness::BlobPointCount() {
    engine::soft::SoftWorld& soft = scene_->Service<engine::Physics2DWorld>().softWorld();
    int points = 0;
    for (int i = 0; i < soft.BlobCount(); ++i)
        points += static_cast<int>(soft.Outline(soft.BlobAt(i)).size());
    return points;
}

// Walks the 2D bodies, then the soft outlines, then the 3D objects. Nothing is sorted: two worlds
// with equal placements but a different body order give different hashes, so runs must also create
// their bodies in the same order to match.
std::uint64_t GameHarness::PlacementHash() {
    Fnv fnv;
    engine::Physics2DWorld& world2d = scene_->Service<engine::Physics2DWorld>();
    for (const b2Body* b = world2d.box2d().GetBodyList(); b; b = b->GetNext()) {
        fnv.Add(b->GetPosition().x);
        fnv.Add(b->GetPosition().y);
        fnv.Add(b->GetAngle());
    }
    engine::soft::SoftWorld& soft = world2d.softWorld();
    for (int i = 0; i < soft.BlobCount(); ++i)
        for (const engine::Vec2& p : soft.Outline(soft.BlobAt(i))) {
            fnv.Add(p.x);
            fnv.Add(p.y);
        }
    // A scene without a 3D world adds nothing to the hash.
    if (engine::Physics3DWorld* world3d = scene_->FindService<engine::Physics3DWorld>()) {
        const btCollisionObjectArray& objects = world3d->bullet().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            const btTransform& t = objects[i]->getWorldTransform();
            // The casts pick the double overload whether Bullet is built with single or double
            // precision scalars.
            fnv.Add(static_cast<double>(t.getOrigin().x()));
            fnv.Add(static_cast<double>(t.getOrigin().y()));
            fnv.Add(static_cast<double>(t.getOrigin().z()));
            const btQuaternion q = t.getRotation();
            fnv.Add(static_cast<double>(q.x()));
            fnv.Add(static_cast<double>(q.y()));
            fnv.Add(static_cast<double>(q.z()));
            fnv.Add(static_cast<double>(q.w()));
        }
    }
    return fnv.hash;
}

}  // namespace reliability
