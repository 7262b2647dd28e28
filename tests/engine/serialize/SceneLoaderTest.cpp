// Loading scene files: the intended use first, then value forms, then waking and placement.
#include <cmath>

#include "SerializeFixture.h"
#include "engine/math/Rotation.h"
#include "engine/platform/Log.h"

namespace engine::testing {
namespace {

// Loads scene text into a live scene and checks what was built: the tree, the field values, the
// reference targets, then when components wake and where the roots are placed. The loading tests
// share the fixture's library, scene and moverLog; JSON goes in, and a LoadResult comes out whose
// roots follow file order. Rotations are compared through the absolute dot product, because q and
// -q are the same rotation; a result within 1e-5 of 1 counts as equal. The last test drives a
// ComponentRegistry directly, without any file.
bool Near(Quat a, Quat b) {
    return std::fabs(std::fabs(Dot(a, b)) - 1.0f) < 1e-5f;
}

// The two movers refer to each other: boardMover names thornMover further down, and thornMover
// names boardMover back. No reading order has both targets ready in time, so objects and
// components must exist before references are filled in, and the references must be set before
// anything wakes.
TEST_F(SerializeTest, ASceneFileBuildsItsTreeWithFieldsAndReferencesBeforeAnythingWakes) {
    WriteFile("scenes/main.json", R"({
      "objects": [
        { "id": "board", "name": "Board", "tag": "Board", "layer": 3,
          "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
          "components": [
            {"type": "Mover", "id": "boardMover", "fields": {
              "_loop": true, "_count": -7, "_speed": 0.25, "_label": "bö∂rd",
              "_size": [3, 4], "_offset": [1, 0, -1], "_box": [1, 2, 3, 4],
              "_turn": [0, 0, 0, 1], "_tint": "#FF8800", "_bodyType": "Kinematic",
              "_steps": [1, 2, 3],
              "_spring": {"stiffness": 9, "offset": [0.5, 0.5]},
              "_springs": [{"points": 4}, {"stiffness": 2}],
              "_target": {"ref": "thorn"},
              "_partner": {"ref": "thornMover"},
              "_anchor": {"ref": "thorn"},
              "_waypoints": [{"ref": "board"}, null, {"ref": "thorn"}]
            }}
          ],
          "children": [
            { "id": "thorn", "name": "Thorn", "active": false,
              "transform": {"position": [0, 1, 0]},
              "components": [{"type": "Mover", "id": "thornMover", "enabled": false,
                              "fields": {"_partner": {"ref": "boardMover"}}},
                             {"type": "Marker", "fields": {"_value": 5}}],
              "children": [{"name": "Tip"}] }
          ] },
        { "name": "Camera" }
      ] })");

    LoadResult result = library->Load("scenes/main.json", scene);
    // The load is asserted, not just expected, because the lines below dereference its roots;
    // going on after a failure would crash instead of printing the error.
    ASSERT_TRUE(result) << result.error;
    ASSERT_EQ(result.roots.size(), 2u);
    GameObject& board = *result.roots[0];
    EXPECT_EQ(result.roots[1]->name(), "Camera");
    // Thorn and Tip hang below the board, so the scene counts two roots: Board and Camera.
    EXPECT_EQ(scene.roots().size(), 2u);

