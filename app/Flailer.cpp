#include "app/Flailer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "game/jelly/RotationHandler.h"

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;
// The game starts at the first held pointer after frame 30.
constexpr int kFirstPressFrame = 31;
// One spin lasts a third of a second to a second and a half; after it, about one time in five the
// finger comes off the board for a moment, and otherwise the next spin goes either way.
constexpr int kShortestBurst = 20;
constexpr int kLongestBurst = 90;
constexpr float kLiftChance = 0.2f;
constexpr float kReverseChance = 0.5f;
constexpr int kShortestRest = 5;
constexpr int kLongestRest = 30;
// Frames a button is looked at before it is pressed, and how long a hidden one is waited for.
constexpr int kQuickestReaction = 10;
constexpr int kSlowestReaction = 45;
constexpr int kButtonPatienceFrames = 600;
// The buttons a child presses as soon as they come up.
constexpr GameScreenButtonAction kButtons[] = {GameScreenButtonAction::Skip, GameScreenButtonAction::NextLevel,
                                               GameScreenButtonAction::Replay};

}  // namespace

Flailer::Flailer(engine::Scene& scene)
    : scene_(scene), input_(scene.Service<engine::InputService>()), random_(engine::Random::Default().Fork()) {}

void Flailer::BeginFrame() {
    const int frame = engine::Time::FrameCount();
    if (frame < kFirstPressFrame) return;

    bool buttonUp = false;
    GameScreenButtonAction up = GameScreenButtonAction::NextLevel;
    for (GameScreenButtonAction action : kButtons) {
        if (reach::ReadyButton(scene_, input_, action)) {
            buttonUp = true;
            up = action;
            break;
        }
    }
    if (buttonUp && (!pressing_ || up != pressingAction_)) {
        pressing_ = true;
        pressingAction_ = up;
        reaction_ = random_.Range(kQuickestReaction, kSlowestReaction + 1);
        button_.Want(frame);
    }
    if (pressing_) {
        if (down_) {
            Lift();
            return;
        }
        if (!buttonUp && !button_.holding()) {
            pressing_ = false;  // the game took the press
            restLeft_ = random_.Range(kShortestRest, kLongestRest + 1);
        } else {
            button_.Step(scene_, input_, pressingAction_, reaction_, kButtonPatienceFrames);
            return;
        }
    }

    if (!handler_) handler_ = scene_.FindObjectOfType<RotationHandler>();
    RotationHandler* handler = handler_.Get();
    if (handler && handler->RotationTarget() && handler->GetMouseInputController() && engine::Camera::Main())
        Flail(*handler);
}

void Flailer::Flail(RotationHandler& handler) {
    if (!down_) {
        if (restLeft_ > 0) {
            --restLeft_;
            return;
        }
        PutDown(handler);
        return;
    }
    if (burstLeft_ <= 0) {
        if (random_.Value() < kLiftChance) {
            Lift();
            restLeft_ = random_.Range(kShortestRest, kLongestRest + 1);
            return;
        }
        NewBurst();
    }
    --burstLeft_;
    // The board turns by the finger's sideways travel over two frames times the turner's gain, once
    // per physics step: `spin_` asks for |spin_| / (2 gain) camera-plane units a frame.
    const float gain = std::abs(handler.rotateSpeed());
    if (gain < 1e-6f || fingerRadius_ < 1e-4f) return;
    float step = std::min(std::abs(spin_) / (2.0f * gain) / fingerRadius_, 0.35f);
    // Counter-clockwise round the centre raises the board's angle when the gain is positive.
    if ((spin_ < 0) != (handler.rotateSpeed() < 0)) step = -step;
    fingerAngle_ += step;
    fingerAt_ = reach::OnCircle(handler, fingerRadius_, fingerAngle_);
    input_.InjectPointerMove(fingerAt_);
}

void Flailer::NewBurst() {
    float sign = random_.Value() < 0.5f ? -1.0f : 1.0f;  // the first spin goes either way
    if (spin_ != 0) sign = (spin_ < 0 ? -1.0f : 1.0f) * (random_.Value() < kReverseChance ? -1.0f : 1.0f);
    spin_ = sign * random_.Range(kSlowestSpin, kFastestSpin);
    burstLeft_ = random_.Range(kShortestBurst, kLongestBurst + 1);
}

bool Flailer::PutDown(RotationHandler& handler) {
    fingerRadius_ = reach::FingerRadius(handler, input_, random_.Range(0.6f, 1.0f));
    if (fingerRadius_ < 1e-4f) return false;
    const float shortSide = std::min(input_.screenSize().x, input_.screenSize().y);
    const float start = random_.Range(0.0f, 2 * kPi);
    for (int i = 0; i < 12; ++i) {
        fingerAngle_ = start + float(i) * (kPi / 6);
        const Vec2 at = reach::OnCircle(handler, fingerRadius_, fingerAngle_);
        if (!reach::OnScreen(input_, at, 0.03f * shortSide) || reach::OverWidget(at)) continue;
        input_.InjectPointerDown(at);
        fingerAt_ = at;
        down_ = true;
        burstLeft_ = 0;
        return true;
    }
    return false;
}

void Flailer::Lift() {
    // No rest before letting go: a child's finger leaves the board moving.
    input_.InjectPointerUp(fingerAt_);
    down_ = false;
}
