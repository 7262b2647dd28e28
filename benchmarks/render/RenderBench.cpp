// One frame of a game-like scene at 540 x 960 on SDL's software renderer: 40 jelly fans of 33
// vertices, 20 sprites, 300 particles and some text. The engine's frame is timed side by side
// with a minimal SDL program that draws the very same triangles straight from prepared arrays
// (the floor no engine can go under): their ratio is the engine's overhead.
//
//   bench_render                 the side-by-side figures, then the Google Benchmark cases
//   bench_render --rounds=N      more rounds for the side-by-side figures
//   bench_render --shot=F.png    also save the benchmarked frame
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/Figures.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderService.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

// An off-screen picture and the renderer that draws into its memory. The surface is declared first
// because the renderer's initialiser uses it, and it is freed last because the renderer refers to
// it until destroyed.
struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

// The scene: what a busy moment of a level puts on screen.
struct World {
    // Fills the scene, then runs two frames, so that construction ends with a complete draw list
    // in the render service. Floor is built from that list, which makes the order of these steps
    // matter: objects added after the frames would be missing from the floor's triangles.
    explicit World(SDL_Renderer* renderer) {
        Time::Reset();
        GameObject& cam = scene.CreateGameObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        cam.transform().SetPosition({0, 0, -20});
        scene.Service<RenderService>().SetRenderer(renderer);
        // The engine's share is timed with the null backend: it must still collect the frame.
        scene.Service<RenderService>().SetRecordHeadless(true);

        const Color skins[] = {Color::FromHexRgb(0xFF5A8C), Color::FromHexRgb(0x5AD16B),
                               Color::FromHexRgb(0xFFC83D), Color::FromHexRgb(0x6FA8FF)};
        // Five columns and eight rows, 2.5 apart: the first jelly sits at (-5, -9), the last (i =
        // 39) at (5, 8.5). The index also picks one of four skins and the phase of the outline, so
        // neighbours differ in shape.
        for (int i = 0; i < 40; ++i) {
            GameObject& o = scene.CreateGameObject("jelly");
            o.transform().SetPosition({-5.0f + (i % 5) * 2.5f, -9.0f + (i / 5) * 2.5f, 0});
            MeshFilter& f = o.AddComponent<MeshFilter>();
            meshes.push_back(&f.mesh());
            Rebuild(*meshes.back(), i, 0);
            o.AddComponent<MeshRenderer>().SetSharedMaterial(
                Material::Create("jelly", Color::kWhite, ProceduralArt::GlossyCircle(256, skins[i % 4])));
        }
        const SpritePtr spikes = Sprite::Whole(
            ProceduralArt::Spikes(256, 64, 6, Color::FromHexRgb(0x8A8FA8), 3, Color::FromHexRgb(0x3B3B4F)),
            80);
        const SpritePtr star = Sprite::Whole(
            ProceduralArt::Star(128, 10, 0.62f, Color::FromHexRgb(0x8A8FA8), 4, Color::FromHexRgb(0x3B3B4F)),
            80);
        // Ten along the bottom and ten along the top, with x from -5.5 to 5.3. Stars and spikes
        // alternate, and each is turned 17 degrees further than the one before. At z = 0.5 they
        // lie farther from the camera at -20 than the jellies do.
        for (int i = 0; i < 20; ++i) {
            GameObject& o = scene.CreateGameObject("thorn");
            o.transform().SetPosition({-5.5f + (i % 10) * 1.2f, i < 10 ? -10.5f : 10.5f, 0.5f});
            o.transform().SetRotation(glm::angleAxis((i * 17.0f) * kDeg2Rad, Vec3{0, 0, 1}));
            o.AddComponent<SpriteRenderer>().SetSprite(i % 2 ? spikes : star);
        }
        GameObject& fx = scene.CreateGameObject("burst");
        // Inactive while its fields are filled in, so that the system is switched on with its
        // seed, shape and burst already set.
        fx.SetActive(false);
        fx.transform().SetPosition({0, 0, -1});
        particles = &fx.AddComponent<ParticleSystem>();
        particles->SetRandomSeed(3);
        particles->shape = ParticleShape::Circle;
        particles->radius = 4;
        // With no steady emission the burst is the only source of particles, and a lifetime of
        // 1000 far outlasts the steps run here. The number drawn therefore stays the same from
        // round to round.
        particles->rateOverTime = 0;
        particles->startLifetime = MinMax(1000);
        particles->startSpeed = MinMax(0.2f, 0.6f);
        particles->startSize = MinMax(0.2f, 0.45f);
        particles->startColorA = skins[0];
        particles->startColorB = skins[2];
        particles->bursts = {ParticleBurst{0, 300, 300, 1, 0}};
        fx.AddComponent<ParticleSystemRenderer>();
        fx.SetActive(true);
        particles->Simulate(1.0f / 60);

        const char* texts[] = {"Level 12", "+1", "Great!", "Tap and drag"};
        // The labels stand at y = 8, 3, -2 and -7. Their z of -2 puts them nearest to the camera,
        // in front of the particles at -1.
        for (int i = 0; i < 4; ++i) {
            GameObject& o = scene.CreateGameObject("label");
            o.transform().SetPosition({0, 8.0f - i * 5.0f, -2});
            TextLabel& t = o.AddComponent<TextLabel>();
            t.SetText(texts[i]);
            t.SetFontSize(10);
            t.SetOutline(0.8f, Color::FromHexRgb(0x3B3B4F));
        }
        scene.Frame(1.0f / 60);  // warm: textures uploaded, text set, buffers grown
        scene.Frame(1.0f / 60);
    }

