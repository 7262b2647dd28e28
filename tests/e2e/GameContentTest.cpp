// The game's own content as a player meets it: every authored level is a playable template that
// holds still until the board is turned, the main scene names them all in order and runs, and its
// first frames show the screen over the board.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RunJelly.h"
#include "app/ComponentCatalog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/AnalyticsClient.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screen.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelDataProvider.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelManager.h"
#include "game/jelly/BombFeedbackController.h"
#include "game/jelly/EyesController.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/ThornController.h"
#include "kit/ui/UIController.h"
#include "kit/utils/EditorMarkers.h"
#include "app/ComponentListing.h"

namespace fs = std::filesystem;
using engine::GameObject;

namespace {

const fs::path kAssets = fs::path(JELLY_SOURCE_DIR) / "assets";

// "levels/level01.json" and on, in file-name order (the order they are played in).
std::vector<std::string> LevelFiles() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(kAssets / "levels"))
        if (entry.path().extension() == ".json")
            files.push_back("levels/" + entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
}

template <class T>
std::vector<T*> InTree(const GameObject& root) {
    std::vector<T*> found;
    root.GetComponentsInChildren<T>(found, true);
    return found;
}

std::vector<GameObject*> Tagged(const GameObject& root, std::string_view tag) {
    std::vector<GameObject*> found;
    for (engine::Transform* t : InTree<engine::Transform>(root))
        if (t->gameObject().CompareTag(tag)) found.push_back(&t->gameObject());
    return found;
}

class GameContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents(registry());
        engine::ProceduralArt::RegisterDefaults();
        engine::AudioService::SetDefaultBackend(engine::AudioBackendKind::Null);
        engine::AudioClip::SetClipFolder(kAssets.string());
    }
    static engine::ComponentRegistry& registry() {
        static engine::ComponentRegistry r;
        return r;
    }
    void SetUp() override { engine::Time::Reset(); }
    void TearDown() override { engine::Time::Reset(); }
};

struct LevelCounts {
    int jellies = 0, thorns = 0, bombs = 0, eyes = 0;
};

// What a level template must hold for the game to play it: the environment naming a kinematic
// board, a population that finds its jellies, thorns with their controller, bombs whose collider
// object carries the blow-up and has the bomb above it.
LevelCounts ExpectPlayable(const GameObject& level, const std::string& file) {
    LevelCounts n;
    auto* env = level.GetComponent<LevelEnvironent>();
    EXPECT_NE(env, nullptr) << file;
    if (env) {
        EXPECT_TRUE(env->rotationTarget) << file << ": the environment names no board";
        if (env->rotationTarget) {
            EXPECT_EQ(env->rotationTarget->bodyType(), engine::RigidbodyType2D::Kinematic) << file;
            for (GameObject* thorn : Tagged(level, "Thorn"))
                EXPECT_TRUE(thorn->transform().IsChildOf(env->rotationTarget->transform()))
                    << file << ": " << thorn->name() << " does not ride on the board";
            // Thin walls let fast jellies and bombs through when the board is flicked round.
            for (engine::BoxCollider2D* wall :
                 InTree<engine::BoxCollider2D>(env->rotationTarget->gameObject())) {
                const engine::Vec3 scale = wall->transform().lossyScale();
                EXPECT_GE(std::min(wall->size().x * scale.x, wall->size().y * scale.y), 0.5f - 1e-4f)
                    << file << ": " << wall->name();
            }
        }
    }
    EXPECT_NE(level.GetComponent<JelliesManager>(), nullptr) << file;
    for (JellyController* jelly : InTree<JellyController>(level)) {
        EXPECT_TRUE(jelly->CompareTag("Blob")) << file << ": " << jelly->name();
        EXPECT_NE(jelly->viewController(), nullptr) << file << ": " << jelly->name();
        ++n.jellies;
    }
    for (GameObject* thorn : Tagged(level, "Thorn")) {
        EXPECT_NE(thorn->GetComponent<ThornController>(), nullptr) << file << ": " << thorn->name();
        ++n.thorns;
    }
    for (GameObject* bomb : Tagged(level, "Bomb")) {
        EXPECT_NE(bomb->GetComponent<BombFeedbackController>(), nullptr) << file << ": " << bomb->name();
        EXPECT_NE(bomb->transform().parent(), nullptr) << file << ": " << bomb->name();
        ++n.bombs;
    }
    n.eyes = static_cast<int>(InTree<EyesController>(level).size());
    return n;
}

