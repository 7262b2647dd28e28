#pragma once
// A scene stepped by hand with a chosen delta, and a component that records its steps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine::testing {

class SceneTest : public ::testing::Test {
protected:
    SceneTest() { Time::Reset(); }
    ~SceneTest() override { Time::Reset(); }

    void Step(int frames = 1, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) scene.Frame(dt);
    }

    std::vector<std::string> log;  // outlives the scene: recorders write to it until the end
    Scene scene;
};

// Appends "<name>.<Step>" to a shared log for every lifecycle step it takes.
class Recorder : public Behaviour {
    JELLY_COMPONENT(Recorder)
public:
    Recorder() = default;
    Recorder(std::vector<std::string>* log, std::string id) : log_(log), id_(std::move(id)) {}

    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;
    Ref<GameObject> other;

    void Reflect(FieldVisitor& v) override { Field(v, "other", other); }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }

private:
    void Note(const char* step) {
        if (log_) log_->push_back(id_ + "." + step);
    }
    std::vector<std::string>* log_ = nullptr;
    std::string id_;
};

}  // namespace engine::testing
