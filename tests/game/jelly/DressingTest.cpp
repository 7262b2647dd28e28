// Level dressing: the ground's palette colour, border sizing, the praise text's pulse, putting
// 3D bodies back, the shared piece materials, and the switch that silences the log.
#include <gtest/gtest.h>

#include <set>

#include "GameFixture.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/TextLabel.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/jelly/BodyResetter.h"
#include "game/jelly/BorderController.h"
#include "game/jelly/DebugLogController.h"
#include "game/jelly/GameJellyComponents.h"
#include "game/jelly/LevelBackdrop.h"
#include "game/jelly/MaterialProvider.h"
#include "game/jelly/ViewManager.h"
#include "game/jelly/WinTextController.h"
#include "game/jelly/WinTextOnEnable.h"

namespace jellytest {
namespace {

using engine::Color;

// Registers one material under a name, so that components can refer to it in their fields as an
// asset while the test holds the same object and sees each colour change made to it.
class LevelDressingTest : public SceneTest {
protected:
    LevelDressingTest() {
        ground = engine::Material::Create("ground", kAuthored);
        engine::RenderAssets::Register("test-ground", ground);
    }
    // The asset registry is static and outlives the test, so the name has to be taken out again
    // here.
    ~LevelDressingTest() override { engine::RenderAssets::Remove<engine::Material>("test-ground"); }

    static constexpr Color kAuthored{0.2f, 0.3f, 0.4f, 1};
    engine::MaterialPtr ground;
};

TEST_F(LevelDressingTest, TheGroundTakesAPaletteColourAndGetsItsOwnBack) {
    GameObject& dressing = Object("dressing");
    // With a single palette entry the random pick has one possible result, which lets the first
    // check expect an exact colour.
    auto& view = Add<ViewManager>(
        dressing, {{"_ground", {{"asset", "test-ground"}}}, {"_colors", {{{"Ground", "#ff0000"}}}}});
    EXPECT_EQ(ground->color().ToHex(), kAuthored.ToHex()) << "applied on the first frame";
    Step();
    EXPECT_EQ(ground->color().ToHex(), "#FF0000FF") << "a palette of one: always that colour";

    SetFields(view,
              {{"_colors", {{{"Ground", "#ff0000"}}, {{"Ground", "#00ff00"}}, {{"Ground", "#0000ff"}}}}});
    std::set<std::string> seen;
    // Thirty picks make a missed colour very unlikely: if the three are equally likely, a given
    // one stays unseen with probability (2/3)^30, about one in 190,000.
    for (int i = 0; i < 30; ++i) {
        view.SetColors();
        seen.insert(ground->color().ToHex());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"#FF0000FF", "#00FF00FF", "#0000FFFF"}));

    scene.Destroy(dressing);
    // Destroy takes effect as the frame ends, so the authored colour can be expected back only
    // after this step.
    Step();
    EXPECT_EQ(ground->color().ToHex(), kAuthored.ToHex());

    // Gone before its first frame: it never coloured the ground, so it leaves it alone.
    ground->SetColor(Color::kWhite);
    scene.DestroyImmediate(Object("brief").AddComponent<ViewManager>().gameObject());
    EXPECT_EQ(ground->color().ToHex(), Color(Color::kWhite).ToHex());
}

// Levels paint their backdrop with the camera's clear; switching levels must neither leave the
// old colour behind nor undo the new one when the old level goes after the new one started.
TEST_F(LevelDressingTest, ALevelsBackdropIsTheCamerasClearWhileItLasts) {
    GameObject& cam = Object("Main Camera");
    cam.SetTag("MainCamera");
    auto& camera = cam.AddComponent<engine::Camera>();
    const Color own{0.1f, 0.1f, 0.1f, 1};
    // A colour that no level uses, so that getting the camera's own clear back can be told from a
    // level's colour staying on.
    camera.SetBackgroundColor(own);

    GameObject& first = Object("level 1");
    Add<LevelBackdrop>(first, {{"_color", "#ff0000"}});
    EXPECT_EQ(camera.backgroundColor().ToHex(), own.ToHex()) << "applied on the first frame";
    Step();
    EXPECT_EQ(camera.backgroundColor().ToHex(), "#FF0000FF");
    scene.Destroy(first);
    Step();
    EXPECT_EQ(camera.backgroundColor().ToHex(), own.ToHex());

    // The next level started before the last one went.
    GameObject& second = Object("level 2");
    Add<LevelBackdrop>(second, {{"_color", "#00ff00"}});
    Step();
    GameObject& third = Object("level 3");
    Add<LevelBackdrop>(third, {{"_color", "#0000ff"}});
    Step();
    // The second level painted green and the third then painted blue over it. If the second put
    // back what it had found when it started, the camera would turn dark grey under a level that
    // is still running.
    scene.Destroy(second);
    Step();
    EXPECT_EQ(camera.backgroundColor().ToHex(), "#0000FFFF") << "the later level keeps its colour";
}

