#pragma once
// PlayerReach: the game as the built-in players' finger meets it. The board's centre as the board
// turner measures it, camera-plane and screen positions, the game screen's buttons that are up and
// pressable, and a press on one of them. Shared by the skilled player and the flailing one, so both
// go through the same input path as a person's finger.
#include <vector>

#include "engine/math/Types.h"
#include "kit/ui/GameScreenButton.h"

namespace engine {
class InputService;
class Scene;
}  // namespace engine

class LevelEnvironent;
class RotationHandler;

namespace reach {

// Camera-plane (x, z) to screen pixels and back (the main camera must exist).
engine::Vec2 ToScreen(engine::Vec2 plane);
engine::Vec2 ToPlane(const RotationHandler& handler, engine::Vec2 screen);
// The turner measures the finger from the board's world x and z, whatever the camera shows.
engine::Vec2 BoardCentre(const RotationHandler& handler);
// The point at `angle` radians on the circle of `radius` camera-plane units round the board.
engine::Vec2 OnCircle(const RotationHandler& handler, float radius, float angle);
// The radius, in camera-plane units, of as wide a circle round the board as fits on the screen
// within reason; `shrink` (0..1] brings it in when the wide one offers nowhere to press.
float FingerRadius(const RotationHandler& handler, const engine::InputService& input, float shrink = 1);
bool OnScreen(const engine::InputService& input, engine::Vec2 screen, float margin);
// Whether a press there would land on a button or another control of the screen.
bool OverWidget(engine::Vec2 screen);

// The button of the game screen for `action` if it is up, on the screen and not covered (or
// covered, with `evenCovered`).
GameScreenButton* ReadyButton(engine::Scene& scene, const engine::InputService& input,
                              GameScreenButtonAction action, bool evenCovered = false);
// The loaded level copy (the one whose board the turner has), or null. During a swap the old copy
// is still there until the frame ends. `scratch` is kept by the caller so that asking allocates
// nothing.
const LevelEnvironent* LoadedLevel(engine::Scene& scene, const RotationHandler& handler,
                                   std::vector<LevelEnvironent*>& scratch);

// A press and a release on one of the game screen's buttons, as a finger makes them: once the
// button has been up `settleFrames` (popups open and buttons slide in with a little animation), a
// press on the middle of its rectangle, the release three frames later, and again after as long if
// nothing came of it.
class ButtonPress {
public:
    // A button is wanted from this frame on; anything half done is forgotten.
    void Want(int frame);
    // Call every frame until the game reacts. A button still not pressable `patienceFrames` after
    // it was wanted (something drawn over it, say) is pressed where it is all the same.
    void Step(engine::Scene& scene, engine::InputService& input, GameScreenButtonAction action,
              int settleFrames, int patienceFrames);
    // A press is held on the button: the release is still to come.
    bool holding() const { return downFrame_ > 0; }

private:
    int wantedFrame_ = 0;
    int seenFrame_ = 0;  // first frame the wanted button was up (0: not seen)
    int downFrame_ = 0;  // frame of the press held on it (0: none)
    engine::Vec2 at_{0, 0};
};

}  // namespace reach
