// Files nobody here wrote, walked over the whole component registry: every registered type alone
// on one object with no fields is refused with one line or plays, and every number a file may set
// is refused past either end of its range, with the range in the message.
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/ComponentCatalog.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/JsonDiagnostics.h"
#include "tests/reliability/GameHarness.h"
#include "tests/reliability/JellyProcess.h"
#include "tests/reliability/TempDir.h"

namespace reliability {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> RegisteredTypes() {
    engine::ComponentRegistry registry;
    RegisterAllComponents(registry);
    std::vector<std::string> names;
    for (std::string_view n : registry.Names()) names.emplace_back(n);
    return names;
}

std::string Alone(const std::string& type) {
    return R"({"objects": [{"components": [{"type": ")" + type + R"("}]}]})";
}

// What became of a scene file in a child process: the game built on it, as the binary builds it,
// and stepped for a second; a crash or an assertion ends the child and shows in its status.
struct Outcome {
    bool refused = false;
    bool played = false;
    std::string detail;
};

Outcome RunAlone(const TempDir& dir, const std::string& type) {
    const fs::path scene = dir / "assets" / (type + ".json");
    fs::create_directories(scene.parent_path());
    std::ofstream(scene) << Alone(type);
    const fs::path message = dir / (type + ".message");
    const pid_t pid = fork();
    if (pid == 0) {
        engine::log::SetEnabled(false);
        GameSetup setup;
        setup.dataDir = dir / ("data-" + type);
        setup.scene = scene.string();
        GameHarness harness(std::move(setup));
        if (!harness.Start()) {
            std::ofstream(message) << harness.error();
            _exit(harness.error().empty() || harness.error().find('\n') != std::string::npos ? 3 : 2);
        }
        for (int frame = 0; frame < 60; ++frame) harness.Frame();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Outcome o;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) o.played = true;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) o.refused = true;
    if (!o.played && !o.refused)
        o.detail = WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status))
                                       : "exit code " + std::to_string(WEXITSTATUS(status));
    return o;
}

TEST(ComponentDefaults, EveryRegisteredTypeAloneIsRefusedWithOneLineOrPlays) {
    TempDir dir;
    std::vector<std::string> broken;
    int refused = 0;
    for (const std::string& type : RegisteredTypes()) {
        const Outcome o = RunAlone(dir, type);
        if (!o.played && !o.refused) broken.push_back(type + " (" + o.detail + ")");
        refused += o.refused;
    }
    EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
    RecordProperty("types", static_cast<int>(RegisteredTypes().size()));
    RecordProperty("refused", refused);
    EXPECT_GT(refused, 0) << "no type declared anything it needs";
}

// The binary itself, on a sample: the types that aborted alone, and every authored level given as
// the scene (a level needs the main scene's managers around it).
TEST(ComponentDefaults, TheGameRefusesASampleWithCodeTwoAndOneLine) {
    TempDir dir;
    std::vector<fs::path> scenes;
    for (const char* type : {"JelliesManager", "SwipeTutorialHandController", "LevelManager", "GameManager"}) {
        scenes.push_back(dir / (std::string(type) + ".json"));
        std::ofstream(scenes.back()) << Alone(type);
    }
    for (const auto& entry : fs::directory_iterator(fs::path(JELLY_SOURCE_DIR) / "assets/levels"))
        scenes.push_back(entry.path());
    for (const fs::path& scene : scenes) {
        SCOPED_TRACE(scene.filename().string());
        JellyOptions options;
        options.timeoutSeconds = 60;
        const JellyRun run = RunJelly({"--headless", "--frames", "30", "--data-dir", (dir / "data").string(),
                                       "--scene", scene.string()},
                                      options);
        ASSERT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
        EXPECT_NE(run.err.find(scene.filename().string()), std::string::npos) << run.err;
    }
}

// ---- numeric ranges ----------------------------------------------------------------------------

struct NumberField {
    std::string name;
    double min, max;
    bool isInt;
    int width;  // 1 for a number, N for a vector of N
};

// The numbers a component's Reflect declares at its top level, each with its range (declared, or
// its type's).
class NumberCollector final : public engine::FieldVisitor {
public:
    std::vector<NumberField> fields;

