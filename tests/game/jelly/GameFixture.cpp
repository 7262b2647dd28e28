/*
 * Builds a small playable game out of named objects and drives it frame by frame. Each object is
 * entered in a shared name map as it is made, and component fields given as JSON references are
 * resolved through that map at once, so whatever a reference names has to be built first. The
 * constructors reset the clock and seed, then put up templates, screen and managers in turn; a
 * test then adds level templates, steps the scene and looks up the parts of the loaded copy.
 * Helpers stand in for physics contacts and pointer presses, and read back sounds and the progress
 * bar.
 */
#include "GameFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/LevelEnvironent.h"
#include "game/flow/LevelLoader.h"
#include "game/flow/WinAnimPlayer.h"
#include "game/jelly/BombFeedbackController.h"
#include "game/jelly/EyesController.h"
#include "game/jelly/JellieViewController.h"
#include "game/jelly/TextFlierManager.h"
#include "game/jelly/ThornController.h"
#include "kit/ui/LevelProgressController.h"
#include "kit/ui/LevelText.h"
#include "kit/ui/MainPlayerProgressHandler.h"

namespace jellytest {

using engine::Color;

namespace {

engine::TexturePtr Plain(Color c) {
    return engine::Texture::Create(2, 2, std::vector<engine::Rgba8>(4, c.ToRgba8()));
}

}  // namespace

// Fills rows of ten from the left, 1.2 apart both ways, starting at y = 1 and stacking upwards.
// Index 13 is column 3 of row 1, so it lands at (-1.8, 2.2). With the 0.5 radius used in
// MakeLevel, neighbours keep a gap of 0.2 and a full row spans x from -5.9 to 5.9. Zero or a
// negative n gives an empty list.
std::vector<Vec2> Spread(int n) {
    std::vector<Vec2> at;
    for (int i = 0; i < n; ++i)
        at.push_back({-5.4f + 1.2f * static_cast<float>(i % 10), 1.0f + 1.2f * static_cast<float>(i / 10)});
    return at;
}

// The clock and the random seed are process-wide, so they are set again for each test; otherwise
// results would depend on which tests ran earlier.
SceneTest::SceneTest() {
    engine::Time::Reset();
    engine::Random::Default().SetSeed(7);
    engine::AudioService::SetDefaultBackend(engine::AudioBackendKind::Null);
    library.SetDormant(true);
    scene.MakeActive();
}

// Logging is switched back on here so that a test which silences it cannot mute the ones after it.
SceneTest::~SceneTest() {
    engine::log::SetEnabled(true);
    engine::Time::Reset();
}

JellyGameTest::JellyGameTest() {
    engine::Screen::Reset();
    input = &scene.Service<engine::InputService>();
    input->SetScreenSize(1080, 1920);
    // Jellies float until a test lets them fall, so nothing pops before play starts.
    SetGravity({0, 0});

    // MakeLevel gives these names to the jelly view as asset references, so a renamed asset must
    // be renamed there too.
    engine::RenderAssets::Register("test-skin-a", Plain(Color(1, 0.5f, 0.5f)));
    engine::RenderAssets::Register("test-skin-b", Plain(Color(0.5f, 1, 0.5f)));
    engine::RenderAssets::Register("test-splash", engine::Sprite::Create(Plain(Color::kWhite), {0, 0, 2, 2}));

    // Templates come before the managers because the flier manager refers to flierTemplate by
    // name.
    BuildTemplates();
    BuildScreen();
    BuildManagers();
}

JellyGameTest::~JellyGameTest() {
    engine::Screen::Reset();
}

// The map key is the name given here and stays the same if SetName changes the object's name
// later. A repeated name replaces the earlier entry, so references made afterwards reach the newer
// object.
GameObject& SceneTest::Object(const std::string& name, GameObject* parent, engine::Scene* in) {
    engine::Scene& s = in ? *in : scene;
    GameObject& o = s.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    ids[name] = &o;
    return o;
}

// Works in two passes: the reader sets plain values and collects the references, then each
// reference is looked up in the name map and assigned. A failed assertion leaves only this
// function, so Add still attaches the component, with its remaining references unset.
void SceneTest::SetFields(engine::Component& component, const Json& fields) {
    std::vector<engine::PendingReference> references;
    engine::JsonFieldReader reader(fields, "/fields", references);
    ASSERT_TRUE(reader.Read(component)) << reader.error();
    for (const engine::PendingReference& r : references) {
        const auto it = ids.find(r.value->at("ref").get<std::string>());
        ASSERT_NE(it, ids.end()) << r.path << ": no test object of that name";
        // As in files: an object given to a component field means its first component of the type.
        bool set = r.slot.set(r.slot.ref, it->second);
        // Components are tried in the order they are stored and the first one the slot accepts
        // wins. Add attaches a component only after its fields are set, so a reference to its own
        // object can find just the components added before it.
        if (auto* o = dynamic_cast<GameObject*>(it->second); !set && o)
            for (const auto& c : o->components())
                if ((set = r.slot.set(r.slot.ref, c.get()))) break;
        ASSERT_TRUE(set) << r.path << ": not a " << r.slot.targetType;
    }
}

// These objects are shared by all level templates of a test, which is why their names carry no
// level prefix.
void JellyGameTest::BuildTemplates() {
    GameObject& flier = Object("flierTemplate", nullptr, &library);
    Add<engine::TextLabel>(flier, {{"_fontSize", 5}});
    flierTemplate = &flier;

    GameObject& burst = Object("colorExp", nullptr, &library);
    Add<engine::ParticleSystem>(burst, {{"_looping", false}});
    Add<engine::ParticleSystemRenderer>(burst);
    GameObject& sparks = Object("sparks", &burst, &library);
    Add<engine::ParticleSystem>(sparks);
    Add<engine::ParticleSystemRenderer>(sparks);

    GameObject& splash = Object("splash", nullptr, &library);
    Add<engine::SpriteRenderer>(splash);
}

void JellyGameTest::BuildScreen() {
    GameObject& cam = Object("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 0, -20});
    camera = &cam.AddComponent<engine::Camera>();

    GameObject& canvas = Object("Canvas");
    Add<engine::Toggle>(Object("hapticBtn", &canvas));
    Object("hapticOn", &canvas);
    Object("hapticOff", &canvas);
    Object("hud", &canvas);
    Object("levelUp", &canvas).SetActive(false);
    Object("gameOver", &canvas).SetActive(false);
    Object("tutorial", &canvas);
    Object("tutorialText", &canvas);
    // The button starts at y = -400 and the position handed to the UI is y = 200, so the two
    // places are easy to tell apart.
    Object("skipButton", &canvas).AddComponent<engine::RectTransform>().SetAnchoredPosition({0, -400});
    Object("skipShown", &canvas).AddComponent<engine::RectTransform>().SetAnchoredPosition({0, 200});
    GameObject& label = Object("levelLabel", &canvas);
    label.AddComponent<engine::Text>();
    Add<LevelText>(label, {{"_levelText", Ref("levelLabel")}});
    GameObject& bar = Object("progressBar", &canvas);
    bar.AddComponent<engine::Slider>();
    Add<LevelProgressController>(bar, {{"_levelSlider", Ref("progressBar")}});
    Add<MainPlayerProgressHandler>(bar, {{"_defaultProgressController", Ref("progressBar")}});

    // Built last, since its fields refer to panels, buttons and labels created above.
    ui = &Add<UIController>(Object("UI", &canvas), {{"_levelProgressController", Ref("progressBar")},
                                                    {"_levelText", Ref("levelLabel")},
                                                    {"_hudPanel", Ref("hud")},
                                                    {"_levelUpPanel", Ref("levelUp")},
                                                    {"_gameOverPanel", Ref("gameOver")},
                                                    {"_tutorialPanel", Ref("tutorial")},
                                                    {"_hapticBtn", Ref("hapticBtn")},
                                                    {"_hapticOn", Ref("hapticOn")},
                                                    {"_hapticOff", Ref("hapticOff")},
                                                    {"_skipButton", Ref("skipButton")},
                                                    {"_skipButtonPosition", Ref("skipShown")},
                                                    {"_tutorialText", Ref("tutorialText")}});
}

void JellyGameTest::BuildManagers() {
    container = &Object("Levels");

    GameObject& pointerObject = Object("Input");
    pointer = &Add<MouseInputController>(pointerObject);
    // Has to follow the pointer controller: the reference to "Input" is this same object, and the
    // controller must already be attached to be found.
    rotation = &Add<RotationHandler>(pointerObject,
                                     {{"_mouseInputController", Ref("Input")}, {"_rotateSpeed", 430}});

    GameObject& gameObject = Object("Game");
    gameObject.AddComponent<engine::AudioSource>();
    game = &Add<GameManager>(gameObject);

    GameObject& managers = Object("Managers");
    Add<LevelLoader>(managers, {{"_levelContainer", Ref("Levels")}});
    provider = &Add<LevelDataProvider>(managers);
    detector = &Add<LevelCompleteDetector>(managers, {{"_gameManager", Ref("Game")}});
    levels = &Add<LevelManager>(managers, {{"_rotationHandler", Ref("Input")}});

    GameObject& win = Object("Win");
    GameObject& winFx = Object("winFx", &win);
    Add<engine::ParticleSystem>(winFx, {{"_playOnAwake", false}});
    Add<WinAnimPlayer>(win, {{"_threeSources", Json::array({Ref("winFx")})}});

    Add<TextFlierManager>(Object("Fliers"), {{"_flyerTextTemplate", Ref("flierTemplate")}});
}

// Every name gets a prefix from the level counter, so several templates can share the map: the
// first jelly of the second level is known as "L1.jelly0" while its object is still called
// "Jelly". Only the floor and the thorns hang under the kinematic board and turn with it; jellies,
// bombs and the eye sit directly under the root and are not carried along.
GameObject& JellyGameTest::MakeLevel(const LevelPlan& plan) {
    const std::string p = "L" + std::to_string(levelCount++) + ".";
    auto name = [&](const std::string& n) { return p + n; };
    engine::Scene* lib = &library;

    GameObject& root = Object(name("level"), nullptr, lib);
    root.SetName("Level");
    GameObject& board = Object(name("board"), &root, lib);
    Add<engine::Rigidbody2D>(board, {{"_bodyType", "Kinematic"}});
    GameObject& floor = Object(name("floor"), &board, lib);
    floor.transform().SetLocalPosition({0, -5, 0});
    Add<engine::BoxCollider2D>(floor, {{"_size", {12, 0.5}}});
    Add<LevelEnvironent>(root, {{"rotationTarget", Ref(name("board"))}});
    Add<JelliesManager>(root, {{"_bubbleSound", {{"path", "synth:bubble"}}}});

    for (std::size_t i = 0; i < plan.thorns.size(); ++i) {
        const std::string t = name("thorn" + std::to_string(i));
        GameObject& thorn = Object(t, &board, lib);
        thorn.SetName("Thorn");
        thorn.SetTag("Thorn");
        thorn.transform().SetLocalPosition({plan.thorns[i].x, plan.thorns[i].y, 0});
        Add<engine::BoxCollider2D>(thorn, {{"_size", {1.0, 0.4}}});
        // The view and the explosion are made before the controller, whose references need them.
        Object(t + ".view", &thorn, lib);
        GameObject& exp = Object(t + ".exp", &thorn, lib);
        Add<engine::ParticleSystem>(exp, {{"_playOnAwake", false}, {"_looping", false}});
        Add<ThornController>(thorn, {{"_explosionSound", {{"path", "synth:explosion"}}},
                                     {"_exp", Ref(t + ".exp")},
                                     {"_view", Ref(t + ".view")}});
    }
    for (std::size_t i = 0; i < plan.jellies.size(); ++i) {
        const std::string j = name("jelly" + std::to_string(i));
        GameObject& jelly = Object(j, &root, lib);
        jelly.SetName("Jelly");
        jelly.SetTag("Blob");
        jelly.transform().SetLocalPosition({plan.jellies[i].x, plan.jellies[i].y, 0});
        // The order of components matters here: the last two refer back to this same object by
        // name, so what they look for must be attached already.
        Add<engine::SoftBody2D>(jelly, {{"_radius", 0.5}, {"_mass", 0.7}});
        Add<engine::MeshRenderer>(jelly);
        Add<JellieViewController>(jelly,
                                  {{"_sprites", {{{"asset", "test-skin-a"}}, {{"asset", "test-skin-b"}}}},
                                   {"_splashes", {{{"asset", "test-splash"}}}},
                                   {"_colors", {"#ff0000", "#00ff00"}},
                                   {"_mesh", Ref(j)},
                                   {"_colorExpParticle", Ref("colorExp")},
                                   {"_splash", Ref("splash")}});
        Add<JellyController>(jelly, {{"_jellieViewController", Ref(j)}});
    }
    for (std::size_t i = 0; i < plan.bombs.size(); ++i) {
        const std::string b = name("bomb" + std::to_string(i));
        GameObject& bomb = Object(b, &root, lib);
        bomb.SetName("Bomb");
        bomb.transform().SetLocalPosition({plan.bombs[i].x, plan.bombs[i].y, 0});
        Add<engine::Rigidbody2D>(bomb);
        // The rigid body is on the parent, while the tag, collider and view are on this child. The
        // explosion is a sibling of the child, so it does not depend on the child staying active.
        GameObject& body = Object(b + ".body", &bomb, lib);
        body.SetTag("Bomb");
        Add<engine::BoxCollider2D>(body, {{"_size", {0.8, 0.8}}});
        Add<engine::MeshRenderer>(body);
        GameObject& exp = Object(b + ".exp", &bomb, lib);
        Add<engine::ParticleSystem>(exp, {{"_playOnAwake", false}, {"_looping", false}});
        Add<BombFeedbackController>(body, {{"_exp", Ref(b + ".exp")}, {"_view", Ref(b + ".body")}});
    }
    if (plan.eye) {
        GameObject& eye = Object(name("eye"), &root, lib);
        eye.transform().SetLocalPosition(plan.eyeAt);
        Object(name("eyeBall"), &eye, lib);
        Add<EyesController>(eye, {{"_eye", Ref(name("eyeBall"))}, {"_jelliesManager", Ref(name("level"))}});
    }
    // The list receives the template's own transform from the dormant library, not a copy.
    provider->levelData().Add(LevelData{&root.transform()});
    return root;
}

// The constructor calls this before any body exists, so there it only sets the value.
void JellyGameTest::SetGravity(Vec2 g) {
    scene.Service<engine::Physics2DWorld>().SetGravity(g);
    std::vector<engine::Rigidbody2D*> bodies;
    scene.FindObjectsOfType(bodies);
    for (engine::Rigidbody2D* body : bodies) body->WakeUp();
}

void SceneTest::Step(int frames) {
    for (int i = 0; i < frames; ++i) scene.Frame(frameDelta);
}

// The loop does nothing if 30 frames have already run. Press and release each get a frame of their
// own, so that the press is seen before it ends.
void JellyGameTest::StartPlay() {
    while (engine::Time::FrameCount() < 30) Step();
    input->InjectPointerDown(ScreenOf(-5, -8));
    Step();
    input->InjectPointerUp(ScreenOf(-5, -8));
    Step();
    ASSERT_TRUE(game->IsGameStarted());
}

// With an empty container the result has null pointers and empty lists, so check root if a level
// may be absent. The pointers belong to the copy present now; call again after the level changes.
// Thorns and bombs are recognised by the tag on the object that holds the collider, so a bomb
// entry is its body child, not the parent.
LevelParts JellyGameTest::Loaded() const {
    LevelParts parts;
    if (container->transform().childCount() == 0) return parts;
    GameObject& root = container->transform().GetChild(0)->gameObject();
    parts.root = &root;
    parts.population = root.GetComponent<JelliesManager>();
    root.GetComponentsInChildren(parts.jellies);
    std::vector<engine::Collider2D*> colliders;
    root.GetComponentsInChildren(colliders);
    for (engine::Collider2D* c : colliders) {
        if (c->gameObject().CompareTag("Thorn")) parts.thorns.push_back(&c->gameObject());
        if (c->gameObject().CompareTag("Bomb")) parts.bombs.push_back(&c->gameObject());
    }
    return parts;
}

// Calls the handler directly without a physics step, so the two need not be near each other. The
// collider is taken from the object itself, so for a bomb pass the entry from Loaded(), since its
// parent has none.
void JellyGameTest::Touch(JellyController& jelly, GameObject& other) {
    engine::Collision2D c;
    c.gameObject = &other;
    c.collider = other.GetComponent<engine::Collider2D>();
    jelly.OnCollisionEnter2D(c);
}

int JellyGameTest::PlayedCount(const std::string& clip) {
    int n = 0;
    // Names must match exactly; use the recorded clip names such as kBubble, not the "synth:"
    // paths given to the templates.
    for (const engine::PlayedSound& s : audio().played()) n += s.clip == clip;
    return n;
}

float JellyGameTest::ProgressBar() const {
    // The cast holds because Object() puts nothing but game objects in the map.
    return static_cast<GameObject*>(ids.at("progressBar"))->GetComponent<engine::Slider>()->value();
}

Vec2 JellyGameTest::ScreenOf(float x, float z) const {
    // The point is given in the camera's own space, 20 units ahead. With the camera at z = -20
    // this is the z = 0 plane of the level, so (-5, -8) means world (-5, -8, 0).
    const Vec3 s = camera->WorldToScreenPoint(camera->transform().TransformPoint({x, z, 20}));
    return {s.x, s.y};
}

}  // namespace jellytest
