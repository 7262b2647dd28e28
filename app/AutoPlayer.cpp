#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <box2d/b2_fixture.h>

#include "app/DropPlanner.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironent.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/RotationHandler.h"
#include "kit/input/MouseInputController.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kBombTag = "Bomb";
// Frames the finger rests before it lets go, so the last movement is not carried into the next
// press (the board turner keeps it).
constexpr int kRestBeforeRelease = 3;
// A turn is done within this many degrees.
constexpr float kOnTarget = 0.75f;
// Things have settled below this speed (m/s); a look is taken at the latest after kSettleFrames.
constexpr float kSettledSpeed = 0.25f;
constexpr int kSettleFrames = 150;
constexpr float kExploreDegrees = 90;
// A popup button is pressed once it has been up this many frames (its opening animation).
constexpr int kButtonSettleFrames = 20;

}  // namespace

AutoPlayer::AutoPlayer(engine::Scene& scene) : scene_(scene), input_(scene.Service<engine::InputService>()) {}

bool AutoPlayer::Attach() {
    GameManager* game = scene_.FindObjectOfType<GameManager>();
    if (!game) return false;
    game_ = game;
    // The manager lives as long as the scene, and services outlive its objects.
    game->LevelStartEvent.Subscribe([this](int index) { OnLevelStart(index); });
    game->LevelCompletedEvent.Subscribe([this](int) { OnDecided(true); });
    game->LevelFailEvent.Subscribe([this](int) { OnDecided(false); });
    return true;
}

void AutoPlayer::BeginFrame() {
    if (!game_ && !Attach()) return;
    const int frame = engine::Time::FrameCount();
    switch (phase_) {
        case Phase::BeforeStart:
            if (frame < kFirstPressFrame) return;
            phase_ = Phase::Playing;
            Play();
            return;
        case Phase::Playing:
            Play();
            return;
        case Phase::Won:
        case Phase::Lost:
            if (down_) {
                LetGo();
                return;
            }
            PressPopupButton(phase_ == Phase::Won ? GameScreenButtonAction::NextLevel
                                                  : GameScreenButtonAction::Replay);
            return;
    }
}

void AutoPlayer::OnLevelStart(int levelIndex) {
    levelIndex_ = levelIndex;
    const int attempt = ++attempts_[levelIndex];
    phase_ = Phase::Playing;
    // Each replay tumbles the board the other way round first.
    way_ = attempt % 2 == 1 ? 1 : -1;
    hasTarget_ = false;
    fruitless_ = 0;
    jelliesAtPlan_ = -1;
    gripTries_ = 0;
    buttonDownFrame_ = 0;
    buttonSeenFrame_ = 0;
}

void AutoPlayer::OnDecided(bool won) {
    phase_ = won ? Phase::Won : Phase::Lost;
    decidedFrame_ = engine::Time::FrameCount();
    hasTarget_ = false;
    buttonSeenFrame_ = 0;
    buttonDownFrame_ = 0;
}

// ---- the drag ---------------------------------------------------------------------------------

void AutoPlayer::Play() {
    if (!handler_) handler_ = scene_.FindObjectOfType<RotationHandler>();
    RotationHandler* handler = handler_.Get();
    if (!handler || !handler->RotationTarget() || !handler->GetMouseInputController() ||
        !engine::Camera::Main())
        return;
    const int frame = engine::Time::FrameCount();
    if (!down_) {
        Grip(*handler);
        return;
    }
    // A press the turner refused (it landed on the table): let go and take hold elsewhere.
    if (!handler->isRotating() && frame - pressedFrame_ > 3) {
        LetGo();
        ++gripTries_;
        return;
    }
    const float angle = handler->RotationTarget()->rotation();
    if (!hasTarget_) {
        Plan(*handler, angle);
    } else if (arrivedFrame_ > 0) {
        std::vector<LooseBody> bodies;
        float fastest = 0;
        ReadLevel(*handler, bodies, fastest);
        const int held = frame - arrivedFrame_;
        if ((fastest < kSettledSpeed && held >= 15) || held >= kSettleFrames) Plan(*handler, angle);
    }
    Steer(*handler, angle);
}

