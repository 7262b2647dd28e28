/*
 * Puts a finger on a circle round the board and presses the game screen's buttons through injected
 * pointer events. Positions start as camera-plane units round the board's centre and become screen
 * pixels on the way out; FingerRadius also goes back, choosing a size in pixels and measuring it
 * on the plane. ReadyButton finds a button that can be pressed now, and ButtonPress builds on it
 * to carry one press over several frames: Want starts it, then Step moves it on frame by frame.
 */
#include "app/PlayerReach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/flow/LevelEnvironent.h"
#include "game/jelly/RotationHandler.h"
#include "kit/input/MouseInputController.h"

using engine::Vec2;
using engine::Vec3;

namespace reach {

Vec2 ToScreen(Vec2 plane) {
    const engine::Camera* camera = engine::Camera::Main();
    const Vec3 world =
        camera->transform().TransformPoint({plane.x, plane.y, MouseInputController::kPlaneDistance});
    const Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vec2 ToPlane(const RotationHandler& handler, Vec2 screen) {
    const Vec3 q = handler.GetMouseInputController()->ConvertMousePositionToCameraSpace({screen.x, screen.y, 0});
    return {q.x, q.z};
}

Vec2 BoardCentre(const RotationHandler& handler) {
    const Vec3 c = handler.RotationTarget()->transform().position();
    return {c.x, c.z};
}

Vec2 OnCircle(const RotationHandler& handler, float radius, float angle) {
    return ToScreen(BoardCentre(handler) + radius * Vec2{std::cos(angle), std::sin(angle)});
}

float FingerRadius(const RotationHandler& handler, const engine::InputService& input, float shrink) {
    const Vec2 screen = input.screenSize();
    const float shortSide = std::min(screen.x, screen.y);
    const Vec2 centre = ToScreen(BoardCentre(handler));
    float radiusPx = std::min({centre.x, screen.x - centre.x, centre.y, screen.y - centre.y}) - 0.08f * shortSide;
    // On a 1000 by 2000 screen with the board in the middle, 500 - 80 = 420 px is clamped to 300,
    // and a `shrink` of 0.6 makes it 180. The lower bound keeps the radius above zero even when
    // the board's centre is near or past an edge.
    radiusPx = std::clamp(radiusPx, 0.12f * shortSide, 0.3f * shortSide) * shrink;
    return glm::length(ToPlane(handler, centre + Vec2{radiusPx, 0}) - ToPlane(handler, centre));
}

bool OnScreen(const engine::InputService& input, Vec2 s, float margin) {
    const Vec2 size = input.screenSize();
    return s.x >= margin && s.y >= margin && s.x <= size.x - margin && s.y <= size.y - margin;
}

bool OverWidget(Vec2 s) {
    engine::EventSystem* ui = engine::EventSystem::current();
    engine::Graphic* hit = ui ? ui->Raycast(s) : nullptr;
    // The hit may be a label or picture inside a control, so its parents are searched too.
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Selectable>()) return true;
    return false;
}

GameScreenButton* ReadyButton(engine::Scene& scene, const engine::InputService& input,
                              GameScreenButtonAction action, bool evenCovered) {
    // Kept between calls: the players ask every frame, and asking allocates nothing (main thread only).
    static std::vector<GameScreenButton*> buttons;
    buttons.clear();
    scene.FindObjectsOfType(buttons);
    engine::EventSystem* ui = engine::EventSystem::current();
    for (GameScreenButton* b : buttons) {
        auto* rect = b->GetComponent<engine::RectTransform>();
        if (b->action() != action || !b->isActiveAndEnabled() || !rect || !ui) continue;
        // Pressable only where the button itself is what the pointer would meet, on the screen.
        const Vec2 at = rect->screenRect().center();
        engine::Graphic* hit = ui->Raycast(at);
        // `evenCovered` waives just the test of what lies on top; a button whose middle is off the
        // screen is still refused.
        if (OnScreen(input, at, 0) && (evenCovered || (hit && hit->transform().IsChildOf(b->transform()))))
            return b;
    }
    return nullptr;
}

const LevelEnvironent* LoadedLevel(engine::Scene& scene, const RotationHandler& handler,
                                   std::vector<LevelEnvironent*>& scratch) {
    scratch.clear();
    scene.FindObjectsOfType(scratch);
    for (const LevelEnvironent* l : scratch)
        if (l->rotationTarget.Get() == handler.RotationTarget()) return l;
    return nullptr;
}

void ButtonPress::Want(int frame) {
    wantedFrame_ = frame;
    seenFrame_ = 0;
    downFrame_ = 0;
}

void ButtonPress::Step(engine::Scene& scene, engine::InputService& input, GameScreenButtonAction action,
                       int settleFrames, int patienceFrames) {
    const int frame = engine::Time::FrameCount();
    // A press made on frame 100 is released on frame 103. The button is not looked up meanwhile,
    // so the release comes even if it has gone.
    if (downFrame_ > 0) {
        if (frame - downFrame_ < 3) return;
        input.InjectPointerUp(at_);
        downFrame_ = 0;
        seenFrame_ = frame;  // no reply yet: wait as long again before trying once more
        return;
    }
    GameScreenButton* button = ReadyButton(scene, input, action);
    // Patience counts from Want and is not renewed by a failed press. A covered button still has
    // to settle before it is pressed.
    if (!button && frame - wantedFrame_ > patienceFrames) button = ReadyButton(scene, input, action, true);
    if (!button) {
        // Losing the button starts the settling count over.
        seenFrame_ = 0;
        return;
    }
    if (seenFrame_ == 0) seenFrame_ = frame;
    if (frame - seenFrame_ < settleFrames) return;
    // ReadyButton has already refused buttons without a rectangle. The point is kept so that the
    // release lands where the press did, even if the button moves.
    at_ = button->GetComponent<engine::RectTransform>()->screenRect().center();
    input.InjectPointerDown(at_);
    downFrame_ = frame;
}

}  // namespace reach
