// Writing trees back out: what is written loads back to the same objects, fields and references,
// and writing that again gives the same text.
#include <cmath>

#include "SerializeFixture.h"
#include "engine/math/Rotation.h"
#include "engine/serialize/SceneWriter.h"

namespace engine::testing {
namespace {

// Writes object trees to text, loads the text into a second scene and compares the result with the
// source. Values, references and child order have to survive the trip, and in the first test
// writing the loaded tree must repeat the text exactly. The writer is handed the library that
// holds the templates, so a reference to a template comes out as its file path and loads back to
// the same template. The last test covers trees that cannot be written, where an error takes the
// place of the text.
class SceneWriterTest : public SerializeTest {
protected:
    SceneWriterTest() { WriteFile("prefabs/flier.json", R"({"objects": [{"name": "Flier"}]})"); }
};

TEST_F(SceneWriterTest, WhatIsWrittenLoadsBackTheSameAndWritesTheSameText) {
    GameObject& board = scene.CreateGameObject("Board");
    board.SetTag("Board");
    board.SetLayer(5);
    // Neither 0.1 nor 1e-7 has an exact float form, so the text needs enough digits to give the
    // same float back, yet no more than that: 0.1 is expected below, not 0.100000001.
    board.transform().SetLocalPosition({0.1f, -2.5f, 1e-7f});
    board.transform().SetLocalRotation(Euler(10, 20, 30));
    board.transform().SetLocalScale({1, 2, 3});
    GameObject& thorn = scene.CreateGameObject("Thorn/1", &board.transform());  // a '/' in a name
    thorn.SetActive(false);
    // Same parent, same name, and a '/' that looks like a path: neither name nor path can tell the
    // two apart, so references to them need distinct ids in the text.
    GameObject& thorn2 = scene.CreateGameObject("Thorn/1", &board.transform());
    Mover& m = board.AddComponent<Mover>();
    m._loop = true;
    m._count = -2147483647 - 1;
    m._speed = 0.1f;
    m._label = "a \"quoted\"\nlabel é";
    // 3.4e38 lies just under the largest float, about 3.403e38, so it is still finite and can be
    // written.
    m._size = {3.4e38f, -1e-30f};
    m._offset = {1.0f / 3.0f, 0, -0.0f};
    m._box = {1, 2, 3, 4};
    m._turn = Euler(0, 45, 0);
    // 0.3 * 255 is 76.5, not a whole byte, and 2.0 is above what a byte channel can hold, so hex
    // digits would lose both.
    m._tint = Color(0.3f, 0.5f, 2.0f, 1);  // not bytes: stays numbers
    m._bodyType = BodyType::Static;
    m._steps = {1, -2, 3};
    m._spring = {7.5f, 3, {0.25f, 0.75f}};
    m._springs = {{1, 2, {3, 4}}, {5, 6, {7, 8}}};
    m._target = &thorn2;
    Mover& other = thorn.AddComponent<Mover>();
    other._tint = Color::FromBytes(0x12, 0x34, 0x56, 0x78);
    other.SetEnabled(false);
    other._anchor = &thorn2.transform();  // a Transform is named by its object
    m._partner = &other;
    // This points out of the written tree and is still allowed, because the target is a template
    // with a file path.
    m._anchor = &library->Prefab("prefabs/flier.json").root()->transform();
    // The empty middle entry has to be written as well, or thorn would load back at index 1.
    m._waypoints = {Ref<GameObject>(&board), Ref<GameObject>(), Ref<GameObject>(&thorn)};
    thorn2.AddComponent<Marker>()._value = 42;

    SceneWriter writer(library.get());
    WriteResult written = writer.Write(board);
    ASSERT_TRUE(written) << written.error;
    EXPECT_NE(written.text.find("\"position\": [0.1, -2.5, 1e-07]"), std::string::npos) << written.text;
    EXPECT_NE(written.text.find("\"_anchor\": {\"asset\": \"prefabs/flier.json\"}"), std::string::npos)
        << written.text;

    Scene other_scene;
    // Keeps scene active while the load is told to fill other_scene, so the objects must go where
    // the argument says and not into the active scene.
    scene.MakeActive();
    LoadResult loaded = library->LoadText(written.text, "written.json", other_scene);
    ASSERT_TRUE(loaded) << loaded.error << "\n" << written.text;
    GameObject& b = *loaded.root();
    EXPECT_EQ(b.name(), "Board");
    EXPECT_EQ(b.tag(), "Board");
    EXPECT_EQ(b.layer(), 5);
    EXPECT_EQ(b.transform().localPosition(), board.transform().localPosition());
    // Compared without a tolerance: a trip through Euler angles could round, so the quaternion's
    // own four numbers have to survive.
    EXPECT_EQ(b.transform().localRotation(), board.transform().localRotation());
    EXPECT_EQ(b.transform().localScale(), Vec3(1, 2, 3));
    ASSERT_EQ(b.transform().childCount(), 2);
    GameObject& t1 = b.transform().GetChild(0)->gameObject();
    GameObject& t2 = b.transform().GetChild(1)->gameObject();
    EXPECT_EQ(t1.name(), "Thorn/1");
    EXPECT_FALSE(t1.activeSelf());

    const Mover& lm = *b.GetComponent<Mover>();
    EXPECT_EQ(lm._loop, m._loop);
    EXPECT_EQ(lm._count, m._count);
    EXPECT_EQ(lm._speed, m._speed) << "floats read back bit for bit";
    EXPECT_EQ(lm._label, m._label);
    EXPECT_EQ(lm._size, m._size);
    EXPECT_EQ(lm._offset, m._offset);
    EXPECT_EQ(lm._box, m._box);
    EXPECT_EQ(lm._turn, m._turn);
    EXPECT_EQ(lm._tint, m._tint);
    EXPECT_EQ(lm._bodyType, m._bodyType);
    EXPECT_EQ(lm._steps, m._steps);
    EXPECT_EQ(lm._spring.stiffness, 7.5f);
    EXPECT_EQ(lm._spring.offset, Vec2(0.25f, 0.75f));
    ASSERT_EQ(lm._springs.size(), 2u);
    EXPECT_EQ(lm._springs[1].offset, Vec2(7, 8));
    EXPECT_EQ(lm._target.Get(), &t2) << "two objects of one name stay apart";
    EXPECT_EQ(lm._partner.Get(), t1.GetComponent<Mover>());
    EXPECT_EQ(lm._anchor.Get(), m._anchor.Get()) << "the template itself, not a copy";
    ASSERT_EQ(lm._waypoints.size(), 3u);
    EXPECT_EQ(lm._waypoints[0].Get(), &b);
    EXPECT_EQ(lm._waypoints[1].Get(), nullptr);
    EXPECT_EQ(lm._waypoints[2].Get(), &t1);
    EXPECT_FALSE(t1.GetComponent<Mover>()->enabled());
    EXPECT_EQ(t1.GetComponent<Mover>()->_tint, other._tint);
    EXPECT_EQ(t1.GetComponent<Mover>()->_anchor.Get(), &t2.transform());
    EXPECT_EQ(t2.GetComponent<Marker>()->_value, 42);

    // b has other addresses and lives in another scene, so text that depended on either would
    // differ from the first.
    WriteResult again = writer.Write(b);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.text, written.text);
}

// Both instances bring an object whose id is eye. In the written text those ids must not clash, or
// the target of B could load back as the eye of A; the check on B below would then fail.
TEST_F(SceneWriterTest, ALoadedLevelWithInstancesWritesOutInFull) {
    WriteFile("prefabs/eyed.json", R"({"objects": [{"id": "root", "name": "Eyed",
        "components": [{"type": "Mover", "fields": {"_target": {"ref": "eye"}}}],
        "children": [{"id": "eye", "name": "Eye"}]}]})");
    LoadResult level = library->LoadText(R"({"objects": [{"name": "Level", "children": [
        {"prefab": "prefabs/eyed.json", "overrides": {"name": "A", "transform": {"position": [1, 0, 0]}}},
        {"prefab": "prefabs/eyed.json", "overrides": {"name": "B"}}]}]})",
                                         "level.json", scene);
    ASSERT_TRUE(level) << level.error;
    // Write takes the scene's list of roots here, where the other tests pass a single object.
    WriteResult written = SceneWriter(library.get()).Write(scene.roots());
    ASSERT_TRUE(written) << written.error;

    Scene copy;
    scene.MakeActive();
    LoadResult back = library->LoadText(written.text, "written.json", copy);
    ASSERT_TRUE(back) << back.error;
    Transform* b = back.root()->transform().Find("B");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->gameObject().GetComponent<Mover>()->_target.Get(), &b->Find("Eye")->gameObject());
    EXPECT_EQ(back.root()->transform().Find("A")->localPosition(), Vec3(1, 0, 0));
}

// Writing null instead would lose the reference without a word. The write fails with a message
// that names object, component and field, and the text stays empty so that no partial file can be
// saved from it.
TEST_F(SceneWriterTest, AReferenceOutOfTheWrittenTreeIsNotWrittenAsNothing) {
    GameObject& outside = scene.CreateGameObject("Outside");
    GameObject& root = scene.CreateGameObject("Root");
    root.AddComponent<Mover>()._target = &outside;
    WriteResult r = SceneWriter(library.get()).Write(root);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.text.empty());
    EXPECT_EQ(r.error,
              "Root: Mover/_target: refers to an object that is neither in the written tree nor a prefab");

    // The bad reference is cleared first, so that the number is the one problem left to report.
    root.GetComponent<Mover>()->_target = nullptr;
    root.GetComponent<Mover>()->_speed = NAN;
    // JSON has no form for NaN, so the write is refused. No library is passed, as nothing in this
    // tree refers to a template any more.
    EXPECT_EQ(SceneWriter().Write(root).error, "Root: Mover/_speed: not a finite number");
}

}  // namespace
}  // namespace engine::testing