    void Value(std::string_view n, bool&) override { Other(n); }
    void Value(std::string_view n, int&) override { Number(n, true, 1); }
    void Value(std::string_view n, float&) override { Number(n, false, 1); }
    void Value(std::string_view n, std::string&) override { Other(n); }
    void Value(std::string_view n, engine::Vec2&) override { Number(n, false, 2); }
    void Value(std::string_view n, engine::Vec3&) override { Number(n, false, 3); }
    void Value(std::string_view n, engine::Vec4&) override { Number(n, false, 4); }
    void Value(std::string_view n, engine::Quat&) override { Other(n); }
    void Value(std::string_view n, engine::Color&) override { Other(n); }
    void Reference(std::string_view n, engine::RefSlot) override { Other(n); }
    void Enumeration(std::string_view n, int&, std::span<const std::string_view>) override { Other(n); }
    bool BeginList(std::string_view n, std::size_t&) override {
        Other(n);
        return false;
    }
    void EndList() override {}
    bool BeginRecord(std::string_view n) override {
        Other(n);
        return false;
    }
    void EndRecord() override {}
    void Limits(double min, double max) override {
        if (last_ < 0) return;
        fields[static_cast<std::size_t>(last_)].min = min;
        fields[static_cast<std::size_t>(last_)].max = max;
    }

private:
    void Number(std::string_view n, bool isInt, int width) {
        fields.push_back({std::string(n), isInt ? INT_MIN : -FLT_MAX, isInt ? INT_MAX : FLT_MAX, isInt, width});
        last_ = static_cast<int>(fields.size()) - 1;
    }
    void Other(std::string_view) { last_ = -1; }
    int last_ = -1;
};

std::string Written(double value, bool isInt, int width) {
    std::string one = isInt || (std::trunc(value) == value && std::fabs(value) < 1e15)
                          ? engine::json_diag::Number(value)
                          : nlohmann::json(value).dump();
    if (width == 1) return one;
    std::string all = "[";
    for (int i = 0; i < width; ++i) all += (i ? ", " : "") + (i == width - 1 ? one : std::string("0"));
    return all + "]";
}

TEST(NumberRanges, EveryNumberAFileMaySetIsRefusedPastEitherEndWithItsRange) {
    engine::ComponentRegistry registry;
    RegisterAllComponents(registry);
    TempDir dir;
    engine::AssetLibrary library(dir.path(), registry);
    engine::Scene scene;
    scene.SetDormant(true);  // nothing wakes: only reading is under test
    int checked = 0;
    for (std::string_view type : registry.Names()) {
        NumberCollector collector;
        registry.Create(type)->Reflect(collector);
        for (const NumberField& f : collector.fields) {
            // Past each end: one past a whole-number end, a little past a fractional one; past the
            // float range itself when the field takes any float.
            const double span = std::max(1.0, f.max - f.min);
            const double below = f.min <= -FLT_MAX ? -1e39 : f.min - (f.isInt ? 1 : std::max(1e-6, span * 1e-6));
            const double above = f.max >= FLT_MAX ? 1e39 : f.max + (f.isInt ? 1 : std::max(1e-6, span * 1e-6));
            for (double value : {below, above}) {
                const std::string text = R"({"objects": [{"components": [{"type": ")" + std::string(type) +
                                         R"(", "fields": {")" + f.name + R"(": )" +
                                         Written(value, f.isInt, f.width) + "}}]}]}";
                engine::log::Capture quiet;
                const engine::LoadResult r = library.LoadText(text, "ranges.json", scene);
                SCOPED_TRACE(std::string(type) + "." + f.name + " = " + Written(value, f.isInt, f.width));
                ASSERT_FALSE(r) << "accepted";
                EXPECT_NE(r.error.find("fields/" + f.name), std::string::npos) << r.error;
                EXPECT_NE(r.error.find("out of range"), std::string::npos) << r.error;
                // The range the message gives is the field's own unless the value is not even
                // of the field's type.
                const bool pastType = f.isInt ? (value < INT_MIN || value > INT_MAX) : std::fabs(value) > FLT_MAX;
                const std::string range = pastType ? (f.isInt ? engine::json_diag::RangeText(INT_MIN, INT_MAX)
                                                              : engine::json_diag::RangeText(-FLT_MAX, FLT_MAX))
                                                   : engine::json_diag::RangeText(f.min, f.max);
                EXPECT_NE(r.error.find("(" + range + ")"), std::string::npos) << r.error;
                ++checked;
            }
        }
    }
    RecordProperty("ends checked", checked);
    EXPECT_GT(checked, 500) << "the walk found fewer numbers than the game's files set";
}

}  // namespace
}  // namespace reliability
