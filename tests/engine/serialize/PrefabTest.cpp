// Prefab templates and instances: a template is built once in the library's dormant scene,
// copies of it remap their inner references, and instances in files take overrides.
#include <cmath>

#include "SerializeFixture.h"
#include "engine/math/Rotation.h"

namespace engine::testing {
namespace {

// Checks how prefab files become templates, how copies and file instances are made from them, and
// what overrides change. The fixture writes one shared prefab before a test body runs; the tests
// add their own files or inline JSON, load them through library and compare addresses, so a
// reference aimed at the wrong copy fails even when two objects look alike. Templates live in
// library->templates(), while scene receives the live copies. moverLog keeps counting through a
// whole test, so its expected numbers depend on the loads and copies made before them.
class PrefabTest : public SerializeTest {
protected:
    // GoogleTest builds a new fixture per test, so the file is there before any body starts. jelly
    // and eye are object ids; body, mark and eyeMark are component ids, and the levels below build
    // their paths from them. _partner names the very component that holds it and _target a child
    // written later, which covers self and forward references.
    PrefabTest() {
        // A jelly: a body with an eye; the body's mover refers inside the prefab.
        WriteFile("prefabs/jelly.json", R"({"objects": [
          { "id": "jelly", "name": "Jelly", "tag": "Jelly",
            "components": [{"type": "Mover", "id": "body", "fields": {
                "_target": {"ref": "eye"}, "_partner": {"ref": "body"}, "_speed": 2}},
              {"type": "Marker", "id": "mark", "fields": {"_value": 1}}],
            "children": [{ "id": "eye", "name": "Eye", "transform": {"position": [0, 0.5, 0]},
                           "components": [{"type": "Marker", "id": "eyeMark"}] }] }]})");
    }
};

TEST_F(PrefabTest, ATemplateIsBuiltOnceAsleepAndItsCopiesReferToThemselves) {
    LoadResult first = library->Prefab("prefabs/jelly.json");
    ASSERT_TRUE(first) << first.error;
    GameObject& jelly = *first.root();
    EXPECT_EQ(&jelly.scene(), &library->templates());
    EXPECT_TRUE(library->templates().IsDormant());
    EXPECT_EQ(Scene::Active(), &scene) << "the library's scene never becomes the active one";
    EXPECT_EQ(moverLog.awakened, 0) << "templates never wake";
    EXPECT_EQ(jelly.GetComponent<Mover>()->validated, 1) << "but their fields are validated";
    // The path is reduced before the lookup: ./prefabs/../prefabs/jelly.json comes down to
    // prefabs/jelly.json, so it must give the same address and not a second template.
    EXPECT_EQ(library->Prefab("./prefabs/../prefabs/jelly.json").root(), &jelly) << "one template per file";
    EXPECT_EQ(*library->PathOf(jelly), "prefabs/jelly.json");

    // Two copies, so that a reference leaking from one to the other shows up as a wrong pointer.
    // With one Mover per jelly the count after both is 2; it would be 3 if the template had woken
    // as well.
    GameObject& a = scene.Instantiate(jelly);
    GameObject& b = scene.Instantiate(jelly);
    EXPECT_EQ(moverLog.awakened, 2);
    for (GameObject* copy : {&a, &b}) {
        Mover& m = *copy->GetComponent<Mover>();
        EXPECT_EQ(&copy->scene(), &scene);
        // Find starts from the copy's own transform, so a _target copied as a bare pointer would
        // fail here: it would still lead to the template's eye.
        EXPECT_EQ(m._target.Get(), &copy->transform().Find("Eye")->gameObject());
        EXPECT_EQ(m._partner.Get(), &m);
        EXPECT_EQ(m._speed, 2);
        EXPECT_EQ(copy->tag(), "Jelly");
    }
    Mover& original = *jelly.GetComponent<Mover>();
    EXPECT_EQ(original._target.Get(), &jelly.transform().Find("Eye")->gameObject()) << "template untouched";

    LoadResult c = library->Instantiate("prefabs/jelly.json", scene);
    ASSERT_TRUE(c) << c.error;
    EXPECT_EQ(c.root()->GetComponent<Mover>()->_partner.Get(), c.root()->GetComponent<Mover>());
}

