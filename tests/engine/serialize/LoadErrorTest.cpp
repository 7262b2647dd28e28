// Bad files: each is refused with one message naming the file, the place and the fault, and
// leaves nothing behind: no object in the scene, no step run.
#include <sys/stat.h>

#include <filesystem>

#include "SerializeFixture.h"
#include "engine/platform/Log.h"
#include "engine/serialize/JsonDocument.h"

namespace engine::testing {
namespace {

// One row of the fault table. LoadErrorTest writes `text` to disk, loads it and looks for
// `expected` anywhere in the resulting message, so a row needs only the part of the message that
// belongs to its own fault; the checks shared by every row stay in the test body.
struct BadFile {
    // Serves both as gtest's printed parameter and, with punctuation replaced, as the suffix of
    // the test name. Two rows whose names differ only in punctuation would therefore collide: "not
    // JSON" and "not-JSON" both become not_JSON.
    const char* what;
    std::string text;      // the file levels/bad.json
    std::string expected;  // a fragment of the message, after "<file>: "
};

// gtest prints each case's parameter beside its result: its name, not the bytes of the record.
void PrintTo(const BadFile& f, std::ostream* os) {
    *os << f.what;
}

// A good object first, so every case also shows that what was built before the fault goes.
std::string WithGoodObject(const std::string& object) {
    // The text under test is spliced in as the second root, so its messages point at /objects/1
    // while the good object stays /objects/0. The ids here are used by the table: "board" and
    // "child" are reference targets and duplicates to clash with, and "mark" is a component of the
    // wrong type for a Mover reference. Renaming one breaks the rows that quote it.
    return R"({"objects": [{"id": "board", "name": "Board", "children": [{"id": "child"}],
       "components": [{"type": "Mover", "id": "boardMover"}, {"type": "Marker", "id": "mark"}]}, )" +
           object + "]}";
}
// `fields` goes in as raw text, without being parsed first, so a row can pass what is not JSON at
// all, such as NaN or 1e400, and have the loader meet it. The Mover is the only component of the
// second root, which puts its faults under /objects/1/components/0/fields.
std::string WithMoverFields(const std::string& fields) {
    return WithGoodObject(R"({"components": [{"type": "Mover", "fields": )" + fields + "}]}");
}
// A Rigged that keeps every promise but the ones `fields` (and `companion`) break.
std::string WithRigged(const std::string& fields, const std::string& companion = R"({"type": "Marker"})") {
    // Starts from values that satisfy the required fields: `_anchor` points at the board and
    // `_parts` holds its child. Both ids come from the good object, whose Mover also meets
    // Rigged's need for a Mover somewhere in the scene. What remains wrong is what the row asks
    // for.
    nlohmann::json all = nlohmann::json::parse(R"({"_anchor": {"ref": "board"}, "_parts": [{"ref": "child"}]})");
    // The merge replaces whole top-level keys: {"_parts": []} swaps the list for an empty one and
    // keeps `_anchor`. Unlike WithMoverFields, this parses `fields`, so text that is not valid
    // JSON would throw here, before the loader sees it.
    all.update(nlohmann::json::parse(fields));
    // Rigged comes first, so its path stays /objects/1/components/0 with or without a companion.
    // An empty `companion` leaves out the comma as well, which keeps the array valid JSON and
    // makes the absent Marker the fault that is reported.
    return WithGoodObject(R"({"components": [{"type": "Rigged", "fields": )" + all.dump() + "}" +
                          (companion.empty() ? "" : ", " + companion) + "]}");
}
// Brackets are balanced, so the text is well-formed JSON and depth is what stops it. The `depth`
// arrays sit inside six outer levels (top object, "objects", the object, "components", the
// component, "fields"), so Nested(70) reaches 76 levels against the limit of 64.
std::string Nested(int depth) {
    return WithMoverFields(R"({"_steps": )" + std::string(depth, '[') + std::string(depth, ']') + "}");
}