    // Writes a closed outline of 32 points around the origin; with the centre that gives the fan's
    // 33 vertices. The radius swings between 0.84 and 0.96 in three lobes, `seed` shifting their
    // phase and `t` moving them on. The point count never changes, so a rebuilt mesh costs as many
    // triangles as before and timings stay comparable.
    static void Rebuild(Mesh& mesh, int seed, float t) {
        Vec2 outline[32];
        for (int k = 0; k < 32; ++k) {
            const float a = 2 * kPi * k / 32;
            const float r = 0.9f + 0.06f * std::sin(a * 3 + seed + t * 5);
            outline[k] = Vec2{std::cos(a), std::sin(a)} * r;
        }
        mesh.SetFan({0, 0}, outline, 0.95f);
    }

    RenderService& render() { return scene.Service<RenderService>(); }

    Scene scene;
    // Borrowed from the mesh filters in `scene`, in creation order; they are usable only while
    // those filters live. The index of a mesh is also the seed it was built with, which callers
    // pass again when rebuilding.
    std::vector<Mesh*> meshes;
    ParticleSystem* particles = nullptr;
};

// The floor: the frame's triangles as a hand-written SDL program would hold them, drawn with the
// same calls and nothing else.
struct Floor {
    // One SDL_RenderGeometry call with its own copy of the data. `texture` is null for plain
    // coloured triangles, and is not owned here: the floor's `textures` list holds each one once
    // for destruction.
    struct Call {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    // Turns each geometry batch of the engine's list into one call, in list order, so overlapping
    // triangles are painted in the same sequence. Vertices and indices are copied, which leaves
    // the floor unaffected when the engine later renders another frame.
    Floor(SDL_Renderer* r, const DrawList& list) : renderer(r) {
        std::vector<std::pair<const Texture*, SDL_Texture*>> made;
        for (const DrawList::Batch& b : list.batches()) {
            if (b.kind != DrawList::Kind::Geometry) continue;
            SDL_Texture* native = nullptr;
            if (b.texture) {
                // Batches that share an engine texture must share one SDL texture too. Without
                // this lookup the forty jellies' four skins could be uploaded once for each batch
                // that uses them.
                auto it =
                    std::find_if(made.begin(), made.end(), [&](auto& p) { return p.first == b.texture; });
                if (it == made.end()) {
                    native = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                               b.texture->width(), b.texture->height());
                    // The last argument is the length of a row in bytes, four for each RGBA pixel:
                    // 1024 for a texture 256 wide.
                    SDL_UpdateTexture(native, nullptr, b.texture->pixels().data(), b.texture->width() * 4);
                    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
                    made.emplace_back(b.texture, native);
                    textures.push_back(native);
                } else {
                    native = it->second;
                }
            }
            Call c{native, b.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND, {}, {}};
            c.vertices.assign(list.vertices().begin() + b.firstVertex,
                              list.vertices().begin() + b.firstVertex + b.vertexCount);
            // Copied without adjustment, so an index counts from its batch's first vertex: in a
            // batch starting at vertex 33, index 0 means list vertex 33, which is element 0 of the
            // copied array.
            c.indices.assign(list.indices().begin() + b.firstIndex,
                             list.indices().begin() + b.firstIndex + b.indexCount);
            calls.push_back(std::move(c));
        }
    }
    // Needs the renderer to be alive still, because SDL_DestroyRenderer frees the textures made
    // with it.
    ~Floor() {
        for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    }
    void Draw() {
        SDL_SetRenderDrawColor(renderer, 0x8e, 0xd8, 0xf8, 0xff);
        SDL_RenderClear(renderer);
        for (const Call& c : calls) {
            // SDL takes the blend mode of untextured geometry from the renderer's draw state, and
            // that of textured geometry from the texture, where the constructor set it.
            if (!c.texture) SDL_SetRenderDrawBlendMode(renderer, c.blend);
            SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                               c.indices.data(), static_cast<int>(c.indices.size()));
        }
    }
    SDL_Renderer* renderer;
    std::vector<Call> calls;
    std::vector<SDL_Texture*> textures;
};