// A path such as j1/eye joins the instance's id to an id inside the prefab. Both j1 and j2/jelly
// lead to the root object of an instance, as the two waypoints show.
TEST_F(PrefabTest, InstancesInALevelTakeOverridesAndReferencesReachInsideThem) {
    // Component overrides are keyed in two ways: Mover is a type name, while eyeMark and mark are
    // ids, and eyeMark sits on a child of the instance. Under "objects" the key is the child's id,
    // eye, not its name.
    WriteFile("levels/level1.json", R"({"objects": [
      { "id": "level", "name": "Level",
        "components": [{"type": "Mover", "id": "levelMover", "fields": {
            "_target": {"ref": "j1/eye"}, "_partner": {"ref": "j2/body"},
            "_waypoints": [{"ref": "j1"}, {"ref": "j2/jelly"}]}}],
        "children": [
          { "id": "board", "name": "Board" },
          { "prefab": "prefabs/jelly.json", "id": "j1", "overrides": {
              "name": "Jelly 1", "active": false,
              "transform": {"position": [1, 2, 0], "rotation": [0, 0, 90], "scale": [2, 2, 2]},
              "components": {"Mover": {"_speed": 5, "_target": {"ref": "board"}},
                             "eyeMark": {"_value": 7}},
              "objects": {"eye": {"name": "Big Eye", "transform": {"scale": [3, 3, 3]}}} } },
          { "prefab": "prefabs/jelly.json", "id": "j2",
            "overrides": {"components": {"mark": {"_value": 9}}} } ] }]})");

    // Loading the level through Prefab makes it a template, so its movers stay asleep; the
    // awakened count at the end of the test relies on that.
    LoadResult r = library->Prefab("levels/level1.json");
    ASSERT_TRUE(r) << r.error;
    GameObject& level = *r.root();
    Transform* j1t = level.transform().Find("Jelly 1");
    ASSERT_NE(j1t, nullptr);
    GameObject& j1 = j1t->gameObject();
    // Children keep file order: Board is 0, j1 is 1, j2 is 2. Going by index avoids relying on the
    // name, which is what gets checked next.
    GameObject& j2 = level.transform().GetChild(2)->gameObject();
    EXPECT_EQ(j2.name(), "Jelly") << "no override keeps the prefab's name";

    EXPECT_FALSE(j1.activeSelf());
    EXPECT_EQ(j1t->localPosition(), Vec3(1, 2, 0));
    EXPECT_LT(Angle(j1t->localRotation(), Euler(0, 0, 90)), 0.01f);
    EXPECT_EQ(j1t->localScale(), Vec3(2, 2, 2));
    Transform* eye = j1t->Find("Big Eye");
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(eye->localPosition(), Vec3(0, 0.5f, 0)) << "what an override leaves out is the prefab's";

    Transform* board = level.transform().Find("Board");
    ASSERT_NE(board, nullptr);
    Mover& m1 = *j1.GetComponent<Mover>();
    EXPECT_EQ(m1._speed, 5);
    EXPECT_EQ(m1._target.Get(), &board->gameObject()) << "an override's reference resolves in the level";
    EXPECT_EQ(m1._partner.Get(), &m1) << "the prefab's own references point at this instance";
    EXPECT_EQ(m1.validated, 2) << "validated as a template, then again after its overrides";
    EXPECT_EQ(eye->gameObject().GetComponent<Marker>()->_value, 7);
    EXPECT_EQ(j2.GetComponent<Marker>()->_value, 9);
    // j1 overrides eyeMark on its eye, not mark on its root, so the root's Marker keeps the
    // prefab's 1. The 9 given to j2 must not spill over to its sibling.
    EXPECT_EQ(j1.GetComponent<Marker>()->_value, 1);

    Mover& lm = *level.GetComponent<Mover>();
    // The eye was renamed Big Eye by an override, yet j1/eye still finds it: references follow
    // ids, so a rename does not break them.
    EXPECT_EQ(lm._target.Get(), &eye->gameObject());
    EXPECT_EQ(lm._partner.Get(), j2.GetComponent<Mover>());
    ASSERT_EQ(lm._waypoints.size(), 2u);
    EXPECT_EQ(lm._waypoints[0].Get(), &j1);
    EXPECT_EQ(lm._waypoints[1].Get(), &j2);

    // The level is a template too: a copy in the game scene keeps all of this, pointed at itself.
    GameObject& container = scene.CreateGameObject("Container");
    // References here cross between siblings: the root aims at the eye in j1, and j1's mover at
    // Board. Remapping has to cover the whole copied tree, not one child at a time.
    GameObject& copy = scene.Instantiate(level, &container.transform());
    Mover& cm = *copy.GetComponent<Mover>();
    EXPECT_EQ(cm._target.Get(), &copy.transform().Find("Jelly 1/Big Eye")->gameObject());
    EXPECT_EQ(copy.transform().Find("Jelly 1")->gameObject().GetComponent<Mover>()->_target.Get(),
              &copy.transform().Find("Board")->gameObject());
    EXPECT_EQ(moverLog.awakened, 2) << "the level and j2; j1 is inactive";
}