TEST_F(LevelDressingTest, BordersSizeTheirViewFromLengthAndThickness) {
    struct Case {
        const char* type;
        Vec3 scale;
    };
    // Length 6 runs along x for a horizontal border and along y for a vertical one, with thickness
    // 0.3 on the other axis. The depth of 0.5 is the same for both and comes from neither field.
    for (const Case& c : {Case{"Horizontal", {6, 0.3f, 0.5f}}, Case{"Vertical", {0.3f, 6, 0.5f}}}) {
        SCOPED_TRACE(c.type);
        GameObject& border = Object(std::string("border") + c.type);
        // The type is part of the name because both borders stay in the scene: a shared name would
        // leave the reference to the second view ambiguous.
        Object(std::string("view") + c.type, &border);
        auto& b = Add<BorderController>(border, {{"_view", Ref(std::string("view") + c.type)},
                                                 {"_borderType", c.type},
                                                 {"_length", 6},
                                                 {"_thickness", 0.3}});
        // Called directly, so the view is resized without a frame being stepped.
        b.OnValidate();
        ExpectNear(border.transform().GetChild(0)->localScale(), c.scale);
    }
}

TEST_F(LevelDressingTest, ThePraiseTextShowsARandomEntryWithAPulse) {
    GameObject& text = Object("winText");
    // The label goes on before the controller, which sets its sorting order while being added;
    // that order is checked before any step.
    Add<engine::TextLabel>(text);
    auto& win = Add<WinTextController>(
        text, {{"_winText", Ref("winText")}, {"_orderInLayer", 12}, {"_winTexts", {"Great!", "Sweet!"}}});
    auto* label = text.GetComponent<engine::TextLabel>();
    EXPECT_EQ(label->sortingOrder(), 12) << "set on creation";
    win.HideText();
    EXPECT_FALSE(label->enabled());

    // The pulse is two loops of half a second, from scale 1 out to 1.3 and back to 1. The last
    // half second below would show a third loop if there were one.
    win.ShowText();
    EXPECT_TRUE(label->text() == "Great!" || label->text() == "Sweet!") << label->text();
    EXPECT_TRUE(label->enabled());
    StepSeconds(0.5f);
    EXPECT_NEAR(text.transform().localScale().x, 1.3f, 1e-3f) << "out in half a second";
    StepSeconds(0.5f);
    ExpectNear(text.transform().localScale(), Vec3(1), 1e-3f);
    StepSeconds(0.5f);
    ExpectNear(text.transform().localScale(), Vec3(1), 1e-3f);  // two loops in all

    // Shown again mid-pulse: the pulse starts over from the resting size, it does not grow.
    win.ShowText();
    StepSeconds(0.25f);
    // A quarter of a second in, the text is already off its resting size. A pulse that took this
    // size as its base would end its first loop beyond 1.3 and come back to something other than
    // 1.
    win.ShowText();
    StepSeconds(0.5f);
    EXPECT_NEAR(text.transform().localScale().x, 1.3f, 1e-3f);
    StepSeconds(0.5f);
    ExpectNear(text.transform().localScale(), Vec3(1), 1e-3f);
}

// A popup's praise: a canvas text named by its object, shown with a new pick each time the popup
// opens and hidden when it closes.
TEST_F(LevelDressingTest, APopupShowsItsPraiseEachTimeItOpens) {
    GameObject& popup = Object("popup");
    GameObject& praise = Object("praise", &popup);
    auto& label = Add<engine::Text>(praise);
    label.SetEnabled(false);
    Add<WinTextController>(praise, {{"_winText", Ref("praise")}, {"_winTexts", {"Juicy!"}}});
    Add<WinTextOnEnable>(praise);
    // Closed before the first step, so each round below starts with a real change from inactive to
    // active.
    popup.SetActive(false);
    Step();

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Emptied each round, so the text found after opening must have been set by that opening
        // and not left from the one before.
        label.SetText("");
        popup.SetActive(true);
        // Checked with no step in between: the praise has to be up as soon as the popup is
        // activated.
        EXPECT_TRUE(label.enabled());
        EXPECT_EQ(label.text(), "Juicy!");
        StepSeconds(0.5f);
        EXPECT_NEAR(praise.transform().localScale().x, 1.3f, 1e-3f);
        popup.SetActive(false);  // closed mid-pulse: the next opening starts at rest
        EXPECT_FALSE(label.enabled());
    }
}