void AutoPlayer::Plan(RotationHandler& handler, float boardAngle) {
    std::vector<LooseBody> bodies;
    float fastest = 0;
    if (!ReadLevel(handler, bodies, fastest)) return;
    int jellies = 0;
    for (const LooseBody& b : bodies) jellies += b.bomb ? 0 : 1;
    // A look that follows one without a pop counts against holding still again.
    fruitless_ = jelliesAtPlan_ >= 0 && jellies < jelliesAtPlan_ ? 0 : fruitless_ + 1;
    jelliesAtPlan_ = jellies;

    auto* world = scene_.FindService<engine::Physics2DWorld>();
    if (!world) return;
    const DropPlanner planner(*world, world->gravity());
    // Long without a pop: tumble the other way round for a while.
    const int way = (fruitless_ / 4) % 2 == 0 ? way_ : -way_;
    const TurnPlan plan = planner.Choose(bodies, way, fruitless_ < 3, kExploreDegrees);
    target_ = boardAngle + plan.turn;
    exploring_ = plan.explore;
    hasTarget_ = true;
    arrivedFrame_ = 0;
}

void AutoPlayer::Steer(RotationHandler& handler, float boardAngle) {
    const int frame = engine::Time::FrameCount();
    const float error = std::remainder(target_ - boardAngle, 360.0f);
    if (std::abs(error) < kOnTarget) {
        if (arrivedFrame_ == 0) arrivedFrame_ = frame;
        return;  // the finger rests: the board stops two moves later
    }
    arrivedFrame_ = 0;
    // Slow down near the target: the turner lags the finger by a frame or two.
    const float speed =
        std::clamp(std::abs(error) * 4.0f, 8.0f, exploring_ ? kTurnSpeed * 0.75f : kTurnSpeed);
    // The board turns by the finger's sideways travel over two frames times the turner's gain,
    // once per physics step: `speed` asks for speed / (2 gain) camera-plane units a frame.
    const float gain = std::abs(handler.rotateSpeed());
    if (gain < 1e-6f) return;
    const float travel = speed / (2.0f * gain);
    float step = std::min(travel / std::max(fingerRadius_, 1e-3f), 0.35f);
    // The finger goes round the way the board should turn (counter-clockwise raises the angle).
    if ((error < 0) != (handler.rotateSpeed() < 0)) step = -step;
    fingerAngle_ += step;
    fingerAt_ = FingerScreen(handler);
    input_.InjectPointerMove(fingerAt_);
}

bool AutoPlayer::Grip(RotationHandler& handler) {
    const Vec2 screen = input_.screenSize();
    const float shortSide = std::min(screen.x, screen.y);
    const Vec2 centre = Centre(handler);
    const Vec2 centreOnScreen = ToScreen(centre);
    // As wide a circle as fits on the screen round the centre, within reason.
    float radiusPx = std::min({centreOnScreen.x, screen.x - centreOnScreen.x, centreOnScreen.y,
                               screen.y - centreOnScreen.y}) -
                     0.08f * shortSide;
    radiusPx = std::clamp(radiusPx, 0.12f * shortSide, 0.3f * shortSide);
    fingerRadius_ = glm::length(ToPlane(centreOnScreen + Vec2{radiusPx, 0}) - ToPlane(centreOnScreen));
    if (fingerRadius_ < 1e-4f) return false;

    // Down and to the right of the centre first; a refused grip tries a little further round.
    const float start = -kPi / 4 + 0.7f * float(gripTries_);
    for (int i = 0; i < 24; ++i) {
        fingerAngle_ = start + float(i) * (kPi / 12);
        const Vec2 at = FingerScreen(handler);
        if (!OnScreen(at, 0.03f * shortSide) || OverWidget(at)) continue;
        input_.InjectPointerDown(at);
        fingerAt_ = at;
        down_ = true;
        pressedFrame_ = engine::Time::FrameCount();
        stillSince_ = pressedFrame_;
        return true;
    }
    return false;
}

void AutoPlayer::LetGo() {
    // Rest first: the turner keeps the last movement and would jolt the board at the next press.
    if (stillSince_ == 0) stillSince_ = engine::Time::FrameCount();
    if (engine::Time::FrameCount() - stillSince_ < kRestBeforeRelease) return;
    input_.InjectPointerUp(fingerAt_);
    down_ = false;
    stillSince_ = 0;
}

// ---- the popups --------------------------------------------------------------------------------

