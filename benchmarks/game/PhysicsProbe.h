#pragma once
// Notes how long the 2D physics took in each fixed step: the CPU time of Box2D's step and the
// soft-body solver, as the 2D world takes it around exactly that call. It runs after every other
// service's Simulate, so it reads that step's figures. Also the CPU and wall-clock time of all the
// services' Simulate calls together (synchronising bodies, writing placements back, the 3D world,
// fixed-step tweens), from a twin that runs before them. The soft world's own stage profile stays
// off, as in play: its clock reads would be counted as physics.
#include <box2d/box2d.h>

#include <climits>

#include "benchmarks/common/CpuClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace bench {

class PhysicsProbe final : public engine::SceneService {
public:
    explicit PhysicsProbe(engine::Scene& scene) : world_(scene.Service<engine::Physics2DWorld>()) {
        world_.SetSolveTiming(true);
    }
    int Order() const override { return INT_MAX; }
    void Simulate(float) override {
        solverSeconds += WallSeconds() - wallStartedAt;
        solverCpuSeconds += world_.lastSolveCpuSeconds();
        servicesCpuSeconds += ThreadCpuSeconds() - startedAt;
        ++steps;
    }

    void Reset() {
        solverSeconds = solverCpuSeconds = servicesCpuSeconds = 0;
        steps = 0;
    }

    double startedAt = 0;           // set by the twin
    double wallStartedAt = 0;       // set by the twin
    double solverSeconds = 0;       // every service's Simulate, wall clock
    double solverCpuSeconds = 0;    // the same, CPU time of this thread
    double servicesCpuSeconds = 0;  // every service's Simulate, CPU
    int steps = 0;

private:
    engine::Physics2DWorld& world_;
};

class PhysicsProbeStart final : public engine::SceneService {
public:
    explicit PhysicsProbeStart(engine::Scene& scene) : probe_(scene.Service<PhysicsProbe>()) {}
    int Order() const override { return INT_MIN; }
    void Simulate(float) override {
        probe_.wallStartedAt = WallSeconds();
        probe_.startedAt = ThreadCpuSeconds();
    }

private:
    PhysicsProbe& probe_;
};

}  // namespace bench