TEST_F(GameContent, EveryLevelIsAPlayableTemplateAndTheyGrowHarder) {
    engine::Scene scene;  // the game's scene comes after the library's, as in the game
    engine::AssetLibrary assets(kAssets, registry());
    scene.MakeActive();
    const std::vector<std::string> files = LevelFiles();
    ASSERT_GE(files.size(), 24u);

    std::vector<LevelCounts> counts;
    for (const std::string& file : files) {
        engine::log::Capture log;
        const engine::LoadResult level = assets.Prefab(file);
        ASSERT_TRUE(level.ok()) << level.error;
        counts.push_back(ExpectPlayable(*level.root(), file));
        EXPECT_GT(counts.back().thorns, 0) << file;
        EXPECT_TRUE(log.Lines().empty()) << file << ": " << log.Lines().front().text;
    }
    EXPECT_EQ(counts.front().jellies, 3);
    EXPECT_EQ(counts.front().thorns, 1);
    EXPECT_EQ(counts.front().bombs, 0);
    const auto firstBomb =
        std::find_if(counts.begin(), counts.end(), [](const LevelCounts& c) { return c.bombs > 0; });
    ASSERT_NE(firstBomb, counts.end());
    EXPECT_LE(firstBomb - counts.begin(), 5) << "bombs come in by about the fifth level";
    const int most =
        std::max_element(counts.begin(), counts.end(), [](const LevelCounts& a, const LevelCounts& b) {
            return a.jellies < b.jellies;
        })->jellies;
    EXPECT_GE(most, 20);
    EXPECT_GE(counts.back().jellies, 20) << "the last level is one of the crowded ones";
    EXPECT_TRUE(std::any_of(counts.begin(), counts.end(), [](const LevelCounts& c) { return c.eyes > 0; }));
}

TEST_F(GameContent, TheMainSceneListsEveryLevelInPlayOrder) {
    engine::Scene scene;
    engine::AssetLibrary assets(kAssets, registry());
    scene.SetDormant(true);  // only the wiring is looked at here
    scene.MakeActive();
    const engine::LoadResult main = assets.Load("scenes/main.json", scene);
    ASSERT_TRUE(main.ok()) << main.error;

    auto* provider = scene.FindObjectOfType<LevelDataProvider>();
    ASSERT_NE(provider, nullptr);
    const std::vector<std::string> files = LevelFiles();
    ASSERT_EQ(provider->levelData().Count(), static_cast<int>(files.size()));
    for (int i = 0; i < provider->levelData().Count(); ++i) {
        const engine::Transform* root = provider->levelData()[i].levelTemplate.Get();
        ASSERT_NE(root, nullptr) << "entry " << i;
        const std::string* path = assets.PathOf(root->gameObject());
        ASSERT_NE(path, nullptr) << "entry " << i;
        EXPECT_EQ(*path, files[static_cast<std::size_t>(i)]) << "entry " << i;
    }
}

// The main scene as the headless game runs it, with the stored level `index`.
class MainScene {
public:
    MainScene(engine::AssetLibrary& assets, int index) {
        store_.SetInt("CurrentLevel", index);
        engine::Screen::SetSize(540, 960);
        scene_.MakeActive();
        scene_.Service<engine::InputService>().SetScreenSize(540, 960);
        scene_.Service<engine::RenderService>();
        loaded_ = assets.Load("scenes/main.json", scene_);
    }
    ~MainScene() { engine::Screen::Reset(); }

    const engine::LoadResult& loaded() const { return loaded_; }
    engine::Scene& scene() { return scene_; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene_.Frame(1.0f / 60.0f);
    }
    // The level copy under the container (the only child once a frame has ended).
    GameObject* Level() {
        GameObject* container = scene_.Find("Level container");
        if (!container || container->transform().childCount() != 1) return nullptr;
        return &container->transform().GetChild(0)->gameObject();
    }

private:
    engine::SettingsStore store_;
    engine::SettingsStore::GlobalOverride storeOverride_{store_};
    engine::AnalyticsClient analytics_;
    engine::AnalyticsClient::Override analyticsOverride_{analytics_};
    engine::Scene scene_;
    engine::LoadResult loaded_;
};