// The member order is the construction order and must stay: the world draws through the target's
// renderer, and the floor copies the draw list that the world's warm-up frames left. Destruction
// would run in reverse, releasing the floor's textures before the renderer.
struct Bench {
    Target target;
    World world{target.renderer};
    Floor floor{target.renderer, world.render().drawList()};
};

// Built on the first call and kept until the process ends, so setup is paid once and the
// side-by-side run and the benchmark cases use the same scene. Changes such as swapping the
// renderer or rebuilding a mesh carry over to the next user.
Bench& Shared() {
    static auto* b = new Bench();
    return *b;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Interleaved rounds of the two, so that both see the same machine state; medians per frame.
void SideBySide(int rounds) {
    Bench& b = Shared();
    constexpr int kFrames = 20;
    std::vector<double> engineTimes, floorTimes, nullTimes;
    for (int r = 0; r < rounds; ++r) {
        // One sample is the mean of 20 consecutive frames, which evens out clock resolution and
        // single slow frames. Both sides draw into the same surface.
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) b.world.render().Render();
        auto t1 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) b.floor.Draw();
        auto t2 = std::chrono::steady_clock::now();
        engineTimes.push_back(Seconds(t1 - t0) / kFrames);
        floorTimes.push_back(Seconds(t2 - t1) / kFrames);
    }
    // The engine's own share: the same frame with no SDL renderer behind it.
    b.world.render().SetRenderer(nullptr);
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFrames; ++i) b.world.render().Render();
        nullTimes.push_back(Seconds(std::chrono::steady_clock::now() - t0) / kFrames);
    }
    // The world is shared, so the real renderer has to be back before the frames below and the
    // cases that run later. The extra frames keep any work caused by the switch out of the
    // allocation count.
    b.world.render().SetRenderer(b.target.renderer);
    b.world.render().Render();
    // A warm frame of the whole loop, the game's mesh rebuilds and particle steps included.
    b.world.render().Render();
    // The counter is read before and after, and the difference is spread over 20 frames. This loop
    // calls the scene's Frame rather than Render alone, so it covers the scene's update as well as
    // drawing.
    const std::uint64_t before = bench::AllAllocations();
    for (int i = 0; i < kFrames; ++i) {
        for (std::size_t m = 0; m < b.world.meshes.size(); ++m)
            World::Rebuild(*b.world.meshes[m], static_cast<int>(m), i * 0.016f);
        b.world.scene.Frame(1.0f / 60);
    }
    const double allocations = static_cast<double>(bench::AllAllocations() - before) / kFrames;
    // Takes its vector by value and sorts that copy. With 15 rounds it returns element 7, the
    // middle one; an even count gives the upper of the two middle values. It needs at least one
    // sample, which main ensures by raising the round count to 1.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // The ratio printed below is the engine's median over the floor's: 2.6 ms against 2.0 ms would
    // give 1.3, just within the goal.
    const double e = median(engineTimes), f = median(floorTimes), n = median(nullTimes);
    const DrawList& list = b.world.render().drawList();
    std::printf(
        "Frame of 40 jellies (33-vertex fans), 20 sprites, 300 particles, 4 labels at %dx%d, software "
        "renderer\n",
        kWidth, kHeight);
    std::printf("  triangles %d, SDL draw calls %zu\n", list.triangleCount(), b.floor.calls.size());
    std::printf("  engine frame (sort, project, emit, draw) %8.3f ms\n", e * 1e3);
    std::printf("  minimal SDL program, same triangles      %8.3f ms\n", f * 1e3);
    std::printf("  overhead ratio                           %8.3f (goal <= 1.3)\n", e / f);
    std::printf("  engine work alone (null backend)         %8.3f ms\n", n * 1e3);
    std::printf("  allocations per warm frame               %8.1f\n\n", allocations);
    bench::Figure("render frame engine", e * 1e3, "ms");
    bench::Figure("render frame minimal SDL", f * 1e3, "ms");
    bench::Figure("render engine work alone", n * 1e3, "ms");
    bench::Figure("render allocations per frame", allocations, "", 1);
    bench::Figure("render overhead ratio", e / f);
}

