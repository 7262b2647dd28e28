#pragma once
// AutoPlayer: a built-in player for demos, soak runs and tests. It plays through the same input
// path as a finger: pointer presses, moves and releases handed to the input service as the window
// would hand them, so the game cannot tell it from a player.
//
// - From frame 31 on (the game starts at the first held pointer after frame 30) it holds a finger
//   on a circle around the board's centre, as the board turner measures it, and moves it round the
//   circle to turn the board, at a moderate speed, by the turn it chose.
// - To choose, it rehearses turns on a copy of the level's physics (TurnRehearsal): each way round,
//   up to half a turn, and held a while after. The turn that pops the most jellies soonest without
//   a bomb touching a thorn wins; with no pop in sight, the one that leaves the jellies nearest a
//   thorn by the ways through the board (ThornDistanceField), looking two turns ahead. It holds
//   the board until things settle, and looks again.
// - When looks go by without a pop it changes its pace (turn speed and wait), and after a long
//   while with the Skip button offered it presses Skip, as a stuck player would. Stuck longer, it
//   spins the board hard, whole turns one way and then the other, between its looks; and stuck
//   longer still, in a level with a bomb, it lets the bomb reach a thorn to start the level
//   afresh. An attempt that drags on though it pops now and then counts as stuck too. So every
//   level is decided in a bounded number of simulated seconds.
// - After a win it presses the level-up popup's Next button, after a loss the game-over popup's
//   Replay button, each with a press and a release on the button's rectangle, once the popup is up.
//   Each replay of a level looks the other way round first.
//
// It runs before the input poll of each frame, so what it injects is seen in that same frame.
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "app/PlayerReach.h"
#include "engine/math/Types.h"
#include "kit/ui/GameScreenButton.h"

namespace engine {
class InputService;
class Rigidbody2D;
class Scene;
class SoftBody2D;
}  // namespace engine

class GameManager;
class JellyController;
class LevelEnvironent;
class RotationHandler;
class ThornDistanceField;
class TurnRehearsal;

class AutoPlayer final : public engine::SceneService {
public:
    // The frame from which the game accepts the press that starts it.
    static constexpr int kFirstPressFrame = 31;
    // The usual board turn, degrees per second: quick, but nothing is thrown about.
    static constexpr float kTurnSpeed = 75;

    explicit AutoPlayer(engine::Scene& scene);

    int Order() const override { return -1100; }  // before the input poll
    void BeginFrame() override;

private:
    enum class Phase { BeforeStart, Playing, Skipping, Won, Lost };

    bool Attach();
    void OnLevelStart(int levelIndex);
    void OnDecided(bool won);

    void Play();
    void Plan(RotationHandler& handler, float boardAngle);
    // The turn from the board's angle now that its rehearsal likes best.
    float ChooseTurn(const TurnRehearsal& rehearsal, const ThornDistanceField& field, float boardAngle);
    // How stuck the attempt is, in seconds: those since the last pop, or the attempt's own past
    // a grace, whichever is more.
    double Impatience() const;
    // A hard spin of whole turns, no rehearsal: shakes loose what no careful turn moves.
    void Spin(float boardAngle);
    void Steer(RotationHandler& handler, float boardAngle);
    bool Grip(RotationHandler& handler);
    void LetGo();
    // Presses and releases the button, once it has been up a moment; call every frame until it reacts.
    void PressScreenButton(GameScreenButtonAction action);

    // The loaded level copy (the one whose board the turner has), or null.
    const LevelEnvironent* LoadedLevel(RotationHandler& handler) const;
    // The jellies of the loaded level still in play (a popped one may wait to be destroyed).
    int JelliesLeft(const LevelEnvironent& level) const;
    // The fastest jelly or bomb of the loaded level, m/s.
    float FastestSpeed(RotationHandler& handler) const;
    engine::Vec2 FingerScreen(RotationHandler& handler) const;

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
    int gripTries_ = 0;   // presses the turner refused
    int gripFails_ = 0;   // looks for a place to press that found none

    // The plan.
    bool hasTarget_ = false;
    float target_ = 0;      // board angle, degrees, unwrapped like the board's own
    int arrivedFrame_ = 0;  // 0 while turning
    int plannedFrame_ = 0;  // when the turn under way was chosen
    int jelliesAtPlan_ = -1;
    std::vector<float> visited_;  // board angles looked from since the last pop
    float speed_ = kTurnSpeed;    // degrees per second of the turn under way
    int way_ = 1;
    double stuckSeconds_ = 0;    // simulated seconds in play since the last pop (or the start)
    double attemptSeconds_ = 0;  // simulated seconds in play since the attempt started
    int spins_ = 0;              // hard spins since the last pop
    bool spinning_ = false;      // the turn under way is a spin

    // The screen's buttons.
    int skipFrame_ = 0;  // when Skip was decided on
    reach::ButtonPress button_;

    // Kept between frames, so that looking at the level every frame allocates nothing.
    mutable std::vector<LevelEnvironent*> scratchLevels_;
    mutable std::vector<JellyController*> scratchJellies_;
    mutable std::vector<engine::SoftBody2D*> scratchBlobs_;
    mutable std::vector<engine::Rigidbody2D*> scratchBodies_;
};
