// How the 2D world's cost grows with its size, at the sizes a file may hold.
//   scene of N bodies: a scene file of N static bodies, each an object of its own with a box, from
//     the text to the end of the first frame (parse, build, wake, the first physics step);
//   N overlapping circles, 10 frames: N dynamic circles dropped on one spot, all touching all, ten
//     frames of one physics step each. Every pair is a contact, so the work is in the pairs:
//     N (N - 1) / 2 of them.
// Each size's time is printed, and the growth from one size to the next beside what n log n
// allows (n the bodies, or the pairs). A growth of the engine's cost past twice that is a failure
// (exit code 1).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "benchmarks/common/Figures.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::string BodiesScene(int n) {
    std::string text = "{\"objects\": [";
    text.reserve(std::size_t(n) * 140);
    for (int i = 0; i < n; ++i) {
        // A grid of boxes a little apart, as a large level's scenery would be.
        const int x = i % 1000, y = i / 1000;
        text += i ? "," : "";
        text +=
            "{\"transform\": {\"position\": [" + std::to_string(x * 2) + ", " + std::to_string(y * 2) +
            ", 0]}, \"components\": [{\"type\": \"Rigidbody2D\", \"fields\": {\"_bodyType\": \"Static\"}}, "
            "{\"type\": \"BoxCollider2D\"}]}";
    }
    return text + "]}";
}

double SceneOfBodies(int n) {
    engine::ComponentRegistry registry;
    registry.Add<engine::Rigidbody2D>();
    registry.Add<engine::BoxCollider2D>();
    engine::AssetLibrary library(".", registry);
    const std::string text = BodiesScene(n);
    engine::Time::Reset();
    engine::Scene scene;
    const auto start = Clock::now();
    engine::LoadResult loaded = library.LoadText(text, "bodies.json", scene);
    if (!loaded) {
        std::fprintf(stderr, "the scene of %d bodies did not load: %s\n", n, loaded.error.c_str());
        std::exit(1);
    }
    scene.Frame(1.0f / 50.0f);
    return MsSince(start);
}

struct PileCost {
    double ms = 0.0;       // the ten frames, wall time
    double box2dMs = 0.0;  // of which Box2D's own step (thread CPU time)
};

// Box2D looks for an existing contact of each new pair by walking one body's list of contacts, so
// its own part grows faster than the pairs when every body touches every other; what must stay
// near n log n is the rest, the engine's share.
PileCost OverlappingCircles(int n) {
    engine::Time::Reset();
    engine::Scene scene;
    engine::Random random(7);
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = scene.CreateGameObject("circle");
        o.transform().SetPosition({random.Range(-0.1f, 0.1f), random.Range(-0.1f, 0.1f), 0.0f});
        o.AddComponent<engine::Rigidbody2D>();
        o.AddComponent<engine::CircleCollider2D>();
    }
    engine::Physics2DWorld& world = scene.Service<engine::Physics2DWorld>();
    world.SetSolveTiming(true);
    PileCost cost;
    const auto start = Clock::now();
    for (int frame = 0; frame < 10; ++frame) {
        scene.Frame(1.0f / 50.0f);
        cost.box2dMs += 1000.0 * world.lastSolveCpuSeconds();
    }
    cost.ms = MsSince(start);
    return cost;
}

double NLogN(double n) {
    return n * std::log(n);
}

// Prints each size's time and the growth between sizes; false when a growth is past twice n log n.
bool Report(const char* what, const std::vector<int>& sizes, const std::vector<double>& ms,
            double (*work)(int), const std::string& figure) {
    bool within = true;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        std::printf("%s, n = %d: %.1f ms\n", what, sizes[i], ms[i]);
        if (i == 0) continue;
        const double growth = ms[i] / ms[i - 1];
        const double allowed = NLogN(work(sizes[i])) / NLogN(work(sizes[i - 1]));
        std::printf("  growth from n = %d: x%.1f (n log n: x%.1f)\n", sizes[i - 1], growth, allowed);
        if (growth > 2.0 * allowed) within = false;
    }
    bench::Figure(figure, ms.back(), "ms", 1);
    return within;
}

}  // namespace

int main() {
    const std::vector<int> scenes{1000, 10000, 100000};
    std::vector<double> sceneMs;
    for (int n : scenes) sceneMs.push_back(SceneOfBodies(n));
    bool within = Report(
        "scene of bodies", scenes, sceneMs, [](int n) { return double(n); }, "scene of 100k bodies");
    const auto pairs = [](int n) { return n * (n - 1) / 2.0; };
    const std::vector<int> piles{250, 500, 1000};
    std::vector<double> whole, box2d, engineShare;
    for (int n : piles) {
        const PileCost cost = OverlappingCircles(n);
        whole.push_back(cost.ms);
        box2d.push_back(cost.box2dMs);
        engineShare.push_back(std::max(cost.ms - cost.box2dMs, 0.1));
    }
    Report("overlapping circles, 10 frames", piles, whole, pairs, "1000 overlapping circles, 10 frames");
    Report("overlapping circles, 10 frames, in Box2D's step", piles, box2d, pairs,
           "1000 overlapping circles, 10 frames, in Box2D's step");
    // Box2D's own part is reported, not bounded (see above).
    within &= Report("overlapping circles, 10 frames, the engine's share", piles, engineShare, pairs,
                     "1000 overlapping circles, 10 frames, the engine's share");
    if (!within) std::printf("a cost grew faster than n log n\n");
    return within ? 0 : 1;
}
