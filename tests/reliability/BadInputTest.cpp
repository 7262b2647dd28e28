// Hostile and broken files handed to the real binary: scenes, prefabs, levels, input scripts and
// settings. A scene, prefab, level or script the game cannot use is refused before anything runs,
// with exit code 2 and one line on standard error that names the file and the fault. A damaged
// settings file never stops the game: it is moved aside with one warning and play starts afresh.
// Nothing crashes and nothing hangs (every run has a deadline).
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

// The corpus is read from the source tree, so a test that needs to change a file or add one beside
// it works on a copy in its own TempDir.
const fs::path kCorpus = fs::path(JELLY_SOURCE_DIR) / "tests/reliability/bad-input";
const fs::path kGameAssets = fs::path(JELLY_SOURCE_DIR) / "assets";
// The limit applies to a single run of the game, so a test that loops over several files gets this
// long for each of them.
constexpr int kDeadline = 90;  // seconds: far beyond any refusal, even under the sanitizers

// Creates the parent folders first, so callers may name a path in a folder that does not exist
// yet. Binary mode keeps the bytes exactly as given, which the invalid UTF-8 cases rely on, and an
// existing file is replaced.
void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// 100 MB that take no room on disk: a hole, read back as zero bytes.
void WriteSparse(const fs::path& file, off_t size) {
    // Unlike Write, this does not create parent folders: the caller must have made them, or the
    // open fails. O_TRUNC drops old content, so after ftruncate the whole length is hole.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // ASSERT macros return from the enclosing function, so they need one that returns void. A
    // failure here ends the helper, not the test that called it.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, size), 0);
    ::close(fd);
}