TEST_F(GameContent, TheMainSceneStartsOnTheFirstLevelWithTheTutorialUp) {
    engine::AssetLibrary assets(kAssets, registry());
    engine::log::Capture log;
    MainScene game(assets, 0);
    ASSERT_TRUE(game.loaded().ok()) << game.loaded().error;
    game.Run(300);

    GameObject* level = game.Level();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->name(), "Level 1");
    EXPECT_FALSE(GameManager::Instance()->IsGameStarted()) << "nobody pressed";
    GameObject* canvas = game.scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    const auto panel = [&](std::string_view path) {
        const engine::Transform* t = canvas->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    };
    ASSERT_NE(panel("Tutorial"), nullptr);
    ASSERT_NE(panel("Level up"), nullptr);
    ASSERT_NE(panel("Game over"), nullptr);
    EXPECT_TRUE(panel("Tutorial")->activeSelf());
    EXPECT_FALSE(panel("Level up")->activeSelf());
    EXPECT_FALSE(panel("Game over")->activeSelf());
    const GameObject* label = panel("HUD/Level label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::Text>()->text(), "Lv. 1");
    for (const engine::log::Line& line : log.Lines())
        EXPECT_EQ(line.level, engine::log::Level::Info) << line.text;
}

// Nothing may touch a thorn before the player turns the board: a pop before play started could
// never win the level. Each level lies for five seconds as the game loads it.
TEST_F(GameContent, EveryLevelLiesStillUntilTheBoardIsTurned) {
    engine::AssetLibrary assets(kAssets, registry());
    const int count = static_cast<int>(LevelFiles().size());
    for (int index = 0; index < count; ++index) {
        engine::Time::Reset();
        engine::log::Capture log;
        MainScene game(assets, index);
        ASSERT_TRUE(game.loaded().ok()) << game.loaded().error;
        game.Run(300);

        GameObject* level = game.Level();
        ASSERT_NE(level, nullptr) << "level " << index + 1;
        auto* jellies = level->GetComponent<JelliesManager>();
        ASSERT_NE(jellies, nullptr);
        EXPECT_GT(jellies->initialCount(), 0);
        EXPECT_EQ(static_cast<int>(jellies->Jellies().size()), jellies->initialCount())
            << "level " << index + 1;
        EXPECT_EQ(log.Count(engine::log::Level::Info, "Add jelly"), 0) << "level " << index + 1;
        for (GameObject* thorn : Tagged(*level, "Thorn")) {
            const engine::Transform* view = thorn->transform().Find("View");
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->gameObject().activeSelf())
                << "level " << index + 1 << ": " << thorn->name() << " went off";
        }
        for (const engine::log::Line& line : log.Lines())
            EXPECT_EQ(line.level, engine::log::Level::Info) << "level " << index + 1 << ": " << line.text;
    }
}

// ---- The first frames on screen -----------------------------------------------------------------

struct Rgb {
    int r, g, b;
};

