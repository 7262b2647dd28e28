#pragma once
// AutoPlayer: a built-in player for demos, soak runs and tests. It plays through the same input
// path as a finger: pointer presses, moves and releases handed to the input service as the window
// would hand them, so the game cannot tell it from a player.
//
// - From frame 31 on (the game starts at the first held pointer after frame 30) it holds a finger
//   on a circle around the board's centre, as the board turner measures it, and moves it round
//   the circle to turn the board toward the angle its DropPlanner chose: the one that lets gravity
//   carry the most jellies onto thorns while no bomb gets near one. It turns at a moderate speed,
//   holds the board there until things settle, and looks again.
// - After a win it presses the level-up popup's Next button, after a loss the game-over popup's
//   Replay button, each with a press and a release on the button's rectangle, once the popup is up.
// - Each replay of a level starts its exploring turns the other way round.
//
// It runs before the input poll of each frame, so what it injects is seen in that same frame.
#include <map>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/math/Types.h"
#include "kit/ui/GameScreenButton.h"

namespace engine {
class Camera;
class GameObject;
class InputService;
class Scene;
}  // namespace engine

class GameManager;
class RotationHandler;
struct LooseBody;

class AutoPlayer final : public engine::SceneService {
public:
    // The frame from which the game accepts the press that starts it.
    static constexpr int kFirstPressFrame = 31;
    // Fastest board turn asked for, degrees per second: quick, but nothing is thrown about.
    static constexpr float kTurnSpeed = 120;

    explicit AutoPlayer(engine::Scene& scene);

    int Order() const override { return -1100; }  // before the input poll
    void BeginFrame() override;

private:
    enum class Phase { BeforeStart, Playing, Won, Lost };

    bool Attach();
    void OnLevelStart(int levelIndex);
    void OnDecided(bool won);

    void Play();
    void Plan(RotationHandler& handler, float boardAngle);
    void Steer(RotationHandler& handler, float boardAngle);
    bool Grip(RotationHandler& handler);
    void LetGo();
    void PressPopupButton(GameScreenButtonAction action);

    // What the planner needs of the loaded level; false when it holds no board.
    bool ReadLevel(RotationHandler& handler, std::vector<LooseBody>& bodies, float& fastest) const;
    // Camera-plane (x, z) to screen pixels and back.
    engine::Vec2 ToScreen(engine::Vec2 plane) const;
    engine::Vec2 ToPlane(engine::Vec2 screen) const;
    engine::Vec2 Centre(RotationHandler& handler) const;
    engine::Vec2 FingerScreen(RotationHandler& handler) const;
    bool OnScreen(engine::Vec2 screen, float margin) const;
    bool OverWidget(engine::Vec2 screen) const;

    engine::Scene& scene_;
    engine::InputService& input_;
    engine::Ref<GameManager> game_;
    engine::Ref<RotationHandler> handler_;
    Phase phase_ = Phase::BeforeStart;
    int levelIndex_ = 0;
    std::map<int, int> attempts_;  // level index -> plays started

    // The finger.
    bool down_ = false;
    engine::Vec2 fingerAt_{0, 0};  // screen pixels, where it was put last
    float fingerAngle_ = 0;        // radians around the centre, camera-plane frame
    float fingerRadius_ = 0;       // camera-plane units
    int pressedFrame_ = 0;
    int stillSince_ = 0;  // frame from which the finger stays put (0: it moves)
    int gripTries_ = 0;

    // The plan.
    bool hasTarget_ = false;
    float target_ = 0;  // board angle, degrees, unwrapped like the board's own
    bool exploring_ = false;
    int arrivedFrame_ = 0;  // 0 while turning
    int fruitless_ = 0;     // looks at a still board that brought no pop
    int jelliesAtPlan_ = -1;
    int way_ = 1;

    // The popup buttons.
    int decidedFrame_ = 0;
    int buttonSeenFrame_ = 0;  // first frame the wanted button was up (0: not seen)
    int buttonDownFrame_ = 0;  // frame of the press held on it (0: none)
    engine::Vec2 buttonAt_{0, 0};
};
