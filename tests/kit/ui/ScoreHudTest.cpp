// The score HUD: counters found by kind and popped when set, and collectibles that fly from the
// world onto their counter's icon under the camera.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <vector>

#include "KitUiFixture.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "kit/ui/CameraProjector.h"
#include "kit/ui/CollectibleHUDCollector.h"
#include "kit/ui/ScoreGroupUIController.h"
#include "kit/ui/ScoreUIController.h"

namespace kit::testing {
namespace {

// Sets up a score group and hand-built counters, each an icon plus a label, and checks that text
// set through the group reaches the right label and makes it pop. MakeGroup() must run before
// Counter(), which parents to the group. The group wakes with no counters below it, so a test that
// goes through the group calls CollectScoreUIs() once its counters exist. The pop is followed
// through the label's local scale.
class ScoreHudTest : public KitUiTest {
protected:
    // A counter under the group: an icon at `iconAt` (screen pixels from the canvas centre) and a label.
    ScoreUIController& Counter(ScoreType kind, engine::Vec2 iconAt = {0, 0}, bool active = true) {
        engine::GameObject& o = Sleeping("Counter", &group->transform());
        // The icon is created before the label, which makes the label child 1. Label() fetches it
        // by that index, so the order must stay.
        engine::RectTransform& icon = Box("Icon", {80, 80}, iconAt, &o.transform());
        engine::GameObject& label = Sleeping("Label", &o.transform());
        engine::Text& text = label.AddComponent<engine::Text>();
        Wake(label);
        auto& counter = o.AddComponent<ScoreUIController>();
        SetField(counter, "type", kind);
        SetField(counter, "_imageTransform", &icon.transform());
        SetField(counter, "_scoreText", &text);
        // The counter wakes here, after its kind, icon and text are set. When active is false it
        // stays asleep and serves as one the group must skip.
        o.SetActive(active);
        return counter;
    }
    engine::Text& Label(ScoreUIController& c) {
        return *c.gameObject().transform().GetChild(1)->GetComponent<engine::Text>();
    }
    float LabelScale(ScoreUIController& c) { return Label(c).transform().localScale().x; }

    void MakeGroup() {
        engine::GameObject& o = Sleeping("Score");
        group = &o.AddComponent<ScoreGroupUIController>();
        Wake(o);
    }

    ScoreGroupUIController* group = nullptr;
};

TEST_F(ScoreHudTest, OnlyTheCounterOfTheKindChangesAndPops) {
    MakeGroup();
    ScoreUIController& coin = Counter(ScoreType::Coin);
    ScoreUIController& gem = Counter(ScoreType::Gem);
    group->CollectScoreUIs();
    // The text goes straight into the label, not through the counter, so the coin gets a value
    // without a pop and its scale must remain 1.
    Label(coin).SetText("3");

    group->SetScoreText(ScoreType::Gem, "12");
    EXPECT_EQ(Label(gem).text(), "12");
    EXPECT_EQ(Label(coin).text(), "3");
    StepSeconds(0.2f);
    // The peak is 1.25 after 0.2 s; the same time again brings the label back to 1.
    EXPECT_NEAR(LabelScale(gem), 1.25f, 1e-4f);
    EXPECT_EQ(LabelScale(coin), 1.0f);
    StepSeconds(0.2f);
    EXPECT_NEAR(LabelScale(gem), 1.0f, 1e-4f) << "up in 0.2 s, back in 0.2 s";

    group->SetScoreText(ScoreType::Wood, "5");  // no counter: nothing happens
    EXPECT_EQ(group->GetScoreTransform(ScoreType::Wood), nullptr);
}

TEST_F(ScoreHudTest, ASecondSetRestartsThePopFromOne) {
    MakeGroup();
    ScoreUIController& coin = Counter(ScoreType::Coin);
    coin.SetText("1");
    // The frames stop the first pop on its way up, before the 0.2 s peak, so the second set
    // interrupts a label that is already enlarged.
    Step(5);
    const float mid = LabelScale(coin);
    EXPECT_GT(mid, 1.1f);
    coin.SetText("2");
    Step(1);
    EXPECT_LT(LabelScale(coin), mid) << "cut short, from scale 1 again";
    // The new pop needs 0.4 s from its own start, and one frame of it has already run, so it is
    // over by now. Had it started from the enlarged scale, that scale could have stayed behind.
    StepSeconds(0.4f);
    EXPECT_NEAR(LabelScale(coin), 1.0f, 1e-4f) << "never left enlarged";
    EXPECT_EQ(Label(coin).text(), "2");

    StepSeconds(1);
    coin.SetText("3");  // the kept pop runs again after it ended
    StepSeconds(0.2f);
    EXPECT_NEAR(LabelScale(coin), 1.25f, 1e-4f);
}

TEST_F(ScoreHudTest, TheFirstCounterOfAKindInHierarchyOrderIsUsed) {
    MakeGroup();
    // The inactive counter comes first in the hierarchy, so this tells skipping it apart from
    // simply taking the first child. Of the two active ones the earlier wins, and the later is
    // never written.
    ScoreUIController& hidden = Counter(ScoreType::Gem, {0, 0}, false);
    ScoreUIController& first = Counter(ScoreType::Gem, {100, 0});
    ScoreUIController& second = Counter(ScoreType::Gem, {200, 0});
    group->CollectScoreUIs();
    group->SetScoreText(ScoreType::Gem, "7");
    EXPECT_EQ(Label(first).text(), "7");
    EXPECT_EQ(Label(second).text(), "");
    EXPECT_EQ(Label(hidden).text(), "") << "inactive counters are not collected";
    EXPECT_EQ(group->GetScoreTransform(ScoreType::Gem), first.ImageTransform());
}

// Adds a camera and a woken projector to the score fixture, then makes the group, so a test only
// has to create counters and collectibles. The camera starts away from the origin, so a
// camera-space result can't be mistaken for a world-space one.
class CollectTest : public ScoreHudTest {
protected:
    CollectTest() {
        engine::GameObject& cam = scene.CreateGameObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 5, -10});
        camera = &cam.AddComponent<engine::Camera>();
        engine::GameObject& p = Sleeping("Projector");
        projector = &p.AddComponent<CameraProjector>();
        SetField(*projector, "_camera", camera);
        Wake(p);
        MakeGroup();
    }
    engine::Camera* camera = nullptr;
    CameraProjector* projector = nullptr;
};

