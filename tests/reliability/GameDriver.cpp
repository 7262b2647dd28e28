// The game in a process of its own, driven at a chosen frame rate, for the tests that compare runs
// (each run starts with fresh process-wide state and its own address layout). Prints one line per
// checkpoint: "step <n> time <fixed seconds> hash <hex>" with the placement hash of every body
// taken right after physics step n, and ends with "frames <f> steps <n>".
//
// With --events=FILE the file (the --input-script form) names the pointer controller's own events
// instead of a finger: each step raises its tap, move or release once, right after the frame it
// names, where the controller raises its events, and nothing in between. A held finger makes the
// controller raise a move in every frame, so a finger gives a different stream of events at each
// frame rate; these steps give the same stream at every rate.
//
// With --levels=N it stops once N levels were won or lost, and names each level as it starts:
// "level <plays so far> <name of the level's root>" (to find the level a long run got stuck in).
//
//   reliability_game_driver --data-dir=DIR --level=N --seed=S --rate=HZ --seconds=T
//                           [--script=FILE | --events=FILE] [--autoplay] [--every=STEPS] [--levels=N]
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneService.h"
#include "engine/input/InputService.h"
#include "engine/platform/Log.h"
#include "game/flow/LevelEnvironent.h"
#include "kit/input/MouseInputController.h"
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

// Raises the steps of an event script on the game's pointer controller.
class PointerEvents {
public:
    PointerEvents(engine::Scene& scene, engine::InputScript script)
        : scene_(scene), script_(std::move(script)) {}

    // Before frame `frame` runs: the pointer (button up) is put where that frame's step happens, so
    // what looks at the pointer while the event is handled finds it there.
    void BeforeFrame(int frame) {
        if (const engine::InputScriptStep* step = StepAt(frame))
            scene_.Service<engine::InputService>().InjectPointerMove(Screen(*step));
    }
    // After frame `frame` ran: its step's event, when the controller is listening.
    void AfterFrame(int frame) {
        const engine::InputScriptStep* step = StepAt(frame);
        if (!step) return;
        ++next_;
        MouseInputController* controller = scene_.FindObjectOfType<MouseInputController>();
        if (!controller || !controller->IsInputEnabled) return;
        const engine::Vec2 screen = Screen(*step);
        const engine::Vec3 position = controller->ConvertMousePositionToCameraSpace({screen.x, screen.y, 0});
        switch (step->action) {
            case engine::PointerAction::Press:
                controller->MouseTapEvent.Invoke(position);
                break;
            case engine::PointerAction::Move:
                controller->MouseMoveEvent.Invoke(position);
                break;
            case engine::PointerAction::Release:
                controller->MouseReleaseEvent.Invoke(position);
                break;
        }
    }

private:
    const engine::InputScriptStep* StepAt(int frame) const {
        const auto steps = script_.steps();
        return next_ < steps.size() && steps[next_].frame == frame ? &steps[next_] : nullptr;
    }
    engine::Vec2 Screen(const engine::InputScriptStep& step) const {
        const engine::Vec2 size = scene_.Service<engine::InputService>().screenSize();
        return {step.x.Resolve(size.x), step.y.Resolve(size.y)};
    }

    engine::Scene& scene_;
    engine::InputScript script_;
    std::size_t next_ = 0;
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
    std::string events;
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
        else if (const char* v = Value(argv[i], "--events="))
            events = v;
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
    if (!script.empty() && !events.empty()) {
        std::fprintf(stderr, "--script and --events exclude each other\n");
        return 2;
    }
    std::optional<engine::InputScript> eventScript;
    for (const std::string* file : {&script, &events}) {
        if (file->empty()) continue;
        engine::StatusOr<engine::InputScript> loaded = engine::InputScript::Load(*file);
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.message().c_str());
            return 2;
        }
        (file == &script ? setup.script : eventScript) = std::move(loaded.value());
    }
    engine::log::SetEnabled(false);
    reliability::GameHarness game(std::move(setup));
    if (!game.Start()) {
        std::fprintf(stderr, "%s\n", game.error().c_str());
        return 2;
    }
    Checkpoints& checkpoints = game.scene().AddService(std::make_unique<Checkpoints>(game, every));
    std::optional<PointerEvents> pointer;
    if (eventScript) pointer.emplace(game.scene(), std::move(*eventScript));
    const int frames = static_cast<int>(seconds * rate + 0.5f);
    const LevelEnvironent* named = nullptr;
    for (int f = 0; f < frames; ++f) {
        // Frame counts start at 1, as the script's frames do.
        if (pointer) pointer->BeforeFrame(f + 1);
        game.Frame(1.0f / rate);
        if (pointer) pointer->AfterFrame(f + 1);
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