    EXPECT_EQ(board.name(), "Board");
    EXPECT_EQ(board.tag(), "Board");
    EXPECT_EQ(board.layer(), 3);
    EXPECT_EQ(board.transform().localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(Near(board.transform().localRotation(), Euler(0, 90, 0)));
    EXPECT_EQ(board.transform().localScale(), Vec3(2, 2, 2));

    Transform* thornT = board.transform().Find("Thorn");
    ASSERT_NE(thornT, nullptr);
    GameObject& thorn = thornT->gameObject();
    EXPECT_FALSE(thorn.activeSelf());
    ASSERT_NE(thornT->Find("Tip"), nullptr);

    Mover& m = *board.GetComponent<Mover>();
    EXPECT_TRUE(m._loop);
    EXPECT_EQ(m._count, -7);
    // 0.25 is an exact binary fraction, so plain equality holds without a tolerance.
    EXPECT_EQ(m._speed, 0.25f);
    EXPECT_EQ(m._label, "bö∂rd");
    EXPECT_EQ(m._size, Vec2(3, 4));
    EXPECT_EQ(m._offset, Vec3(1, 0, -1));
    EXPECT_EQ(m._box, Vec4(1, 2, 3, 4));
    EXPECT_TRUE(Near(m._turn, kIdentity));
    // Six hex digits are red, green and blue: FF is 255, 88 is 0x88, 00 is 0. Alpha is left out on
    // both sides and takes its default.
    EXPECT_EQ(m._tint, Color::FromBytes(255, 0x88, 0));
    EXPECT_EQ(m._bodyType, BodyType::Kinematic);
    EXPECT_EQ(m._steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(m._spring.stiffness, 9);
    EXPECT_EQ(m._spring.points, 8) << "a field left out keeps the code's default";
    EXPECT_EQ(m._spring.offset, Vec2(0.5f, 0.5f));
    ASSERT_EQ(m._springs.size(), 2u);
    EXPECT_EQ(m._springs[0].points, 4);
    EXPECT_EQ(m._springs[1].stiffness, 2);

    Mover* thornMover = thorn.GetComponent<Mover>();
    EXPECT_EQ(m._target.Get(), &thorn) << "a forward reference to a child";
    EXPECT_EQ(m._partner.Get(), thornMover);
    EXPECT_EQ(m._anchor.Get(), thornT) << "an object given to a Transform field means its transform";
    ASSERT_EQ(m._waypoints.size(), 3u);
    EXPECT_EQ(m._waypoints[0].Get(), &board);
    // A null entry keeps its place in the list; dropping it would move thorn from index 2 to 1.
    EXPECT_EQ(m._waypoints[1].Get(), nullptr);
    EXPECT_EQ(m._waypoints[2].Get(), &thorn);
    EXPECT_EQ(thornMover->_partner.Get(), &m);
    EXPECT_FALSE(thornMover->enabled());
    EXPECT_EQ(thorn.GetComponent<Marker>()->_value, 5);

    // Only the board's mover is on an active object; it woke once, after its reference was set
    // and its OnValidate had run.
    EXPECT_EQ(m.validated, 1);
    // Validation does not wait for waking: thornMover is disabled and on an inactive object, yet
    // its OnValidate ran once.
    EXPECT_EQ(thornMover->validated, 1);
    EXPECT_EQ(moverLog.awakened, 1);
    EXPECT_TRUE(moverLog.partnerSetAtAwake);
    EXPECT_EQ(moverLog.validatedAtAwake, 1);
}

// Each row pairs the text of a "fields" object with a check on the Mover it produces, so another
// written form needs just one more row.
TEST_F(SerializeTest, ValuesHaveMoreThanOneWrittenForm) {
    struct Case {
        const char* fields;
        std::function<void(const Mover&)> check;
    };
    // The number of values picks the form. Three for _turn are Euler degrees, four are a
    // quaternion in x, y, z, w order: 0.7071068 is both the sine and cosine of 45 degrees, half of
    // the 90 about y. A quaternion need not have length 1, as [0, 0, 0, 5] becomes the identity.
    // Three numbers for _tint get alpha 1. The lowest int is spelled -2147483647 - 1 because
    // 2147483648 does not fit in an int.
    const Case cases[] = {
        {R"({"_turn": [0, 90, 0]})", [](const Mover& m) { EXPECT_TRUE(Near(m._turn, Euler(0, 90, 0))); }},
        {R"({"_turn": [0, 0.7071068, 0, 0.7071068]})",
         [](const Mover& m) { EXPECT_TRUE(Near(m._turn, Euler(0, 90, 0))); }},
        {R"({"_turn": [0, 0, 0, 5]})", [](const Mover& m) { EXPECT_EQ(m._turn, kIdentity) << "normalised"; }},
        {R"({"_tint": "#11223344"})",
         [](const Mover& m) { EXPECT_EQ(m._tint, Color::FromBytes(0x11, 0x22, 0x33, 0x44)); }},
        {R"({"_tint": [0.5, 0.25, 1]})",
         [](const Mover& m) { EXPECT_EQ(m._tint, Color(0.5f, 0.25f, 1, 1)); }},
        {R"({"_tint": [0.5, 0.25, 1, 0.1]})",
         [](const Mover& m) { EXPECT_EQ(m._tint, Color(0.5f, 0.25f, 1, 0.1f)); }},
        {R"({"_speed": 2})",
         [](const Mover& m) { EXPECT_EQ(m._speed, 2.0f) << "a whole number is a float too"; }},
        {R"({"_count": 2147483647})", [](const Mover& m) { EXPECT_EQ(m._count, 2147483647); }},
        {R"({"_count": -2147483648})", [](const Mover& m) { EXPECT_EQ(m._count, -2147483647 - 1); }},
        {R"({"_steps": []})", [](const Mover& m) { EXPECT_TRUE(m._steps.empty()); }},
        {R"({"_label": "line\nbreak \u00e9"})", [](const Mover& m) { EXPECT_EQ(m._label, "line\nbreak é"); }},
    };
    for (const Case& c : cases) {
        // The rows share the load assertion below, so without this trace a failed load would not
        // say which row it came from.
        SCOPED_TRACE(c.fields);
        // The std::string wrapper is needed because two character pointers cannot be added. The
        // tail closes, in order, the component, its list, the object, the object list and the
        // file.
        const std::string text =
            std::string(R"({"objects": [{"components": [{"type": "Mover", "fields": )") + c.fields + "}]}]}";
        LoadResult r = library->LoadText(text, "case.json", scene);
        ASSERT_TRUE(r) << r.error;
        c.check(*r.root()->GetComponent<Mover>());
        // Empties the scene again, so a row does not start with the objects of the row before it.
        scene.DestroyImmediate(*r.root());
    }
}

// The result's roots are the top level of the file, not of the scene: r.roots holds three objects,
// while scene.roots() holds just the container. Waking has to reach all three trees; stopping
// after the first would leave the count at 1.
TEST_F(SerializeTest, EveryTopLevelTreeWakesAndALoadUnderAParentStaysThere) {
    GameObject& container = scene.CreateGameObject("Container");
    LoadResult r = library->LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Mover"}]},
        {"name": "B", "components": [{"type": "Mover"}]},
        {"name": "C", "components": [{"type": "Mover"}]}]})",
                                     "three.json", scene, &container.transform());
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(moverLog.awakened, 3);
    EXPECT_EQ(container.transform().childCount(), 3);
    EXPECT_EQ(scene.roots().size(), 1u);
    for (GameObject* root : r.roots) EXPECT_EQ(root->transform().parent(), &container.transform());
}