// Times Render alone on an unchanging scene, with no simulation step between frames. The triangle
// count is read after the loop, from the list of the last frame.
void BM_EngineFrame(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.world.render().Render();
    state.counters["triangles"] = b.world.render().drawList().triangleCount();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);

void BM_SdlFloor(benchmark::State& state) {
    Bench& b = Shared();
    for (auto _ : state) b.floor.Draw();
}
BENCHMARK(BM_SdlFloor)->Unit(benchmark::kMillisecond);

// The engine's side of the frame without rasterising: collecting, sorting, projecting, batching.
void BM_NullBackendFrame(benchmark::State& state) {
    // The renderer is put back after the loop; otherwise the cases that follow on the shared world
    // would draw nothing and report far too little time.
    Bench& b = Shared();
    b.world.render().SetRenderer(nullptr);
    for (auto _ : state) b.world.render().Render();
    b.world.render().SetRenderer(b.target.renderer);
}
BENCHMARK(BM_NullBackendFrame)->Unit(benchmark::kMicrosecond);

// What the game adds each frame: every jelly's mesh rebuilt from its outline, then the frame.
void BM_RebuildMeshesAndFrame(benchmark::State& state) {
    Bench& b = Shared();
    float t = 0;
    for (auto _ : state) {
        // Time moves on by one 60 Hz step per iteration, so each rebuild produces new vertex
        // positions instead of repeating the last ones.
        t += 1.0f / 60;
        for (std::size_t i = 0; i < b.world.meshes.size(); ++i)
            World::Rebuild(*b.world.meshes[i], static_cast<int>(i), t);
        b.world.render().Render();
    }
}
BENCHMARK(BM_RebuildMeshesAndFrame)->Unit(benchmark::kMillisecond);

