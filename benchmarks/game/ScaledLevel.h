#pragma once
// A level made for measuring how the game's frame grows with the number of jellies: a closed box
// board sized for `jellies` of the game's own jelly skins (half of it empty, so that they tumble),
// no thorns (the count stays put) and no bombs, written with a copy of the game's assets into
// `folder`, beside a main scene whose level list holds only it. Returns the main scene's path.
#include <filesystem>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {
class Scene;
}  // namespace engine

namespace bench {

std::filesystem::path WriteScaledLevel(const std::filesystem::path& folder, int jellies);

// Turns the loaded level's board at a steady rate before each physics step, in place of a finger.
class BoardSpinner final : public engine::SceneService {
public:
    explicit BoardSpinner(engine::Scene& scene) : scene_(scene) {}
    int Order() const override { return -1; }  // before the physics world's step
    void Simulate(float dt) override;

    float degreesPerSecond = 180;

private:
    engine::Scene& scene_;
    engine::Ref<engine::Rigidbody2D> board_;
};

}  // namespace bench