// Joins the serializer fixture, which supplies the scene, the library and the file helpers, with
// gtest's value parameter, so each row runs as a separate test on a newly constructed fixture.
class LoadErrorTest : public SerializeTest, public ::testing::WithParamInterface<BadFile> {
protected:
    // Prefabs that the rows refer to, written before each case. They are only files at this point:
    // a broken or cyclic one does no harm to rows that never name it, because the library reads a
    // prefab when something asks for it.
    LoadErrorTest() {
        // a.json includes b.json as its root, and b.json includes a.json one level down, as a
        // child. The cycle must therefore be noticed through nested children and across two files,
        // giving the chain a -> b -> a.
        WriteFile("prefabs/a.json", R"({"objects": [{"prefab": "prefabs/b.json"}]})");
        WriteFile("prefabs/b.json", R"({"objects": [{"children": [{"prefab": "prefabs/a.json"}]}]})");
        // The shortest cycle, where the file's own root is an instance of itself.
        WriteFile("prefabs/self.json", R"({"objects": [{"prefab": "prefabs/self.json"}]})");
        // Two valid roots: fine for a level, but a prefab must have exactly one.
        WriteFile("prefabs/two.json", R"({"objects": [{}, {}]})");
        // The sound prefab that the instance and override rows build on. Its Marker can be
        // addressed by type ("Marker") or by id ("m"), which is what lets one row override the
        // same component twice; "inner" is the near match for the misspelt "iner".
        WriteFile("prefabs/ok.json", R"({"objects": [{"id": "root", "children": [{"id": "inner"}],
                                          "components": [{"type": "Marker", "id": "m"}]}]})");
        // The fault lies inside the prefab, so the message must give the prefab's own path and
        // place first and then say where it was included from.
        WriteFile("prefabs/broken.json",
                  R"({"objects": [{"components": [{"type": "Mover", "fields": {"_speed": "fast"}}]}]})");
    }
};

// Every row takes the same path: write the file, load it into an empty scene, then check the
// message and what is left. The loader reports failure through LoadResult, and nothing is expected
// to throw.
TEST_P(LoadErrorTest, IsRefusedWithOneMessageAndLeavesNothingBehind) {
    const BadFile& c = GetParam();
    // The same path for every row, which is why the row that includes "levels/bad.json" from its
    // own text forms a cycle through the scene file.
    WriteFile("levels/bad.json", c.text);
    engine::log::Capture quiet;
    LoadResult r = library->Load("levels/bad.json", scene);
    EXPECT_FALSE(r);
    // A caller that ignored the error must not receive pointers to objects that were already
    // removed.
    EXPECT_TRUE(r.roots.empty());
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line: " << r.error;
    // Searched for anywhere, not just at the start: when the fault is in a prefab, the message
    // opens with the prefab's file and names bad.json later, in the "(included from" part.
    EXPECT_NE(r.error.find(Shown("levels/bad.json") + ": "), std::string::npos) << r.error;
    // Stores the full message in gtest's XML or JSON report, so the wording of all rows can be
    // read there even when they pass.
    RecordProperty("message", r.error);
    // Compares a fragment because the full text also holds the displayed path of the file, which a
    // row does not repeat.
    EXPECT_NE(r.error.find(c.expected), std::string::npos)
        << "message: " << r.error << "\nexpected: " << c.expected;
    // Where the fault comes after parsing, the board and its child may already have been built by
    // then, so zero here means the load undid its own work and did not merely stop.
    EXPECT_EQ(scene.objectCount(), 0u);
    // The good object carries a valid Mover. A nonzero count would mean components were awakened
    // before the whole file had been accepted.
    EXPECT_EQ(moverLog.awakened, 0);
    // Removing a component that was never awakened must not count as a destruction, so undoing a
    // failed load leaves this at zero too.
    EXPECT_EQ(moverLog.destroyed, 0);
    // Nothing bad stays in the library either; only the good templates it loaded on the way.
    for (GameObject* t : library->templates().roots()) EXPECT_NE(library->PathOf(*t), nullptr);
}

