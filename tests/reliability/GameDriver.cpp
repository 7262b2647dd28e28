// The game in a process of its own, driven at a chosen frame rate, for the tests that compare runs
// (each run starts with fresh process-wide state and its own address layout). Prints one line per
// checkpoint: "step <n> time <fixed seconds> hash <hex>" with the placement hash of every body
// taken right after physics step n, and ends with "frames <f> steps <n>".
//
// With --levels=N it stops once N levels were won or lost, and names each level as it starts:
// "level <plays so far> <name of the level's root>" (to find the level a long run got stuck in).
//
//   reliability_game_driver --data-dir=DIR --level=N --seed=S --rate=HZ --seconds=T
//                           [--script=FILE] [--autoplay] [--every=STEPS] [--levels=N]
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "engine/platform/Log.h"
#include "game/flow/LevelEnvironent.h"
#include "tests/reliability/GameHarness.h"

namespace {

// Hashes the bodies after every `every`-th physics step, once every other service has simulated.
class Checkpoints final : public engine::SceneService {
public:
    Checkpoints(reliability::GameHarness& game, int every) : game_(game), every_(every) {}
    int Order() const override { return INT_MAX; }
    void Simulate(float) override {
        ++steps;
        if (every_ > 0 && steps % every_ == 0)
            std::printf("step %d time %.4f hash %016llx\n", steps, static_cast<double>(steps) * 0.02,
                        static_cast<unsigned long long>(game_.PlacementHash()));
    }
    int steps = 0;

private:
    reliability::GameHarness& game_;
    int every_;
};

const char* Value(const char* arg, const char* name) {
    const std::size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 ? arg + n : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    reliability::GameSetup setup;
    float rate = 60;
    float seconds = 10;
    int every = 500;
    int levels = 0;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        if (const char* v = Value(argv[i], "--data-dir="))
            setup.dataDir = v;
        else if (const char* v = Value(argv[i], "--level="))
            setup.level = std::atoi(v);
        else if (const char* v = Value(argv[i], "--seed="))
            setup.seed = std::strtoull(v, nullptr, 10);
        else if (const char* v = Value(argv[i], "--rate="))
            rate = std::strtof(v, nullptr);
        else if (const char* v = Value(argv[i], "--seconds="))
            seconds = std::strtof(v, nullptr);
        else if (const char* v = Value(argv[i], "--every="))
            every = std::atoi(v);
        else if (const char* v = Value(argv[i], "--levels="))
            levels = std::atoi(v);
        else if (const char* v = Value(argv[i], "--script="))
            script = v;
        else if (std::strcmp(argv[i], "--autoplay") == 0)
            setup.autoplay = true;
        else {
            std::fprintf(stderr, "unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    if (setup.dataDir.empty() || !(rate > 0)) {
        std::fprintf(stderr, "--data-dir and a positive --rate are needed\n");
        return 2;
    }
    if (!script.empty()) {
        engine::StatusOr<engine::InputScript> loaded = engine::InputScript::Load(script);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.message().c_str());
            return 2;
        }
        setup.script = std::move(loaded.value());
    }
    engine::log::SetEnabled(false);
    reliability::GameHarness game(std::move(setup));
    if (!game.Start()) {
        std::fprintf(stderr, "%s\n", game.error().c_str());
        return 2;
    }
    Checkpoints& checkpoints = game.scene().AddService(std::make_unique<Checkpoints>(game, every));
    const int frames = static_cast<int>(seconds * rate + 0.5f);
    const LevelEnvironent* named = nullptr;
    for (int f = 0; f < frames; ++f) {
        game.Frame(1.0f / rate);
        if (levels > 0) {
            const LevelEnvironent* level = game.scene().FindObjectOfType<LevelEnvironent>();
            if (level && level != named) {
                std::printf("level %d %s\n", game.report().decided(), level->gameObject().name().c_str());
                std::fflush(stdout);
            }
            named = level;
            if (game.report().decided() >= levels) break;
        }
    }
    std::printf("frames %d steps %d\n", frames, checkpoints.steps);
    return 0;
}
