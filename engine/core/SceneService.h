#pragma once
// A scene-wide service (physics world, input, tweens, renderer, audio): created once per scene
// on first use and stepped by the frame loop at fixed points. Services are destroyed after the
// scene's objects, so components may still reach them from OnDestroy.
namespace engine {

class Scene;

class SceneService {
public:
    virtual ~SceneService() = default;

    // Smaller runs first within each phase.
    virtual int Order() const { return 0; }

    // Start of the frame, before any step: input polling.
    virtual void BeginFrame() {}
    // Each fixed step, after the components' FixedUpdate: advance the simulation by dt.
    virtual void Simulate(float dt) {}
    // Each fixed step, after every Simulate: hand collision reports to components.
    virtual void DeliverReports() {}
    // After the frame's fixed steps, before Update: per-frame work that may change the scene
    // (the UI's button clicks), so that it never lands between a frame's input and its steps.
    virtual void BeforeUpdate() {}
    // After Update and the routines: tweens and other per-frame animation.
    virtual void AfterUpdate() {}
    // After LateUpdate: draw.
    virtual void Render() {}
    // After the end-of-frame routines and deferred destruction: persistence.
    virtual void EndFrame() {}
    // The application is quitting.
    virtual void OnQuit() {}
};

}  // namespace engine