TEST_F(CollectTest, TheScreenCentreAtDepthOneIsStraightAhead) {
    // The depth comes from the second argument; the z of the mouse position is ignored, which is
    // why 123 here and 0 below give the same point.
    const engine::Vec3 p = projector->ConvertMousePositionToCameraSpace({540, 960, 123}, 1);
    EXPECT_NEAR(glm::length(p - engine::Vec3(0, 0, 1)), 0, 1e-4f);
    // Turning the camera must leave the result unchanged, because the point is expressed relative
    // to the camera.
    camera->transform().SetEulerAngles({20, 45, 0});
    const engine::Vec3 q = projector->ConvertMousePositionToCameraSpace({540, 960, 0}, 1);
    EXPECT_NEAR(glm::length(q - engine::Vec3(0, 0, 1)), 0, 1e-4f) << "in the camera's own axes";
    EXPECT_EQ(&projector->CameraTransform(), &camera->transform());
}

TEST_F(CollectTest, ACollectibleFliesOntoItsIconAndIsDestroyed) {
    // The coin counter is there to be wrong: flying to the first counter instead of the one of its
    // kind would end at the other side of the screen.
    Counter(ScoreType::Coin, {-300, 700});
    ScoreUIController& heart = Counter(ScoreType::Heart, {300, 800});
    group->CollectScoreUIs();
    // An icon's position is already in screen pixels, here (540 + 300, 960 + 800) = (840, 1760),
    // so it compares directly with WorldToScreenPoint() below.
    const engine::Vec3 iconOnScreen = heart.ImageTransform()->position();

    engine::GameObject& o = Sleeping("Heart");
    o.transform().SetPosition({2, 0, 5});
    auto& collider = o.AddComponent<engine::BoxCollider>();
    auto& collectible = o.AddComponent<CollectibleHUDCollector>();
    SetField(collectible, "type", ScoreType::Heart);
    SetField(collectible, "_collider", &collider);
    SetField(collectible, "_newScale", engine::Vec3(0.2f));
    Wake(o);
    // Where it is when it lands, read as the event is raised: the object goes at the end of that frame.
    struct Landing {
        bool alive;
        engine::Vec3 onScreen;
        float scale;
    };
    std::vector<Landing> landings;
    // The lambda holds references to locals of this test, so the event must not be raised after
    // the test returns; the steps below finish the flight well before that.
    collectible.CollectedFinishedEvent.Subscribe([&] {
        landings.push_back({o.IsAlive() && !o.IsDestroyPending(),
                            camera->WorldToScreenPoint(o.transform().position()),
                            o.transform().localScale().x});
    });
    Step();

    const engine::Vec3 before = o.transform().position();
    collectible.Collect();
    // Collect() switches the collider off and reparents the object before any frame runs, so it
    // can't be hit again while it flies.
    EXPECT_FALSE(collider.enabled());
    EXPECT_EQ(o.transform().parent(), &camera->transform());
    EXPECT_NEAR(glm::length(o.transform().position() - before), 0, 1e-4f) << "keeps its world place";

    StepSeconds(0.25f);
    // Being a child of the camera, the collectible is carried along with this move. A flight
    // toward a fixed world point would miss the icon.
    camera->transform().SetPosition({3, 6, -12});  // the camera moves during the flight
    Step(14);
    EXPECT_TRUE(landings.empty()) << "still flying";
    Step(2);
    ASSERT_EQ(landings.size(), 1u) << "once";
    EXPECT_TRUE(landings[0].alive) << "before the object goes";
    EXPECT_NEAR(landings[0].onScreen.x, iconOnScreen.x, 0.5f);
    EXPECT_NEAR(landings[0].onScreen.y, iconOnScreen.y, 0.5f);
    // The z of a screen point is its distance in front of the camera, so the flight ends at depth
    // 1.
    EXPECT_NEAR(landings[0].onScreen.z, 1.0f, 1e-4f);
    EXPECT_NEAR(landings[0].scale, 0.2f, 1e-5f);
    // Destruction takes effect at the end of the landing frame, so by the next one the object can
    // no longer be found.
    Step();
    EXPECT_EQ(scene.Find("Heart"), nullptr);
}

TEST_F(CollectTest, AKindWithoutACounterStaysWhereItIs) {
    Counter(ScoreType::Coin);
    group->CollectScoreUIs();
    engine::GameObject& o = Sleeping("Wood");
    // Only a coin counter exists, so a wood collectible has no icon to fly to. Collect() logs the
    // kind and leaves the object unparented and alive.
    auto& collectible = o.AddComponent<CollectibleHUDCollector>();
    SetField(collectible, "type", ScoreType::Wood);
    Wake(o);
    Step();
    engine::log::Capture log;
    collectible.Collect();
    EXPECT_TRUE(log.Contains("Wood"));
    EXPECT_NE(o.transform().parent(), &camera->transform());
    StepSeconds(1);
    EXPECT_NE(scene.Find("Wood"), nullptr);
}

}  // namespace
}  // namespace kit::testing