// Particle simulation alone, for a few thousand live particles (budget: well under 16 ms).
void BM_SimulateParticles(benchmark::State& state) {
    Scene scene;
    GameObject& o = scene.CreateGameObject("fx");
    o.SetActive(false);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    // The cap and the burst both come from the case's argument, 300 or 3000, so one burst fills
    // the system. The lifetime of a million keeps particles from expiring during the run, and the
    // size and colour curves are enabled so that their cost is included.
    ps.maxParticles = static_cast<int>(state.range(0));
    ps.rateOverTime = 0;
    ps.startLifetime = MinMax(1e6f);
    ps.gravityModifier = 0.3f;
    ps.sizeOverLifetimeEnabled = true;
    ps.sizeOverLifetime = ParticleCurve::Linear(1, 0.5f);
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime = ParticleGradient::Fade(Color::kWhite, Color(1, 1, 1, 0));
    ps.bursts = {ParticleBurst{0, ps.maxParticles, ps.maxParticles, 1, 0}};
    o.SetActive(true);
    // Releases the burst before timing starts, so the loop measures the update of living particles
    // and not their creation.
    ps.Simulate(1.0f / 60);
    for (auto _ : state) ps.Simulate(1.0f / 60);
    state.counters["particles"] = ps.particleCount();
}
BENCHMARK(BM_SimulateParticles)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

// Drawing a few thousand particles on the software renderer.
void BM_DrawParticles(benchmark::State& state) {
    // Declared before the scene so that it is destroyed after it: the scene's render service holds
    // this renderer. A private target also leaves the shared world out of the measurement.
    Target target;
    Scene scene;
    GameObject& cam = scene.CreateGameObject("cam");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 0, -20});
    scene.Service<RenderService>().SetRenderer(target.renderer);
    GameObject& o = scene.CreateGameObject("fx");
    o.SetActive(false);
    ParticleSystem& ps = o.AddComponent<ParticleSystem>();
    ps.maxParticles = static_cast<int>(state.range(0));
    ps.shape = ParticleShape::Circle;
    ps.radius = 5;
    ps.rateOverTime = 0;
    ps.startSpeed = MinMax(0);
    ps.startLifetime = MinMax(1e6f);
    ps.startSize = MinMax(0.15f, 0.3f);
    ps.bursts = {ParticleBurst{0, ps.maxParticles, ps.maxParticles, 1, 0}};
    o.AddComponent<ParticleSystemRenderer>();
    o.SetActive(true);
    ps.Simulate(1.0f / 60);
    // An untimed first frame takes the one-time costs, such as texture upload. The loop then draws
    // the same motionless particles again without simulating them.
    scene.Service<RenderService>().Render();
    for (auto _ : state) scene.Service<RenderService>().Render();
}
BENCHMARK(BM_DrawParticles)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::string shot;
    std::vector<char*> rest;
    // Options known here are taken out and the others, the program name included, are passed on,
    // since the benchmark library reads its own flags from that list. A round count that is not a
    // number becomes 0 in atoi and is raised to 1.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            rounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strncmp(argv[i], "--shot=", 7) == 0)
            shot = argv[i] + 7;
        else
            rest.push_back(argv[i]);
    }
    SideBySide(rounds);
    if (!shot.empty()) {
        // Draws the frame afresh just before saving, because the surface is shared with the floor
        // and holds whatever was drawn last. A failed save prints its message and the benchmarks
        // still run.
        Shared().world.render().Render();
        const Status s = Screenshot::Save(Shared().target.renderer, shot);
        std::printf("%s\n\n", s.ok() ? ("frame saved to " + shot).c_str() : s.message().c_str());
    }
    int n = static_cast<int>(rest.size());
    // Initialize removes the flags it recognises and lowers `n` to match, hence the pointer and
    // the array of mutable strings.
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
