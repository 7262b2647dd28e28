#pragma once
// The engine clock. One per process, advanced by the scene's frame loop; all values in seconds.
// Inside a physics step, DeltaTime() answers the fixed step, so one code path serves both clocks.

namespace engine {

struct TimeState {
    int frameCount = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float time = 0;
    float unscaledTime = 0;
    float fixedTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    float fixedAccumulator = 0;
    int targetFrameRate = -1;
    bool inFixedStep = false;
};

class Time {
public:
    static int FrameCount() { return state_.frameCount; }
    static float DeltaTime() { return state_.inFixedStep ? state_.fixedDeltaTime : state_.deltaTime; }
    static float UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
    static float SmoothDeltaTime() { return state_.smoothDeltaTime; }
    static float FixedDeltaTime() { return state_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float seconds);
    // Scaled time since start; inside a physics step, the time of that step.
    static float TimeSinceStart() { return state_.inFixedStep ? state_.fixedTime : state_.time; }
    static float UnscaledTime() { return state_.unscaledTime; }
    static float FixedTime() { return state_.fixedTime; }
    static float TimeScale() { return state_.timeScale; }
    static void SetTimeScale(float scale);
    // Frames per second the loop paces itself to; -1 means as fast as the display allows.
    static int TargetFrameRate() { return state_.targetFrameRate; }
    static void SetTargetFrameRate(int fps) { state_.targetFrameRate = fps; }
    // Longest frame the simulation accepts: a long pause must not trigger hundreds of steps.
    static float MaximumDeltaTime() { return state_.maximumDeltaTime; }
    static void SetMaximumDeltaTime(float seconds);
    static bool InFixedStep() { return state_.inFixedStep; }

    // Back to a fresh start (tests, a new run).
    static void Reset() { state_ = TimeState{}; }

private:
    friend class Scene;
    static inline TimeState state_{};
};

}  // namespace engine