// An empty list is a success with nothing in it, so callers must look at roots before they ask for
// a root.
TEST_F(SerializeTest, AnEmptySceneFileLoadsNothing) {
    LoadResult r = library->LoadText(R"({"objects": []})", "empty.json", scene);
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.roots.empty());
    EXPECT_EQ(scene.objectCount(), 0u);
    // The scene is not left in a build: a new object wakes at once.
    scene.CreateGameObject("later").AddComponent<Mover>();
    EXPECT_EQ(moverLog.awakened, 1);
}

TEST_F(SerializeTest, TheRegistryNamesTypesAndRefusesWhatFilesCannotMake) {
    ComponentRegistry r;
    // The capture has to exist before the refused Add, or that call's log line would be missed.
    log::Capture lines;
    EXPECT_TRUE(r.Add<Mover>());
    EXPECT_TRUE(r.Add<Mover>()) << "the same type again is harmless";
    EXPECT_FALSE(r.Add<Transform>());
    EXPECT_TRUE(lines.Contains("Transform"));
    // Three Add calls leave one entry: the repeated Mover was not stored twice, and the refused
    // Transform left nothing behind.
    EXPECT_EQ(r.size(), 1u);
    EXPECT_EQ(r.Find("Mover"), &Mover::StaticType());
    // Marker is a real component type, but it was not added to this registry. Lookup goes by what
    // was registered, and an unknown name gives null from Find and Create alike.
    EXPECT_EQ(r.Find("Marker"), nullptr);
    EXPECT_EQ(r.Create("Nope"), nullptr);
    EXPECT_NE(dynamic_cast<Mover*>(r.Create("Mover").get()), nullptr);
}

}  // namespace
}  // namespace engine::testing