void AutoPlayer::PressPopupButton(GameScreenButtonAction action) {
    const int frame = engine::Time::FrameCount();
    if (buttonDownFrame_ > 0) {
        if (frame - buttonDownFrame_ < 3) return;
        input_.InjectPointerUp(buttonAt_);
        buttonDownFrame_ = 0;
        buttonSeenFrame_ = frame;  // no reply yet: wait as long again before trying once more
        return;
    }
    std::vector<GameScreenButton*> buttons;
    scene_.FindObjectsOfType(buttons);
    GameScreenButton* button = nullptr;
    for (GameScreenButton* b : buttons)
        if (b->action() == action && b->isActiveAndEnabled()) button = b;
    auto* rect = button ? button->GetComponent<engine::RectTransform>() : nullptr;
    engine::EventSystem* ui = engine::EventSystem::current();
    if (!rect || !ui) {
        buttonSeenFrame_ = 0;
        return;
    }
    if (buttonSeenFrame_ == 0) buttonSeenFrame_ = frame;
    if (frame - buttonSeenFrame_ < kButtonSettleFrames) return;
    // Pressed only where the button itself is what the pointer would meet.
    const Vec2 at = rect->screenRect().center();
    engine::Graphic* hit = ui->Raycast(at);
    if (!hit || !hit->transform().IsChildOf(button->transform())) return;
    input_.InjectPointerDown(at);
    buttonAt_ = at;
    buttonDownFrame_ = frame;
}

// ---- reading the level ---------------------------------------------------------------------------

bool AutoPlayer::ReadLevel(RotationHandler& handler, std::vector<LooseBody>& bodies, float& fastest) const {
    const engine::Rigidbody2D* board = handler.RotationTarget();
    std::vector<LevelEnvironent*> levels;
    scene_.FindObjectsOfType(levels);
    const LevelEnvironent* level = nullptr;
    for (const LevelEnvironent* l : levels)
        if (l->rotationTarget.Get() == board) level = l;
    if (!level) return false;

    fastest = 0;
    std::vector<JellyController*> jellies;
    level->gameObject().GetComponentsInChildren(jellies);
    for (const JellyController* jelly : jellies) {
        LooseBody b;
        if (const auto* soft = jelly->GetComponent<engine::SoftBody2D>()) {
            b.position = soft->center();
            const Vec3 scale = soft->transform().lossyScale();
            b.radius = soft->radius() * std::max(std::abs(scale.x), std::abs(scale.y));
            fastest = std::max(fastest, glm::length(soft->velocity()));
        } else {
            const Vec3 p = jelly->transform().position();
            b.position = {p.x, p.y};
        }
        bodies.push_back(b);
    }
    std::vector<engine::Collider2D*> colliders;
    level->gameObject().GetComponentsInChildren(colliders);
    for (const engine::Collider2D* c : colliders) {
        if (!c->gameObject().CompareTag(kBombTag) || c->fixtures().empty()) continue;
        b2AABB box = c->fixtures().front()->GetAABB(0);
        for (const b2Fixture* f : c->fixtures()) box.Combine(f->GetAABB(0));
        LooseBody b;
        b.bomb = true;
        b.own = c;
        b.position = {box.GetCenter().x, box.GetCenter().y};
        b.radius = 0.85f * std::max(box.GetExtents().x, box.GetExtents().y);
        if (const engine::Rigidbody2D* body = c->attachedRigidbody())
            fastest = std::max(fastest, glm::length(body->velocity()));
        bodies.push_back(b);
    }
    return true;
}

// ---- screen and camera plane ------------------------------------------------------------------

Vec2 AutoPlayer::ToScreen(Vec2 plane) const {
    const engine::Camera* camera = engine::Camera::Main();
    const Vec3 world =
        camera->transform().TransformPoint({plane.x, plane.y, MouseInputController::kPlaneDistance});
    const Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vec2 AutoPlayer::ToPlane(Vec2 screen) const {
    const Vec3 q =
        handler_->GetMouseInputController()->ConvertMousePositionToCameraSpace({screen.x, screen.y, 0});
    return {q.x, q.z};
}

Vec2 AutoPlayer::Centre(RotationHandler& handler) const {
    // The turner measures the finger from the board's world x and z, whatever the camera shows.
    const Vec3 c = handler.RotationTarget()->transform().position();
    return {c.x, c.z};
}

Vec2 AutoPlayer::FingerScreen(RotationHandler& handler) const {
    const Vec2 on = Centre(handler) + fingerRadius_ * Vec2{std::cos(fingerAngle_), std::sin(fingerAngle_)};
    return ToScreen(on);
}

bool AutoPlayer::OnScreen(Vec2 s, float margin) const {
    const Vec2 size = input_.screenSize();
    return s.x >= margin && s.y >= margin && s.x <= size.x - margin && s.y <= size.y - margin;
}

bool AutoPlayer::OverWidget(Vec2 s) const {
    engine::EventSystem* ui = engine::EventSystem::current();
    engine::Graphic* hit = ui ? ui->Raycast(s) : nullptr;
    for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t->gameObject().GetComponent<engine::Selectable>()) return true;
    return false;
}
