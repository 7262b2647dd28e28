#pragma once
// LevelSwapGuard: a level copy on its way out takes no part in the physics of the frame it leaves.
//
// A press on Next or Replay is routed at the start of a frame, before that frame's physics steps,
// and loads the new level copy at once while the old one is only destroyed at the end of the
// frame. Both boards would be in the 2D world for those steps, on top of each other: the old
// board's thorns could pop the new jellies (a win the player never made) or blow up its bombs.
// So right after the UI has had its say, an outgoing copy is switched off; its destruction at the
// end of the frame goes on as before.
#include "engine/core/SceneService.h"

namespace engine {
class Scene;
}

class LevelSwapGuard final : public engine::SceneService {
public:
    explicit LevelSwapGuard(engine::Scene& scene) : scene_(scene) {}

    // After the UI event system (-900), before any step of the frame.
    int Order() const override { return -850; }
    void BeginFrame() override;

private:
    engine::Scene& scene_;
};