Rgb At(SDL_Surface* s, int x, int yFromTop) {
    std::uint32_t value = 0;
    auto* row = static_cast<std::uint8_t*>(s->pixels) + yFromTop * s->pitch;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    std::uint8_t r = 0, g = 0, b = 0;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

void ExpectColour(SDL_Surface* shot, int x, int y, Rgb want, int tolerance, const char* what) {
    const Rgb got = At(shot, x, y);
    EXPECT_NEAR(got.r, want.r, tolerance) << what << " at " << x << ", " << y;
    EXPECT_NEAR(got.g, want.g, tolerance) << what << " at " << x << ", " << y;
    EXPECT_NEAR(got.b, want.b, tolerance) << what << " at " << x << ", " << y;
}

// The video driver the binary is started with, for the life of the guard.
class VideoDriver {
public:
    explicit VideoDriver(const char* name) {
        if (const char* now = getenv("SDL_VIDEODRIVER")) before_ = now;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        if (before_.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", before_.c_str(), 1);
    }
    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;

private:
    std::string before_;
};

// 540 x 960: the canvas is drawn at half its 1080 x 1920 layout; the camera sees 22.2 world units
// of height at the board, 43.3 pixels a unit, the board's centre in the middle of the screen.
// Every skin the jelly prefab lists is generated art, and its colour in the list (which the
// splash takes) is the skin's own: a disc whose body, away from the highlight, is nearest to it.
TEST_F(GameContent, TheJellysSkinsAreDrawnInTheColoursTheirSplashesTake) {
    std::ifstream in(kAssets / "prefabs/jelly.json");
    const nlohmann::json prefab = nlohmann::json::parse(in);
    const nlohmann::json* view = nullptr;
    for (const nlohmann::json& c : prefab["objects"][0]["components"])
        if (c["type"] == "JellieViewController") view = &c["fields"];
    ASSERT_NE(view, nullptr);
    const nlohmann::json& skins = (*view)["_sprites"];
    const nlohmann::json& colours = (*view)["_colors"];
    ASSERT_EQ(skins.size(), 7u) << "a skin per colour";
    ASSERT_EQ(colours.size(), skins.size());

    std::vector<engine::Color> palette;
    for (const nlohmann::json& c : colours) palette.push_back(*engine::Color::FromHex(c.get<std::string>()));
    for (std::size_t i = 0; i < skins.size(); ++i) {
        const std::string name = skins[i]["asset"];
        SCOPED_TRACE(name);
        const engine::TexturePtr skin = engine::RenderAssets::Find<engine::Texture>(name);
        ASSERT_NE(skin, nullptr);
        // Right of the centre and a little below it: the body's own shade.
        const engine::Color body =
            engine::Color::FromRgba8(skin->At(skin->width() * 62 / 100, skin->height() * 55 / 100));
        EXPECT_GT(body.a, 0.99f);
        const auto distance = [&](engine::Color c) {
            return std::fabs(c.r - body.r) + std::fabs(c.g - body.g) + std::fabs(c.b - body.b);
        };
        const auto nearest =
            std::min_element(palette.begin(), palette.end(),
                             [&](engine::Color a, engine::Color b) { return distance(a) < distance(b); });
        EXPECT_EQ(nearest - palette.begin(), static_cast<std::ptrdiff_t>(i)) << body.ToHex();
        EXPECT_EQ(skin->At(0, 0).a, 0) << "round: the corners are clear";
    }
}

// The level-up popup, as the game opens it after a win: a praise from the list, pulsing; gone
// again when Next closes the popup.
TEST_F(GameContent, TheLevelUpPopupOpensWithAPulsingPraise) {
    engine::AssetLibrary assets(kAssets, registry());
    MainScene game(assets, 0);
    ASSERT_TRUE(game.loaded().ok()) << game.loaded().error;
    game.Run(40);
    GameObject* canvas = game.scene().Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    engine::Transform* popup = canvas->transform().Find("Level up");
    engine::Transform* praise = canvas->transform().Find("Level up/Card/Praise");
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(praise, nullptr);
    auto* text = praise->gameObject().GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);

    const std::vector<std::string> praises{"Awesome!", "Great!",   "Splendid!", "Juicy!",
                                           "Sweet!",   "Perfect!", "Wow!"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        UIController::Instance()->ShowLevelUp();
        game.Run(119);
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "opens after its delay";
        game.Run(2);
        ASSERT_TRUE(popup->gameObject().activeSelf());
        EXPECT_TRUE(text->enabled());
        EXPECT_NE(std::find(praises.begin(), praises.end(), text->text()), praises.end()) << text->text();
        game.Run(30);
        EXPECT_NEAR(praise->localScale().x, 1.3f, 0.02f) << "at the height of its pulse";
        UIController::Instance()->OnNextLevelBtnClick();
        EXPECT_FALSE(popup->gameObject().activeSelf());
        EXPECT_FALSE(text->enabled());
        game.Run(10);
    }
}

TEST_F(GameContent, AScreenshotShowsTheScreenOverTheFirstBoard) {
#if defined(__SANITIZE_ADDRESS__)
    // The EGL stack behind the offscreen driver leaks at start-up, which LeakSanitizer reports;
    // the dummy driver draws with the same software renderer.
    const VideoDriver dummy("dummy");
#endif
    const TempDir dir("content");
    const fs::path png = dir / "first.png";
    // Headless: a fixed 1/60 s frame, so the tutorial hand's swing is at the same place in frame 20
    // however busy the machine is.
    const JellyRun run = RunJelly({"--headless", "--frames", "20", "--seed", "1", "--data-dir", dir.string(),
                                   "--screenshot", png.string(), "--width", "540", "--height", "960"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 540);
    ASSERT_EQ(shot->h, 960);

    ExpectColour(shot, 270, 109, {255, 255, 255}, 16, "the progress bar's empty trough");
    ExpectColour(shot, 52, 78, {0x7C, 0x5C, 0xFF}, 30, "the haptics button");
    const int left = 270 - static_cast<int>(3.8f * 43.3f);
    ExpectColour(shot, left, 480, {0x7C, 0x5C, 0xFF}, 30, "the first board's left wall");
    ExpectColour(shot, 270, 380, {255, 250, 252}, 20, "the tray in the middle of the board");
    const Rgb sky = At(shot, 8, 480);
    EXPECT_GT(sky.b, sky.r + 40) << "a bright blue background beside the board";
    EXPECT_GT(sky.b, 200);
    SDL_FreeSurface(shot);
}

}  // namespace

namespace {

// Every component in the scene whose type is named `type`, depth first.
std::vector<engine::Component*> ComponentsNamed(const engine::Scene& scene, std::string_view type) {
    std::vector<engine::Component*> found;
    for (GameObject* root : scene.roots())
        for (engine::Transform* t : InTree<engine::Transform>(*root))
            for (const auto& c : t->gameObject().components())
                if (c->Type().name == type) found.push_back(c.get());
    return found;
}

}  // namespace

// Editor tooling reads the markers: each names a registered type and a field that type's files
// carry (as --list-components prints it), and each exposed method runs on the game's own scene
// or a kit gallery without breaking the frames after it; a type no scene carries is pressed on a
// fresh one, as a developer adds it to an object in the editor.
TEST_F(GameContent, EveryEditorMarkerNamesARealMemberAndItsButtonsRun) {
    std::ostringstream listing;
    PrintComponentListing(registry(), listing);
    engine::AssetLibrary assets(kAssets, registry());
    MainScene game(assets, 0);
    ASSERT_TRUE(game.loaded().ok()) << game.loaded().error;
    game.Run(40);  // the first level is in
    engine::Scene gallery;
    gallery.MakeActive();
    for (const char* file : {"scenes/kit/ui.json", "scenes/kit/tools.json"}) {
        const engine::LoadResult galleryLoaded = assets.Load(file, gallery);
        ASSERT_TRUE(galleryLoaded.ok()) << galleryLoaded.error;
    }
    gallery.Frame(1.0f / 60.0f);
    const std::string text = "\n" + listing.str();

    int methods = 0, fields = 0;
    for (const EditorMarkerEntry& entry : EditorMarkers::Entries()) {
        SCOPED_TRACE(entry.type + "." + entry.member);
        ASSERT_NE(registry().Find(entry.type), nullptr);
        if (!entry.invoke) {
            const std::size_t line = text.find("\n" + entry.type + ":");
            ASSERT_NE(line, std::string::npos);
            const std::string fieldsOfType = text.substr(line, text.find('\n', line + 1) - line);
            EXPECT_NE(fieldsOfType.find(" " + entry.member + "="), std::string::npos) << fieldsOfType;
            ++fields;
            continue;
        }
        engine::Scene* where = &game.scene();
        std::vector<engine::Component*> targets = ComponentsNamed(*where, entry.type);
        if (targets.empty()) targets = ComponentsNamed(*(where = &gallery), entry.type);
        if (targets.empty()) {
            where->MakeActive();
            targets.push_back(&gallery.CreateGameObject("Fresh " + entry.type)
                                   .AddComponent(registry().Create(entry.type)));
        }
        where->MakeActive();  // the managers a button reaches are its own scene's
        EXPECT_TRUE(EditorMarkers::Invoke(*targets.front(), entry.member));
        for (int i = 0; i < 30; ++i) where->Frame(1.0f / 60.0f);
        ++methods;
    }
    EXPECT_GE(methods, 15);
    EXPECT_GE(fields, 3);
    game.scene().MakeActive();
}
