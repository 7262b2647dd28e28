#pragma once
// Flailer: a built-in player with no plan, the measure of how hard a level is. It plays as a child
// would: a finger on the board, spun hard round the centre one way and then the other at random,
// now and then lifted and put down again, and whatever button of the game screen comes up (Skip,
// Next, Replay) pressed after a moment. It goes through the same input path as a finger, as the
// skilled player does, and draws every choice from the game's random source, so a seed replays it.
//
// A level that blind spinning wins is a level that asks nothing of the player; one that the skilled
// player wins and the flailer loses or never finishes is one where skill matters.
#include <vector>

#include "app/PlayerReach.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/math/Random.h"
#include "engine/math/Types.h"

namespace engine {
class InputService;
class Scene;
}  // namespace engine

class RotationHandler;

class Flailer final : public engine::SceneService {
public:
    // The board's turn while it spins, degrees per second: hard, the way a child drags.
    static constexpr float kSlowestSpin = 200;
    static constexpr float kFastestSpin = 600;

    explicit Flailer(engine::Scene& scene);

    int Order() const override { return -1100; }  // before the input poll, as a window's events
    void BeginFrame() override;

private:
    void Flail(RotationHandler& handler);
    void NewBurst();
    bool PutDown(RotationHandler& handler);
    void Lift();

    engine::Scene& scene_;
    engine::InputService& input_;
    engine::Random random_;
    engine::Ref<RotationHandler> handler_;

    bool down_ = false;
    engine::Vec2 fingerAt_{0, 0};  // screen pixels
    float fingerAngle_ = 0;        // radians round the board's centre, camera-plane frame
    float fingerRadius_ = 0;       // camera-plane units
    float spin_ = 0;               // board degrees per second asked for, counter-clockwise positive
    int burstLeft_ = 0;            // frames of the current spin still to go
    int restLeft_ = 0;             // frames the finger stays off the board

    // The button being pressed, and since when it has been wanted.
    bool pressing_ = false;
    GameScreenButtonAction pressingAction_ = GameScreenButtonAction::NextLevel;
    int reaction_ = 0;  // frames the button is looked at before the press
    reach::ButtonPress button_;
};
