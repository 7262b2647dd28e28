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
    // The clocks add a small delta every frame or step: in single precision they would drift apart
    // by seconds within an hour of play.
    double time = 0;
    double unscaledTime = 0;
    double fixedTime = 0;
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
    static float TimeSinceStart() {
        return static_cast<float>(state_.inFixedStep ? state_.fixedTime : state_.time);
    }
    static float UnscaledTime() { return static_cast<float>(state_.unscaledTime); }
    static float FixedTime() { return static_cast<float>(state_.fixedTime); }
    // The frame's scaled time, in whatever phase it is asked for, at full precision: due times that
    // one phase sets and another checks (delayed destruction, routine waits) are kept on it, so a
    // wait asked for inside a physics step ends when the same wait asked for in Update would.
    static double FrameClock() { return state_.time; }
    static double UnscaledClock() { return state_.unscaledTime; }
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