// Ids are joined one instance at a time: p/left/eye is instance p, then left inside the pair, then
// eye inside the jelly. Overrides on p are already relative to it, so they start at left/eye.
TEST_F(PrefabTest, PrefabsNestAndIdsPathThroughEachInstance) {
    WriteFile("prefabs/pair.json", R"({"objects": [
      { "id": "pair", "name": "Pair", "children": [
          {"prefab": "prefabs/jelly.json", "id": "left"},
          {"prefab": "prefabs/jelly.json", "id": "right", "overrides": {"transform": {"position": [1, 0, 0]}}}],
        "components": [{"type": "Mover", "fields": {"_target": {"ref": "right/eye"}}}] }]})");
    LoadResult r = library->LoadText(R"({"objects": [
      {"prefab": "prefabs/pair.json", "id": "p",
       "overrides": {"objects": {"left/eye": {"name": "Left Eye"}},
                     "components": {"right/mark": {"_value": 4}}}},
      {"name": "Watcher", "components": [{"type": "Mover", "fields": {"_target": {"ref": "p/left/eye"}}}]}]})",
                                     "scene.json", scene);
    ASSERT_TRUE(r) << r.error;
    GameObject& pair = *r.roots[0];
    Transform* leftEye = pair.transform().GetChild(0)->Find("Left Eye");
    ASSERT_NE(leftEye, nullptr);
    EXPECT_EQ(r.roots[1]->GetComponent<Mover>()->_target.Get(), &leftEye->gameObject());
    EXPECT_EQ(pair.GetComponent<Mover>()->_target.Get(),
              &pair.transform().GetChild(1)->Find("Eye")->gameObject());
    // Two layers of overrides meet on this one child: the value 4 comes from the scene's override
    // on p, the position from the pair's own override on right.
    EXPECT_EQ(pair.transform().GetChild(1)->gameObject().GetComponent<Marker>()->_value, 4);
    EXPECT_EQ(pair.transform().GetChild(1)->localPosition(), Vec3(1, 0, 0));
}

// An asset reference names a file instead of an id and yields the template itself, not a copy. The
// same path fills two kinds of field: _target gets the root object, _anchor that object's
// transform.
TEST_F(PrefabTest, AnAssetReferenceIsTheTemplateToCopyAtRunTime) {
    LoadResult r = library->LoadText(R"({"objects": [
      {"name": "Spawner", "components": [{"type": "Mover", "fields": {
          "_target": {"asset": "prefabs/jelly.json"}, "_anchor": {"asset": "prefabs/jelly.json"}}}]}]})",
                                     "spawner.json", scene);
    ASSERT_TRUE(r) << r.error;
    GameObject& jelly = *library->Prefab("prefabs/jelly.json").root();
    Mover& spawner = *r.root()->GetComponent<Mover>();
    EXPECT_EQ(spawner._target.Get(), &jelly);
    EXPECT_EQ(spawner._anchor.Get(), &jelly.transform());

    // Clearing the library destroys its templates; references to them read as null.
    library->Clear();
    EXPECT_EQ(spawner._target.Get(), nullptr);
    // jelly now names a destroyed object, so nothing may read through it. The check is for
    // non-null instead of a different address, since new memory may land where the old was.
    EXPECT_NE(library->Prefab("prefabs/jelly.json").root(), nullptr) << "built again on demand";
}

// The string given to the numeric _speed makes the first load fail. The failure must not be
// remembered for the path, or the second Prefab call would not see the rewritten file.
TEST_F(PrefabTest, AFileThatFailedIsTriedAgainOnceFixed) {
    WriteFile("prefabs/later.json",
              R"({"objects": [{"components": [{"type": "Mover", "fields": {"_speed": "x"}}]}]})");
    EXPECT_FALSE(library->Prefab("prefabs/later.json"));
    EXPECT_EQ(library->templates().objectCount(), 0u) << "nothing half-built left in the library";
    WriteFile("prefabs/later.json",
              R"({"objects": [{"components": [{"type": "Mover", "fields": {"_speed": 3}}]}]})");
    LoadResult r = library->Prefab("prefabs/later.json");
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.root()->GetComponent<Mover>()->_speed, 3);
}

}  // namespace
}  // namespace engine::testing
