#pragma once
// Times the autoplay player's own turn at the start of each frame (its planning: it may rehearse
// turns of the board in a scratch copy of the level), and counts the allocations it makes, so that
// the figures of the game's frame can leave out the stand-in for the player's finger. The player
// runs at order -1100, before the input poll (-1000): the probe's two halves bracket it.
#include "benchmarks/common/AllocationCounter.h"
#include "benchmarks/common/CpuClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneService.h"

namespace bench {

class PlayerProbe final : public engine::SceneService {
public:
    int Order() const override { return -1099; }
    void BeginFrame() override {
        ResumeTrace();
        seconds += WallSeconds() - startedAt;
        cpuSeconds += ThreadCpuSeconds() - cpuStartedAt;
        allocations += AllAllocations() - allocationsAtStart;
    }
    void Reset() {
        seconds = cpuSeconds = 0;
        allocations = 0;
    }

    double startedAt = 0, cpuStartedAt = 0;  // set by the twin
    std::uint64_t allocationsAtStart = 0;
    double seconds = 0;     // wall clock, all frames since Reset
    double cpuSeconds = 0;  // CPU
    std::uint64_t allocations = 0;
};

class PlayerProbeStart final : public engine::SceneService {
public:
    explicit PlayerProbeStart(engine::Scene& scene) : probe_(scene.Service<PlayerProbe>()) {}
    int Order() const override { return -1101; }
    void BeginFrame() override {
        probe_.startedAt = WallSeconds();
        probe_.cpuStartedAt = ThreadCpuSeconds();
        probe_.allocationsAtStart = AllAllocations();
        PauseTrace();  // a trace of the frame's allocations leaves the player's out
    }

private:
    PlayerProbe& probe_;
};

}  // namespace bench