// Each row gives a name, a text and a message fragment. Columns count from 1: in the second line
// of "not JSON", two spaces and {"name": fill columns 1 to 10, a space is 11, and the stray brace
// is 12. Places inside the document are slash-separated keys and zero-based indexes, so
// /objects/1/components/0 is the first component of the second root.
INSTANTIATE_TEST_SUITE_P(
    Faults, LoadErrorTest,
    ::testing::Values(
        BadFile{"not JSON", "{\"objects\": [\n  {\"name\": }\n]}",
                "line 2, column 12: not valid JSON: syntax error"},
        BadFile{"trailing text", R"({"objects": []} x)", "line 1, column 17: not valid JSON"},
        BadFile{"empty", "", "line 1, column 1: not valid JSON"},
        BadFile{"not UTF-8", "{\"objects\": [{\"name\": \"Bo\xff\"}]}",
                "line 1, column 26: not valid UTF-8 text"},
        BadFile{"overlong UTF-8", "{\"objects\": [{\"name\": \"\xc0\xaf\"}]}", "not valid UTF-8 text"},
        BadFile{"too deep", Nested(70), "nested deeper than 64 levels"},
        BadFile{"duplicate key", R"({"objects": [{"name": "a", "name": "b"}]})",
                "/objects/0/name: duplicate key \"name\""},
        BadFile{"not an object", R"([1, 2])",
                "/: expected an object {\"objects\": [...]}, got an array of 2"},
        BadFile{"missing objects", R"({})", "/: missing key \"objects\""},
        BadFile{"unknown top key", R"({"objects": [], "object": 1})", "/object: unknown key \"object\""},
        BadFile{"unknown object key", WithGoodObject(R"({"nmae": "x"})"),
                "/objects/1/nmae: unknown key \"nmae\" (did you mean \"name\"?)"},
        BadFile{"control character in a key", WithGoodObject(R"({"na\nme": 1})"),
                "/objects/1/na\\u000ame: unknown key \"na\\u000ame\""},
        BadFile{"object not an object", WithGoodObject("3"), "/objects/1: expected an object, got 3"},
        BadFile{"missing type", WithGoodObject(R"({"components": [{"fields": {}}]})"),
                "/objects/1/components/0: missing key \"type\""},
        BadFile{"unknown component", WithGoodObject(R"({"components": [{"type": "Mvoer"}]})"),
                "/objects/1/components/0/type: unknown component type \"Mvoer\" (did you mean \"Mover\"?)"},
        BadFile{"unregistered component", WithGoodObject(R"({"components": [{"type": "Rigidbody2D"}]})"),
                "unknown component type \"Rigidbody2D\" (is it registered"},
        BadFile{"Transform as component", WithGoodObject(R"({"components": [{"type": "Transform"}]})"),
                "set it with the object's \"transform\" key"},
        BadFile{"unknown field", WithMoverFields(R"({"_sped": 1})"),
                "/objects/1/components/0/fields/_sped: unknown field \"_sped\" (did you mean \"_speed\"?)"},
        BadFile{"unknown record field", WithMoverFields(R"({"_springs": [{}, {"stiff": 1}]})"),
                "/objects/1/components/0/fields/_springs/1/stiff: unknown field \"stiff\""},
        BadFile{"unknown transform key", WithGoodObject(R"({"transform": {"postion": [0, 0, 0]}})"),
                "/objects/1/transform/postion: unknown field \"postion\" (did you mean \"position\"?)"},
        BadFile{"string for a number", WithMoverFields(R"({"_speed": "fast"})"),
                "/objects/1/components/0/fields/_speed: expected a number, got \"fast\""},
        BadFile{"fraction for an int", WithMoverFields(R"({"_count": 1.5})"),
                "_count: expected a whole number, got 1.5"},
        BadFile{"int too large", WithMoverFields(R"({"_count": 3000000000})"),
                "_count: 3000000000 is out of range for an int (-2147483648 to 2147483647)"},
        BadFile{"int below its range", WithRigged(R"({"_points": 5})"), "_points: 5 is out of range (6 to 64)"},
        BadFile{"int above its range", WithRigged(R"({"_points": 2147483647})"),
                "_points: 2147483647 is out of range (6 to 64)"},
        BadFile{"float below its range", WithRigged(R"({"_radius": -0.6})"),
                "_radius: -0.6 is out of range (0.01 to 100)"},
        BadFile{"float just past its range", WithRigged(R"({"_radius": 100.00001})"),
                "_radius: 100.00001 is out of range (0.01 to 100)"},
        BadFile{"position far out of any level", WithGoodObject(R"({"transform": {"position": [0, 3e38, 0]}})"),
                "/objects/1/transform/position/1: 3e+38 is out of range (-1000000 to 1000000)"},
        BadFile{"list element out of its range", WithRigged(R"({"_weights": [0.5, 1.5]})"),
                "_weights/1: 1.5 is out of range (0 to 1)"},
        BadFile{"required reference left empty", WithRigged(R"({"_anchor": null})"),
                "/objects/1/components/0/fields/_anchor: Rigged cannot run with this reference empty: point it "
                "at a Transform with {\"ref\": \"<id>\"}"},
        BadFile{"required list left empty", WithRigged(R"({"_parts": []})"),
                "/objects/1/components/0/fields/_parts: Rigged cannot run with this list empty"},
        BadFile{"required list holding null", WithRigged(R"({"_parts": [{"ref": "child"}, null]})"),
                "_parts: Rigged cannot run with this list empty or holding null"},
        BadFile{"companion missing", WithRigged("{}", ""),
                "/objects/1/components/0: Rigged needs a Marker on the same object: add {\"type\": \"Marker\"}"},
        BadFile{"int too small", WithMoverFields(R"({"_count": -3000000000})"), "is out of range for an int"},
        BadFile{"float too large", WithMoverFields(R"({"_speed": 1e39})"),
                "_speed: 1e+39 is out of range for a float"},
        BadFile{"infinite number", WithMoverFields(R"({"_speed": 1e400})"),
                "not valid JSON: number overflow"},
        BadFile{"NaN", WithMoverFields(R"({"_speed": NaN})"), "not valid JSON"},
        BadFile{"bool", WithMoverFields(R"({"_loop": 1})"), "_loop: expected true or false, got 1"},
        BadFile{"short vector", WithMoverFields(R"({"_offset": [1, 2]})"),
                "_offset: expected an array of 3 numbers, got an array of 2"},
        BadFile{"vector element", WithMoverFields(R"({"_offset": [1, "2", 3]})"),
                "_offset/1: expected a number, got \"2\""},
        BadFile{"zero quaternion", WithMoverFields(R"({"_turn": [0, 0, 0, 0]})"), "_turn: a quaternion"},
        BadFile{"rotation form", WithMoverFields(R"({"_turn": [0, 0]})"), "_turn: expected euler angles"},
        BadFile{"colour", WithMoverFields(R"({"_tint": "orange"})"), "_tint: expected a colour"},
        BadFile{
            "enum name", WithMoverFields(R"({"_bodyType": "Kinematc"})"),
            "_bodyType: unknown value \"Kinematc\" (did you mean \"Kinematic\"?); expected one of Static, "
            "Kinematic, Dynamic"},
        BadFile{"enum number", WithMoverFields(R"({"_bodyType": 1})"), "_bodyType: expected one of Static"},
        BadFile{"list", WithMoverFields(R"({"_steps": 3})"), "_steps: expected an array, got 3"},
        BadFile{"list element", WithMoverFields(R"({"_steps": [1, true]})"),
                "_steps/1: expected a whole number"},
        BadFile{"record", WithMoverFields(R"({"_spring": []})"),
                "_spring: expected an object, got an empty array"},
        BadFile{"fields not an object",
                WithGoodObject(R"({"components": [{"type": "Mover", "fields": []}]})"),
                "/objects/1/components/0/fields: expected an object of fields"},
        BadFile{"reference form", WithMoverFields(R"({"_target": "board"})"),
                "_target: expected a reference: null, {\"ref\": \"<id>\"} or {\"asset\": \"<file>\"}"},
        BadFile{"dangling reference", WithMoverFields(R"({"_target": {"ref": "bord"}})"),
                "/objects/1/components/0/fields/_target: dangling reference: nothing in this file has the id "
                "\"bord\" (did you mean \"board\"?)"},
        BadFile{"object without the component", WithMoverFields(R"({"_partner": {"ref": "child"}})"),
                "_partner: reference to the wrong type: \"child\" is an object with no component of type "
                "engine::testing::Mover"},
        BadFile{"component of the wrong type", WithMoverFields(R"({"_partner": {"ref": "mark"}})"),
                "reference to the wrong type: \"mark\" is a Marker component, the field wants "
                "engine::testing::Mover"},
        BadFile{"duplicate id", WithGoodObject(R"({"id": "board"})"),
                "/objects/1/id: duplicate id \"board\" (first used at /objects/0)"},
        BadFile{"duplicate component id",
                WithGoodObject(R"({"components": [{"type": "Marker", "id": "child"}]})"),
                "/objects/1/components/0/id: duplicate id \"child\" (first used at /objects/0/children/0)"},
        BadFile{"id with a slash", WithGoodObject(R"({"id": "a/b"})"),
                "/objects/1/id: an id cannot contain '/'"},
        BadFile{"layer", WithGoodObject(R"({"layer": 32})"), "/objects/1/layer: 32 is not a layer (0 to 31)"},
        BadFile{"layer name", WithGoodObject(R"({"layer": "Nowhere"})"), "no layer is named \"Nowhere\""},
        BadFile{"active", WithGoodObject(R"({"active": "yes"})"),
                "/objects/1/active: expected true or false"},
        BadFile{"cycle of prefabs", WithGoodObject(R"({"prefab": "prefabs/a.json"})"),
                "prefabs/a.json: cycle of prefabs: prefabs/a.json -> prefabs/b.json -> prefabs/a.json "
                "(included from "},
        BadFile{"prefab of itself", WithGoodObject(R"({"prefab": "prefabs/self.json"})"),
                "cycle of prefabs: prefabs/self.json -> prefabs/self.json"},
        BadFile{"cycle through the scene", WithGoodObject(R"({"prefab": "levels/bad.json"})"),
                "cycle of prefabs: levels/bad.json -> levels/bad.json"},
        BadFile{
            "prefab with two roots", WithGoodObject(R"({"prefab": "prefabs/two.json"})"),
            "prefabs/two.json: /objects: a prefab holds exactly one root object, this file has 2 (included "
            "from "},
        BadFile{"missing prefab", WithGoodObject(R"({"prefab": "prefabs/none.json"})"),
                "prefabs/none.json: file not found (included from "},
        BadFile{"fault inside a prefab", WithGoodObject(R"({"prefab": "prefabs/broken.json"})"),
                "prefabs/broken.json: /objects/0/components/0/fields/_speed: expected a number, got \"fast\" "
                "(included from "},
        BadFile{"prefab outside the assets", WithGoodObject(R"({"prefab": "../outside.json"})"),
                "/objects/1/prefab: \"../outside.json\" does not name a file inside the assets folder"},
        BadFile{"prefab sneaking out", WithGoodObject(R"({"prefab": "prefabs/../../x.json"})"),
                "does not name a file inside the assets folder"},
        BadFile{"absolute prefab path", WithGoodObject(R"({"prefab": "/etc/passwd"})"),
                "\"/etc/passwd\" must be relative to the assets folder"},
        BadFile{"asset outside the assets", WithMoverFields(R"({"_target": {"asset": "../x.json"}})"),
                "_target: \"../x.json\" does not name a file inside the assets folder"},
        BadFile{"instance with object keys", WithGoodObject(R"({"prefab": "prefabs/ok.json", "name": "x"})"),
                "/objects/1/name: an instance of a prefab sets \"name\" in its \"overrides\""},
        BadFile{"unknown instance key", WithGoodObject(R"({"prefab": "prefabs/ok.json", "overides": {}})"),
                "/objects/1/overides: unknown key \"overides\" (did you mean \"overrides\"?)"},
        BadFile{
            "override of a missing component",
            WithGoodObject(R"({"prefab": "prefabs/ok.json", "overrides": {"components": {"Mover": {}}}})"),
            "/objects/1/overrides/components/Mover: the prefab has no component \"Mover\" here"},
        BadFile{"override of a missing object",
                WithGoodObject(R"({"prefab": "prefabs/ok.json", "overrides": {"objects": {"iner": {}}}})"),
                "/objects/1/overrides/objects/iner: the prefab has no object with id \"iner\" (did you mean "
                "\"inner\"?)"},
        BadFile{
            "override of an unknown field",
            WithGoodObject(
                R"({"prefab": "prefabs/ok.json", "overrides": {"components": {"m": {"_valeu": 1}}}})"),
            "/objects/1/overrides/components/m/_valeu: unknown field \"_valeu\" (did you mean \"_value\"?)"},
        BadFile{"override with a wrong value",
                WithGoodObject(
                    R"({"prefab": "prefabs/ok.json", "overrides": {"components": {"m": {"_value": "1"}}}})"),
                "/objects/1/overrides/components/m/_value: expected a whole number, got \"1\""},
        BadFile{"component overridden twice",
                WithGoodObject(
                    R"({"prefab": "prefabs/ok.json", "overrides": {"components": {"Marker": {}, "m": {}}}})"),
                "/objects/1/overrides/components/m: this component is already overridden at "
                "/objects/1/overrides/components/Marker"},
        BadFile{"unknown override key",
                WithGoodObject(R"({"prefab": "prefabs/ok.json", "overrides": {"pos": 1}})"),
                "/objects/1/overrides/pos: unknown key \"pos\""}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // gtest accepts only letters, digits and underscores in a parameter name, so "not UTF-8"
        // becomes not_UTF_8.
        std::string name;
        // The cast matters: std::isalnum is undefined for negative values, which a plain char
        // holds for non-ASCII bytes where char is signed.
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST_F(SerializeTest, AHugeFileIsRefusedFromItsSizeWithoutBeingRead) {
    // A sparse file: 100 MB long, no disk used, and reading it all would take a visible while.
    WriteFile("levels/huge.json", "");
    // Growing the empty file gives it a length of 100,000,000 bytes, well past the limit of 16 MiB
    // (16,777,216 bytes), without writing any content.
    std::filesystem::resize_file(assets / "levels/huge.json", 100'000'000);
    LoadResult r = library->Load("levels/huge.json", scene);
    EXPECT_EQ(r.error, Shown("levels/huge.json") + ": file too large (100000000 bytes; the limit is 16 MiB)");
    // One byte over the limit, given as text in memory: LoadText must apply the same bound as a
    // load from disk. Blanks alone would also be invalid JSON, so the expected message shows that
    // size is checked before syntax.
    const std::string big(kMaxFileBytes + 1, ' ');
    EXPECT_NE(library->LoadText(big, "big.json", scene).error.find("big.json: file too large"),
              std::string::npos);
}

TEST_F(SerializeTest, PrefabsThatMultiplyWithoutBoundAreStopped) {
    // 51 objects, 50 copies of those, 50 copies of that: more than a file may build.
    std::string children, copies1, copies2;
    // Builds three comma-separated lists of 50 entries; the comma goes before every entry but the
    // first, since JSON allows none at the end.
    for (int i = 0; i < 50; ++i) {
        children += std::string(i ? "," : "") + "{}";
        copies1 += std::string(i ? "," : "") + R"({"prefab": "prefabs/l0.json"})";
        copies2 += std::string(i ? "," : "") + R"({"prefab": "prefabs/l1.json"})";
    }
    // One root and 50 children: 51 objects.
    WriteFile("prefabs/l0.json", R"({"objects": [{"children": [)" + children + "]}]}");
    // One root and 50 instances of 51 objects: 2,551, still well under the limit.
    WriteFile("prefabs/l1.json", R"({"objects": [{"children": [)" + copies1 + "]}]}");
    // One root and 50 instances of 2,551 objects would be 127,551. Three small files are enough to
    // pass the limit, which is why the objects built are counted and not the bytes read.
    WriteFile("prefabs/l2.json", R"({"objects": [{"children": [)" + copies2 + "]}]}");
    // Loads l1.json, and l0.json through it, before the count is taken. Both then belong to the
    // baseline, so the later comparison concerns l2.json alone.
    ASSERT_TRUE(library->Prefab("prefabs/l1.json"));
    const std::size_t templates = library->templates().objectCount();
    LoadResult r = library->Prefab("prefabs/l2.json");
    // After the root and 39 instances the count is 1 + 39 * 2551 = 99,490. The fortieth, at index
    // 39, would bring it to 102,041, so the load stops there and names that child.
    EXPECT_NE(r.error.find("prefabs/l2.json: /objects/0/children/39: more than 100000 objects in one file "
                           "(prefab instances included)"),
              std::string::npos)
        << r.error;
    // The thousands of objects built before the limit was met are gone from the library's template
    // scene.
    EXPECT_EQ(library->templates().objectCount(), templates);
}

TEST_F(SerializeTest, PathsAreCheckedBeforeAnyFileIsTouched) {
    EXPECT_EQ(library->Load("scenes/missing.json", scene).error,
              Shown("scenes/missing.json") + ": file not found");
    // A folder with a .json name exists on disk, so a test for existence alone would accept it;
    // the message must tell it apart from a missing file.
    std::filesystem::create_directories(assets / "scenes/folder.json");
    EXPECT_EQ(library->Load("scenes/folder.json", scene).error,
              Shown("scenes/folder.json") + ": not a regular file (a folder)");
    // The explicit length of 22 keeps the zero byte and the 8 characters after it. Built from the
    // literal alone, the string would end at the zero byte and be just "scenes/a.json", a usable
    // path.
    EXPECT_NE(
        library->Load(std::string("scenes/a.json\0/../../x", 22), scene).error.find("not a usable path"),
        std::string::npos);
    // Two ways to name no file: an empty path, and one that ends in a slash and so names only a
    // folder.
    EXPECT_NE(library->Prefab("").error.find("empty path"), std::string::npos);
    EXPECT_NE(library->Prefab("prefabs/").error.find("does not name a file"), std::string::npos);
    // A leading "./" and a doubled slash disappear from the key, so different spellings of one
    // path lead to the same key.
    EXPECT_EQ(library->Resolve("./levels//level1.json").key, "levels/level1.json");
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// A manager a component needs is looked for in the scene it runs in; a template never runs, so
// a prefab holding it loads, and its copy is checked where it lands.
TEST_F(SerializeTest, AManagerANeedNamesIsLookedForInTheRunningSceneOnly) {
    // Complete apart from the manager: the anchor and the part refer to objects inside this text,
    // and the Marker is present. A Mover is the one need left open, so a refusal can only be about
    // that.
    const std::string rigged = R"({"objects": [{"id": "r", "children": [{"id": "c"}], "components": [
        {"type": "Rigged", "fields": {"_anchor": {"ref": "r"}, "_parts": [{"ref": "c"}]}}, {"type": "Marker"}]}]})";
    // The same text serves as a prefab here and as a scene file below, so the different results
    // come from where it is loaded, not from its content.
    WriteFile("prefabs/rigged.json", rigged);
    log::Capture quiet;
    EXPECT_TRUE(library->Prefab("prefabs/rigged.json")) << "a template is not checked for its managers";

    // Loaded straight into the running scene, which holds no Mover yet, the same objects are
    // refused.
    LoadResult alone = library->LoadText(rigged, "alone.json", scene);
    EXPECT_NE(alone.error.find("alone.json: /objects/0/components/0: Rigged needs a Mover somewhere in the scene"),
              std::string::npos)
        << alone.error;
    // The refused load must leave the scene empty, also so that the next load starts without a
    // Mover from elsewhere.
    EXPECT_EQ(scene.objectCount(), 0u);

    // The Mover and the instance are separate roots of one file: the manager may sit on any object
    // in the scene, unlike the Marker, which must be on the same object as Rigged.
    WriteFile("levels/with.json", R"({"objects": [{"components": [{"type": "Mover"}]},
                                                 {"prefab": "prefabs/rigged.json"}]})");
    EXPECT_TRUE(library->Load("levels/with.json", scene)) << "the instance's manager is in the scene";
}