TEST_F(LevelDressingTest, BodiesGoBackWhereTheyWereFoundAtRest) {
    GameObject& group = Object("group");
    auto body = [&](const std::string& name, Vec3 at) -> engine::Rigidbody& {
        GameObject& o = Object(name, &group);
        o.transform().SetLocalPosition(at);
        o.AddComponent<engine::SphereCollider>();
        return o.AddComponent<engine::Rigidbody>();
    };
    engine::Rigidbody& a = body("a", {1, 2, 0});
    engine::Rigidbody& b = body("b", {-1, 2, 0});
    b.transform().SetLocalRotation(engine::Quat(0.7071068f, 0, 0.7071068f, 0));
    // The resetter collects the group's bodies and their poses as it is added. A body joining the
    // group later is not on its list, so the count stays at 2.
    auto& resetter = Add<BodyResetter>(group);
    engine::Rigidbody& late = body("late", {0, 5, 0});
    ASSERT_EQ(resetter.bodyCount(), 2u);

    StepSeconds(0.5f);  // they fall
    // Falling gives the body a velocity but no spin, so one is set by hand for the reset to clear.
    a.SetAngularVelocity({0, 3, 0});
    // Shows that the body has really left its place; otherwise the position check after the reset
    // would pass without a reset.
    EXPECT_LT(a.transform().localPosition().y, 1.5f);
    const float lateY = late.transform().localPosition().y;
    // One of the collected bodies is gone by the time of the reset, which has to pass over it and
    // still put the other one back.
    scene.Destroy(b.gameObject());
    Step();

    resetter.Reset();
    ExpectNear(a.transform().localPosition(), {1, 2, 0});
    ExpectNear(a.velocity(), {0, 0, 0});
    ExpectNear(a.angularVelocity(), {0, 0, 0});
    EXPECT_NEAR(late.transform().localPosition().y, lateY, 1e-4f) << "found after creation: left alone";
}

TEST_F(LevelDressingTest, TheMaterialProviderCreatedLastAnswers) {
    engine::RenderAssets::Register("burned", engine::Material::Create("burned"));
    engine::RenderAssets::Register("missed", engine::Material::Create("missed"));
    // Both providers name the same default material, so that one cannot tell them apart. The
    // burned and missed materials are set on the second alone and show which provider answers.
    Add<MaterialProvider>(Object("first"), {{"_pieceDefaultMaterial", {{"asset", "test-ground"}}}});
    auto& second =
        Add<MaterialProvider>(Object("second"), {{"_pieceDefaultMaterial", {{"asset", "test-ground"}}},
                                                 {"_pieceBurnedMaterial", {{"asset", "burned"}}},
                                                 {"_pieceMissedMaterial", {{"asset", "missed"}}}});
    EXPECT_EQ(MaterialProvider::Instance(), &second);
    // Compared by address: the provider hands out the registered material itself, not a copy, so a
    // colour change reaches everything that shares it.
    EXPECT_EQ(MaterialProvider::PieceDefaultMaterial(), ground.get());
    EXPECT_EQ(MaterialProvider::PieceBurnedMaterial()->name(), "burned");
    EXPECT_EQ(MaterialProvider::PieceMissedMaterial()->name(), "missed");
}

TEST(GameJellyComponentsTest, EveryComponentCanBeNamedInFiles) {
    engine::ComponentRegistry registry;
    RegisterGameJellyComponents(registry);
    std::vector<std::string> names;
    for (std::string_view n : registry.Names()) names.emplace_back(n);
    // The comparison is exact and in order, so a component added to or moved within the
    // registration must be changed in this list too.
    EXPECT_EQ(names,
              (std::vector<std::string>{
                  "RotationHandler", "JelliesManager", "JellyController", "JellieViewController",
                  "ThornController", "BombFeedbackController", "TextFlierManager", "EyesController",
                  "ViewManager", "LevelBackdrop", "BorderController", "WinTextController", "WinTextOnEnable", "BodyResetter",
                  "MaterialProvider", "DebugLogController", "SoftBodyMesh", "ScreenPixelLayer"}));
}

// With the switch in the scene, no line of any kind is written: not the drag's per-step line,
// not a pop's lines, not the duplicate-manager warning of the win's first detector lookup.
TEST_F(JellyGameTest, TheLogSwitchSilencesEveryLine) {
    MakeLevel({.jellies = Spread(2), .thorns = {{0, -4}}});
    Object("second detector").AddComponent<LevelCompleteDetector>();
    Step();
    engine::log::Capture log;
    input->InjectPointerDown(ScreenOf(0, 2));
    Step(3);
    // Proves that the drag writes lines and that the capture sees them; without this, the empty
    // log at the end would show nothing.
    ASSERT_TRUE(log.Contains("on mouse move")) << "written while the switch is absent";
    // Drops the lines written before the switch existed, so that the final check covers just what
    // follows it.
    log.Clear();

    Object("Debug").AddComponent<DebugLogController>();
    Step(3);
    // Touching the thorn pops every jelly, which brings on both the pop's lines and the win with
    // its detector lookup.
    for (JellyController* jelly : Loaded().jellies) Touch(*jelly, *Loaded().thorns[0]);
    Step();
    EXPECT_TRUE(Loaded().jellies.empty());
    EXPECT_EQ(scene.CountObjectsOfType<LevelCompleteDetector>(), 2) << "the win looked up a duplicate";
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_FALSE(engine::log::Enabled());
}

}  // namespace
}  // namespace jellytest