// The count must not be negative: the cast to size_t would turn it into an enormous reservation.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    out.reserve(s.size() * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Settings go to a data folder inside the test's TempDir, so runs share no state with each other
// or with a real player. The 30-frame limit lets a run that wrongly accepts its file end by
// itself, and it then fails on the exit code instead of using up the deadline.
JellyRun RunGame(const TempDir& dir, std::vector<std::string> args) {
    std::vector<std::string> all{"--headless", "--frames", "30", "--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    JellyOptions options;
    options.timeoutSeconds = kDeadline;
    return RunJelly(all, options);
}

// Refused: code 2, one line naming the file and the fault, and the game never ran.
void ExpectRefused(const JellyRun& run, const std::string& file, const std::string& fault) {
    // Fatal, because the exit code and output of a run that was cut off say nothing about how the
    // file was judged.
    ASSERT_FALSE(run.timedOut) << "still running after " << kDeadline << " s";
    EXPECT_EQ(run.exitCode, 2) << run.err;
    const std::vector<std::string> lines = Lines(run.err);
    // Also fatal: the checks below read lines[0], which does not exist when standard error is
    // empty.
    ASSERT_EQ(lines.size(), 1u) << run.err;
    const std::string& line = lines[0];
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(line.rfind("[error] ", 0), 0u) << line;
    EXPECT_NE(line.find(file), std::string::npos) << "the message does not name " << file << ": " << line;
    EXPECT_NE(line.find(fault), std::string::npos) << "expected the fault \"" << fault << "\" in: " << line;
    // Some inputs hold a value of many megabytes, and a message that echoed it back would still be
    // one line. The cap catches that.
    EXPECT_LT(line.size(), 1000u) << "a message the player cannot read";
    // ExpectPlaysOn requires this same word on standard output after a normal run, so its absence
    // here shows that play never began.
    EXPECT_EQ(run.out.find("summary:"), std::string::npos) << "the game ran: " << run.out;
}

// ---- scenes and prefabs ------------------------------------------------------------------------

struct FileCase {
    // The script and settings suites reuse this struct, with names relative to the corpus's
    // scripts/ and settings/ folders instead.
    const char* file;   // under the corpus's assets/scenes/
    // In the settings suite this is not message text but a label, "moved" or "kept", that selects
    // which checks run.
    const char* fault;  // a piece of the message that shows the fault was understood
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FileCase. Without it a failure would show the parameter as raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.file;
}

class BrokenScene : public ::testing::TestWithParam<FileCase> {};

TEST_P(BrokenScene, IsRefusedWithOneLine) {
    TempDir dir;
    // The whole assets tree is copied, not just the one scene, because the prefab cases refer to
    // other files by paths within it.
    fs::copy(kCorpus / "assets", dir / "assets", fs::copy_options::recursive);
    const fs::path scene = dir / "assets/scenes" / GetParam().file;
    ExpectRefused(RunGame(dir, {"--scene", scene.string()}), GetParam().file, GetParam().fault);
}

// Each fault is the most telling piece of the expected message: a path into the document such as
// /objects/0/layer, the misspelt name itself, or JSON when the text does not parse. For the prefab
// cases the line must still name the scene that was passed, even when the fault lies in a prefab.
INSTANTIATE_TEST_SUITE_P(
    Corpus, BrokenScene,
    ::testing::Values(
        FileCase{"wrong-type.json", "/objects/0/layer"}, FileCase{"wrong-field-type.json", "_smoothTime"},
        FileCase{"missing-objects.json", "objects"}, FileCase{"missing-type.json", "type"},
        FileCase{"unknown-component.json", "LookAtCameraFolower"},
        FileCase{"unknown-field.json", "_smothTime"}, FileCase{"dangling-reference.json", "player"},
        FileCase{"reference-to-wrong-type.json", "_target"}, FileCase{"duplicate-id.json", "\"a\""},
        FileCase{"duplicate-key.json", "name"}, FileCase{"huge-number.json", "/objects/0/transform/position"},
        FileCase{"huge-integer.json", "_maxParticles"}, FileCase{"nan.json", "JSON"},
        FileCase{"layer-out-of-range.json", "layer"}, FileCase{"truncated.json", "JSON"},
        FileCase{"empty.json", "JSON"}, FileCase{"top-level-array.json", "object"},
        FileCase{"prefab-missing.json", "prefabs/nowhere.json"},
        FileCase{"prefab-escapes-assets.json", "assets"}, FileCase{"prefab-absolute.json", "/etc/passwd"},
        FileCase{"prefab-cycle.json", "cycle"}, FileCase{"prefab-two-roots.json", "two-roots.json"},
        FileCase{"prefab-bad-override.json", "_smoothTime"},
        FileCase{"prefab-override-unknown-object.json", "nobody"},
        FileCase{"prefab-broken-inside.json", "Wobbly"}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        std::string name = fs::path(info.param.file).stem().string();
        // GoogleTest allows only letters, digits and underscores in a parameter name, so
        // wrong-type becomes wrong_type. Names must stay unique within the suite, so two files may
        // not differ in punctuation alone. The cast is needed because isalnum is undefined for
        // negative char values.
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// Files made at test time: too big, too deep or too odd to keep in the tree.
struct MadeCase {
    const char* name;
    const char* fault;
    // A plain function pointer, so only lambdas without captures fit here.
    void (*make)(const fs::path& assets);  // writes assets/scenes/<name>.json and what it needs
};

void PrintTo(const MadeCase& c, std::ostream* os) {
    *os << c.name;
}

class MadeScene : public ::testing::TestWithParam<MadeCase> {};

TEST_P(MadeScene, IsRefusedWithOneLine) {
    TempDir dir;
    const fs::path assets = dir / "assets";
    // WriteSparse needs this folder to exist already.
    fs::create_directories(assets / "scenes");
    fs::create_directories(assets / "prefabs");
    GetParam().make(assets);
    const std::string file = std::string(GetParam().name) + ".json";
    ExpectRefused(RunGame(dir, {"--scene", (assets / "scenes" / file).string()}), file, GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Generated, MadeScene,
    ::testing::Values(
        MadeCase{"deep-children", "64",
                 [](const fs::path& a) {
                     // Children 40 deep: each level is two JSON levels (object, children array).
                     std::string s = "{\"objects\": [";
                     // The outer object and its array add two levels to these eighty, so the
                     // nesting goes well past the 64 that the message has to mention.
                     for (int i = 0; i < 40; ++i) s += "{\"name\": \"n\", \"children\": [";
                     s += "{}";
                     for (int i = 0; i < 40; ++i) s += "]}";
                     Write(a / "scenes/deep-children.json", s + "]}");
                 }},
        MadeCase{"deep-arrays", "64",
                 [](const fs::path& a) {
                     // The brackets balance, so the text parses as JSON and the depth is what must
                     // be reported. A parser that recursed once per bracket without a limit could
                     // run out of stack here.
                     Write(a / "scenes/deep-arrays.json",
                           "{\"objects\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}");
                 }},
        MadeCase{"not-utf8", "UTF-8",
                 [](const fs::path& a) {
                     // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte sequence
                     // that the closing quote cuts short.
                     Write(a / "scenes/not-utf8.json", "{\"objects\": [{\"name\": \"J\xff\xfe\xc3\"}]}");
                 }},
        MadeCase{"huge", "16 MiB", [](const fs::path& a) { WriteSparse(a / "scenes/huge.json", 100 << 20); }},
        MadeCase{"binary", "UTF-8",
                 [](const fs::path& a) {
                     // The seed is fixed and the standard defines this generator's sequence, so
                     // every run tests the same 4096 bytes.
                     std::mt19937 random(7);
                     std::string bytes(4096, '\0');
                     for (char& c : bytes) c = static_cast<char>(random());
                     Write(a / "scenes/binary.json", bytes);
                 }},
        MadeCase{"a-folder", "a-folder.json",
                 [](const fs::path& a) { fs::create_directories(a / "scenes/a-folder.json"); }},
        MadeCase{"exponential-prefabs", "100000",
                 [](const fs::path& a) {
                     // Each prefab holds ten of the one before: 10^6 objects from a few lines.
                     Write(a / "prefabs/p0.json", "{\"objects\": [{\"name\": \"leaf\"}]}");
                     // p1 holds 10 leaves, p2 holds 100, and so on up to p6 with 1,000,000, ten
                     // times the 100000 expected in the message. Every file stays small and
                     // shallow, so neither the size nor the nesting of one file gives the growth
                     // away.
                     for (int level = 1; level <= 6; ++level) {
                         std::string children;
                         for (int i = 0; i < 10; ++i)
                             children += std::string(i ? "," : "") + "{\"prefab\": \"prefabs/p" +
                                         std::to_string(level - 1) + ".json\", \"id\": \"c" +
                                         std::to_string(i) + "\"}";
                         Write(a / ("prefabs/p" + std::to_string(level) + ".json"),
                               "{\"objects\": [{\"name\": \"n\", \"children\": [" + children + "]}]}");
                     }
                     Write(a / "scenes/exponential-prefabs.json",
                           "{\"objects\": [{\"prefab\": \"prefabs/p6.json\", \"id\": \"all\"}]}");
                 }},
        MadeCase{"long-name", "name",
                 [](const fs::path& a) {
                     // A name of 20 MB inside a file of 20 MB: refused from the file's size.
                     Write(a / "scenes/long-name.json",
                           "{\"objects\": [{\"nmae\": \"" + std::string(20 << 20, 'x') + "\"}]}");
                 }}),
    [](const ::testing::TestParamInfo<MadeCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

// ---- levels: the real game with one of its level files broken -------------------------------

struct LevelCase {
    const char* name;
    std::string bytes;
    const char* fault;
};

void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenLevel : public ::testing::TestWithParam<LevelCase> {};

TEST_P(BrokenLevel, StopsTheGameBeforeItRuns) {
    // Checked before anything is copied: without the authored level there is nothing to break, so
    // the test is skipped, not failed.
    if (!fs::exists(kGameAssets / "levels/level01.json")) GTEST_SKIP() << "no authored levels yet";
    TempDir dir;
    fs::copy(kGameAssets, dir / "assets", fs::copy_options::recursive);
    // Overwrites the copy in the TempDir; the authored level in the source tree is left alone.
    Write(dir / "assets/levels/level01.json", GetParam().bytes);
    // The game is started on main.json, yet the error must name level01.json, the file that is
    // really at fault.
    ExpectRefused(RunGame(dir, {"--scene", (dir / "assets/scenes/main.json").string()}), "level01.json",
                  GetParam().fault);
}

INSTANTIATE_TEST_SUITE_P(
    Game, BrokenLevel,
    ::testing::Values(
        LevelCase{"Truncated", "{ \"objects\": [ { \"name\": \"Level\", \"children\": [", "JSON"},
        LevelCase{"UnknownComponent",
                  R"({"objects": [{"name": "Level", "components": [{"type": "JelliesManagr"}]}]})",
                  "JelliesManagr"},
        LevelCase{
            "WrongFieldType",
            R"({"objects": [{"name": "Level", "components": [{"type": "Rigidbody2D", "fields": {"_mass": "heavy"}}]}]})",
            "_mass"},
        LevelCase{"TwoRoots", R"({"objects": [{"name": "A"}, {"name": "B"}]})", "level01.json"},
        LevelCase{"Empty", "", "JSON"}),
    [](const ::testing::TestParamInfo<LevelCase>& info) { return std::string(info.param.name); });

// ---- input scripts ---------------------------------------------------------------------------

class BrokenScript : public ::testing::TestWithParam<FileCase> {};

TEST_P(BrokenScript, IsRefusedWithOneLine) {
    TempDir dir;
    const fs::path script = kCorpus / "scripts" / GetParam().file;
    ExpectRefused(RunGame(dir, {"--input-script", script.string()}), GetParam().file, GetParam().fault);
}

// Faults such as :1: and :2: are line numbers between colons. In press-twice.txt, for instance,
// the message must point at the second line.
INSTANTIATE_TEST_SUITE_P(
    Corpus, BrokenScript,
    ::testing::Values(FileCase{"garbage.txt", ":1:"}, FileCase{"press-twice.txt", ":2:"},
                      FileCase{"release-first.txt", "release"}, FileCase{"backwards.txt", "backwards"},
                      FileCase{"nan.txt", "nan"}, FileCase{"infinite.txt", "inf"},
                      FileCase{"huge-frame.txt", "99999999999"}, FileCase{"frame-zero.txt", "frame"},
                      FileCase{"percent-over.txt", "150%"}, FileCase{"unknown-action.txt", "tap"},
                      FileCase{"extra-word.txt", "5 words"}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        std::string name = fs::path(info.param.file).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(BrokenScript, MadeAtTestTimeAreRefusedToo) {
    struct Made {
        const char* file;
        const char* fault;
    };
    for (const Made& m : {Made{"not-utf8.txt", ":1:"}, Made{"huge.txt", "too large"},
                          Made{"missing.txt", "missing.txt"}, Made{"folder.txt", "folder.txt"}}) {
        SCOPED_TRACE(m.file);
        TempDir dir;
        const fs::path script = dir / m.file;
        if (std::string(m.file) == "not-utf8.txt") Write(script, "10 pr\xff\xfess 1 1\n");
        if (std::string(m.file) == "huge.txt") WriteSparse(script, 100 << 20);
        if (std::string(m.file) == "folder.txt") fs::create_directories(script);
        ExpectRefused(RunGame(dir, {"--input-script", script.string()}), m.file, m.fault);
    }
}

// ---- settings --------------------------------------------------------------------------------

// The game plays on: exit code 0, only warnings that name the settings file, a loadable settings
// file afterwards.
void ExpectPlaysOn(const JellyRun& run) {
    ASSERT_FALSE(run.timedOut) << "still running after " << kDeadline << " s";
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // A run without any warning passes too; only a line of another kind, or one that does not name
    // the file, fails.
    for (const std::string& line : Lines(run.err)) {
        EXPECT_EQ(line.rfind("[warning] ", 0), 0u) << line;
        EXPECT_NE(line.find("settings.json"), std::string::npos) << line;
        EXPECT_LT(line.size(), 1000u) << "a message the player cannot read";
    }
    EXPECT_NE(run.out.find("summary:"), std::string::npos) << run.out;
}

class BrokenSettings : public ::testing::TestWithParam<FileCase> {};

TEST_P(BrokenSettings, NeverStopTheGame) {
    TempDir dir;
    fs::create_directories(dir / "data");
    // RunGame passes this same data folder to the game, so the damaged file is in place before the
    // start. copy_file does not create folders, hence the step above.
    fs::copy_file(kCorpus / "settings" / GetParam().file, dir / "data/settings.json");
    const JellyRun run = RunGame(dir, {});
    ExpectPlaysOn(run);
    // What the fault is matters for the warning only: a file that could not be read at all is kept
    // aside for whoever wants to look at it.
    if (std::string(GetParam().fault) == "moved") {
        // The TempDir is new, so no earlier corrupt copy exists and the number is 1.
        EXPECT_TRUE(fs::exists(dir / "data/settings.json.corrupt-1")) << run.err;
        EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    }
}

// Files marked "moved" must be set aside with exactly one warning. Those marked "kept" are held
// only to the general checks in ExpectPlaysOn.
INSTANTIATE_TEST_SUITE_P(
    Corpus, BrokenSettings,
    ::testing::Values(FileCase{"not-json.json", "moved"}, FileCase{"truncated.json", "moved"},
                      FileCase{"top-level-array.json", "moved"}, FileCase{"empty.json", "moved"},
                      FileCase{"wrong-types.json", "kept"}, FileCase{"huge-numbers.json", "kept"},
                      FileCase{"negative-level.json", "kept"}, FileCase{"duplicate-key.json", "kept"}),
    [](const ::testing::TestParamInfo<FileCase>& info) {
        std::string name = fs::path(info.param.file).stem().string();
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(BrokenSettings, MadeAtTestTimeNeverStopTheGame) {
    struct Made {
        const char* name;
        void (*make)(const fs::path& file);
    };
    const Made cases[] = {
        {"not-utf8", [](const fs::path& f) { Write(f, "{\"FirstRunDate\": \"\xff\xfe\"}"); }},
        {"huge", [](const fs::path& f) { WriteSparse(f, 100 << 20); }},
        // A value nested far deeper than any settings file holds.
        {"deep-value",
         [](const fs::path& f) {
             Write(f, "{\"CurrentLevel\": " + Repeat("[", 200000) + Repeat("]", 200000) + "}");
         }},
        {"many-keys",
         [](const fs::path& f) {
             std::string s = "{";
             // Builds {"k0": 0,"k1": 1 and so on up to k199999: valid JSON with no repeated key,
             // so the sheer number of entries is what is tested.
             for (int i = 0; i < 200000; ++i)
                 s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": " + std::to_string(i);
             Write(f, s + "}");
         }},
    };
    for (const Made& m : cases) {
        SCOPED_TRACE(m.name);
        // A new folder for each case, so neither a repaired settings file nor one moved aside
        // carries over to the next.
        TempDir dir;
        fs::create_directories(dir / "data");
        m.make(dir / "data/settings.json");
        ExpectPlaysOn(RunGame(dir, {}));
    }
}


// ---- the level contract ----------------------------------------------------------------------

// The level that docs/FILES.md walks through, written from the docs alone.
const fs::path kDocsLevel = kCorpus / "levels/from-the-docs.json";

// A copy of the game's assets with `level` as the first authored level.
void WithFirstLevel(const TempDir& dir, const std::string& level) {
    fs::copy(kGameAssets, dir / "assets", fs::copy_options::recursive);
    Write(dir / "assets/levels/level01.json", level);
}

// The game autoplayed until `levels` levels were decided (or `frames` frames went by).
JellyRun Autoplay(const TempDir& dir, std::vector<std::string> args, int levels, int frames) {
    std::vector<std::string> all{"--headless", "--autoplay", "--seed", "1", "--levels", std::to_string(levels),
                                 "--frames", std::to_string(frames), "--data-dir", (dir / "data").string()};
    all.insert(all.end(), args.begin(), args.end());
    JellyOptions options;
    options.timeoutSeconds = kDeadline;
    return RunJelly(all, options);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LevelContract, ALevelWrittenFromTheDocsPlaysToAWin) {
    TempDir dir;
    WithFirstLevel(dir, ReadText(kDocsLevel));
    const JellyRun run = Autoplay(dir, {"--scene", (dir / "assets/scenes/main.json").string()}, 1, 3600);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("level 1: won after"), std::string::npos) << run.out;
}

struct ContractCase {
    const char* name;
    std::string from;  // a piece of the docs level...
    std::string to;    // ...and what it becomes
    const char* fault;
};

void PrintTo(const ContractCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenContract : public ::testing::TestWithParam<ContractCase> {};

// Each of these parsed and loaded before: without a LevelEnvironent the game crashed when the level
// was reached (and at every launch after, the level being stored), the others ran for ever.
TEST_P(BrokenContract, IsRefusedWhenTheLevelIsRead) {
    std::string level = ReadText(kDocsLevel);
    const std::size_t at = level.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    level.replace(at, GetParam().from.size(), GetParam().to);
    TempDir dir;
    WithFirstLevel(dir, level);
    ExpectRefused(RunGame(dir, {"--scene", (dir / "assets/scenes/main.json").string()}), "level01.json",
                  GetParam().fault);
}

const std::string kEnvironment =
    R"({ "type": "LevelEnvironent", "fields": { "rotationTarget": { "ref": "board" } } },)";
const std::string kJellies = R"({ "prefab": "prefabs/jelly.json", "id": "jelly1", "overrides": { "transform": { "position": [-1, -3.2, 0] } } },
          { "prefab": "prefabs/jelly.json", "id": "jelly2", "overrides": { "transform": { "position": [1, -3.2, 0] } } })";

INSTANTIATE_TEST_SUITE_P(
    Levels, BrokenContract,
    ::testing::Values(
        ContractCase{"NoEnvironment", kEnvironment, "", "/objects/0/components: a level's root needs a LevelEnvironent"},
        ContractCase{"BoardNamedNull", R"("rotationTarget": { "ref": "board" })", R"("rotationTarget": null)",
                     "rotationTarget: LevelEnvironent cannot run with this reference empty"},
        ContractCase{"BoardLeftOut", R"({ "rotationTarget": { "ref": "board" } })", "{}",
                     "rotationTarget: LevelEnvironent cannot run with this reference empty"},
        ContractCase{"BoardWithoutBody", R"("components": [ { "type": "Rigidbody2D", "fields": { "_bodyType": "Kinematic" } } ],)",
                     "", "\"board\" is an object with no component of type engine::Rigidbody2D"},
        ContractCase{"NoJelliesManager", R"({ "type": "JelliesManager", "fields": { "_bubbleSound": { "path": "synth:bubble" } } })",
                     R"({ "type": "SpriteRenderer" })", "a level's root needs a JelliesManager"},
        ContractCase{"NoJelly", kJellies, "", "/objects/0: the level has no jelly"},
        ContractCase{"ThornOffTheBoard", R"(] },
      { "name": "Jellies",)", R"(] },
      { "prefab": "prefabs/thorn.json", "id": "loose" },
      { "name": "Jellies",)", "/objects/0/children/1: a thorn must ride on the board"}),
    [](const ::testing::TestParamInfo<ContractCase>& info) { return std::string(info.param.name); });

// ---- stored progress at the edges of its type --------------------------------------------------

// Whatever index the store holds, the game plays a level with a number a player can read, and what
// it stores after a win is again an index it can start from.
TEST(StoredProgress, AtTheEdgesOfItsTypePlaysOnAtAValidLevel) {
    struct Case {
        const char* stored;
        const char* shown;   // the level number of the first win
        const char* stores;  // "CurrentLevel" after it
    } cases[] = {
        {"2147483647", "level 1000000000: won", "999999999"},
        {"-2147483648", "level 1: won", "1"},
        {"-1", "level 1: won", "1"},
        {"24", "level 25: won", "25"},
        {"999999999", "level 1000000000: won", "999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TempDir dir;
        Write(dir / "data/settings.json", std::string(R"({"CurrentLevel": )") + c.stored + "}");
        const JellyRun run = Autoplay(dir, {}, 1, 6000);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find("level -"), std::string::npos) << run.out;
        const nlohmann::json settings = nlohmann::json::parse(ReadText(dir / "data/settings.json"), nullptr, false);
        EXPECT_EQ(settings.value("CurrentLevel", -1), std::stoi(c.stores)) << settings.dump();
    }
}

}  // namespace
}  // namespace reliability