// Checks log::OneLine directly, without fixture or scene: long text is cut in the middle, because
// a load error has the file and place at its start and the fault at its end.
TEST(LogLine, StaysOneReadableLineWhateverTheMessage) {
    const std::string start = "assets/levels/level3.json: /objects/0";
    const std::string end = ": the fault at the end";
    const std::string huge = start + std::string(200000, 'x') + end;
    const std::string shown = log::OneLine(huge);
    // The limit covers the whole line, so the notice about the cut has to fit within it along with
    // both kept pieces.
    EXPECT_LE(shown.size(), log::kMaxLine);
    EXPECT_EQ(shown.rfind(start, 0), 0u) << "the file and the place stay";
    EXPECT_EQ(shown.substr(shown.size() - end.size()), end) << "the fault stays";
    // The notice gives the length before the cut: 37 bytes of start, 200,000 of filler and 22 of
    // end make 200,059.
    EXPECT_NE(shown.find("[... 200059 bytes in all, cut here ...]"), std::string::npos) << shown;

    EXPECT_EQ(log::OneLine("a\nb\tc\x7f"), "a\\u000ab\\u0009c\\u007f");
    // Cut among multi-byte characters, both pieces stay whole characters.
    std::string wide;
    // Each round adds one two-byte UTF-8 character, 4,000 bytes in all, which is long enough to be
    // cut.
    for (int i = 0; i < 2000; ++i) wide += "\xc3\xa9";
    const std::string shownWide = log::OneLine(wide);
    EXPECT_LE(shownWide.size(), log::kMaxLine);
    // A byte whose top two bits are both set opens a multi-byte sequence. As the last byte of the
    // line it would be a character missing its remainder.
    EXPECT_NE(static_cast<unsigned char>(shownWide.back()) & 0xC0, 0xC0) << "no sequence cut at the end";
    EXPECT_EQ(shownWide.substr(0, 2), "\xc3\xa9");
    // The search includes the space before the bracket, so `mark` is exactly the length of the
    // kept start.
    const std::size_t mark = shownWide.find(" [... ");
    ASSERT_NE(mark, std::string::npos);
    // The start consists of two-byte characters only, so an even length means whole characters; an
    // odd one would mean the last was split.
    EXPECT_EQ(mark % 2, 0u) << "the start is cut between characters";
}

}  // namespace
}  // namespace engine::testing
