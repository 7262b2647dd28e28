// Particle systems stepped with a fixed delta of 1/8 s (exact in binary, so lifetimes land on
// frame boundaries). A burst of 12 at time 0 with a lifetime of 1 s: 12 particles from the first
// step, all gone after eight more; stopping emission lets live particles finish.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderService.h"

namespace engine {
namespace {

constexpr float kStep = 0.125f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }

    ParticleSystem& Make(const char* name = "fx", Transform* parent = nullptr) {
        // Set up while inactive, so that play-on-awake does not start it.
        GameObject& o = scene.CreateGameObject(name, parent);
        o.SetActive(false);
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.SetRandomSeed(7);
        ps.playOnAwake = false;
        ps.rateOverTime = 0;
        ps.startLifetime = MinMax(1);
        ps.startSpeed = MinMax(2);
        ps.duration = 2;
        ps.looping = false;
        o.SetActive(true);
        return ps;
    }
    static void Steps(ParticleSystem& ps, int n) {
        for (int i = 0; i < n; ++i) ps.Simulate(kStep);
    }

    Scene scene;
};

TEST_F(ParticleSystemTest, BurstParticlesLiveTheirLifetimeThenTheSystemStops) {
    ParticleSystem& ps = Make();
    ps.bursts = {ParticleBurst{0, 12, 12, 1, 0.01f}};
    ps.Play();
    EXPECT_TRUE(ps.isPlaying());
    Steps(ps, 1);
    EXPECT_EQ(ps.particleCount(), 12);
    Steps(ps, 7);  // age 0.875
    EXPECT_EQ(ps.particleCount(), 12);
    Steps(ps, 1);  // age 1.0: done
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());  // the cycle of 2 s is not over
    Steps(ps, 8);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, BurstsAndRatesAsATable) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        bool looping;
        int steps;
        int expected;
    };
    const Case cases[] = {
        {"rate 8 per second for 0.5 s", 8, {}, false, 4, 4},
        {"burst later in the cycle has not fired yet", 0, {ParticleBurst{0.5f, 5, 5, 1, 0}}, false, 4, 0},
        {"burst at 0.5 fires in the step that reaches it", 0, {ParticleBurst{0.5f, 5, 5, 1, 0}}, false, 5, 5},
        {"three cycles a quarter second apart", 0, {ParticleBurst{0, 2, 2, 3, 0.25f}}, false, 5, 6},
        {"a looping system fires its burst again each cycle", 0, {ParticleBurst{0, 3, 3, 1, 0}}, true, 17, 3},
        {"random count stays in its range", 0, {ParticleBurst{0, 4, 6, 1, 0}}, false, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSystem& ps = Make();
        ps.rateOverTime = c.rate;
        ps.bursts = c.bursts;
        ps.looping = c.looping;
        ps.startLifetime = MinMax(100);
        ps.Play();
        Steps(ps, c.steps);
        if (c.expected >= 0) {
            if (c.looping) {
                // 17 steps of 1/8 s cross the 2 s cycle once: two bursts so far.
                EXPECT_EQ(ps.particleCount(), c.expected * 2);
            } else {
                EXPECT_EQ(ps.particleCount(), c.expected);
            }
        } else {
            EXPECT_GE(ps.particleCount(), 4);
            EXPECT_LE(ps.particleCount(), 6);
        }
    }
}

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesFinishAndClearRemovesThem) {
    ParticleSystem& ps = Make();
    ps.rateOverTime = 16;
    ps.looping = true;
    ps.Play();
    Steps(ps, 4);  // 8 emitted over 0.5 s, none old enough to die
    EXPECT_EQ(ps.particleCount(), 8);
    ps.Stop();
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.IsAlive());
    Steps(ps, 5);  // no new ones; the first two die as they reach 1 s
    EXPECT_EQ(ps.particleCount(), 6);
    Steps(ps, 8);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());

    ps.Play();
    Steps(ps, 2);
    EXPECT_GT(ps.particleCount(), 0);
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isPlaying());
    ps.Play();
    Steps(ps, 2);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWithChildrenAndPlayOnActivation) {
    ParticleSystem& parent = Make("parent");
    ParticleSystem& child = Make("child", &parent.transform());
    parent.bursts = child.bursts = {ParticleBurst{0, 3, 3, 1, 0}};
    parent.Play(false);
    EXPECT_FALSE(child.isPlaying());
    parent.Play();  // already playing itself; the child starts
    EXPECT_TRUE(child.isPlaying());
    parent.Stop();
    EXPECT_FALSE(child.isPlaying());

    // A template copied and activated plays by itself (a pop effect).
    GameObject& holder = scene.CreateGameObject("burst template");
    holder.SetActive(false);
    auto& fx = holder.AddComponent<ParticleSystem>();
    fx.rateOverTime = 0;
    fx.bursts = {ParticleBurst{0, 5, 5, 1, 0}};
    EXPECT_FALSE(fx.isPlaying());
    holder.SetActive(true);
    EXPECT_TRUE(fx.isPlaying());
    scene.Frame(kStep);  // stepped by the frame loop
    EXPECT_EQ(fx.particleCount(), 5);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsThePool) {
    ParticleSystem& ps = Make();
    ps.maxParticles = 10;
    ps.bursts = {ParticleBurst{0, 50, 50, 1, 0}};
    ps.Play();
    Steps(ps, 1);
    EXPECT_EQ(ps.particleCount(), 10);
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleSystemTest, MotionGravitySizeAndColourOverLife) {
    ParticleSystem& ps = Make();
    ps.shape = ParticleShape::Circle;
    ps.radius = 0;  // from the centre, outward in the x-y plane
    ps.gravityModifier = 1;
    ps.startColorA = Color::kRed;
    ps.startColorB = Color::kBlue;
    ps.sizeOverLifetimeEnabled = true;
    ps.sizeOverLifetime = ParticleCurve::Linear(1, 0);
    ps.colorOverLifetimeEnabled = true;
    ps.colorOverLifetime = ParticleGradient::Fade(Color::kWhite, Color(1, 1, 1, 0));
    ps.bursts = {ParticleBurst{0, 20, 20, 1, 0}};
    ps.Play();
    Steps(ps, 5);  // age 0.5
    ASSERT_EQ(ps.particleCount(), 20);
    for (const Particle& p : ps.particles()) {
        EXPECT_NEAR(p.position.z, 0, 1e-5f);
        // Speed 2 outward for 0.5 s, pulled down by gravity meanwhile.
        EXPECT_LT(p.velocity.y, 2 - 9.81f * 0.5f + 1e-3f);
        EXPECT_NEAR(p.size, 0.5f, 1e-4f);
        EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
        EXPECT_NEAR(p.color.r + p.color.b, 1, 1e-4f);  // between red and blue
        EXPECT_EQ(p.color.g, 0);
    }
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhenTheSystemMoves) {
    ParticleSystem& local = Make("local");
    ParticleSystem& world = Make("world");
    world.simulationSpace = SimulationSpace::World;
    for (ParticleSystem* ps : {&local, &world}) {
        ps->startSpeed = MinMax(0);
        ps->shape = ParticleShape::Sphere;
        ps->radius = 0;
        ps->transform().SetPosition({1, 0, 0});
        ps->Emit(1);
        ps->transform().SetPosition({5, 0, 0});
        Steps(*ps, 1);
    }
    EXPECT_NEAR(local.transform().TransformPoint(local.particles()[0].position).x, 5, 1e-5f);
    EXPECT_NEAR(world.particles()[0].position.x, 1, 1e-5f);
}

TEST_F(ParticleSystemTest, RendererDrawsOneQuadPerLiveParticle) {
    GameObject& cam = scene.CreateGameObject("cam");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();
    cam.transform().SetPosition({0, 0, -10});
    ParticleSystem& ps = Make();
    ps.gameObject().AddComponent<ParticleSystemRenderer>();
    ps.bursts = {ParticleBurst{0, 30, 30, 1, 0}};
    ps.Play();
    scene.Service<RenderService>().SetRecordHeadless(true);
    scene.Frame(kStep);
    EXPECT_EQ(scene.Service<RenderService>().drawList().triangleCount(), 60);
}

}  // namespace
}  // namespace engine
