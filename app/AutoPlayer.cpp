#include "app/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/ThornDistanceField.h"
#include "app/TurnRehearsal.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputService.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelEnvironent.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/RotationHandler.h"

using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;
// Frames the finger rests before it lets go, so the last movement is not carried into the next
// press (the board turner keeps it).
constexpr int kRestBeforeRelease = 3;
// A turn is done within this many degrees.
constexpr float kOnTarget = 0.75f;
// Things have settled below this speed (m/s); a look is taken at the latest after kSettleFrames.
constexpr float kSettledSpeed = 0.25f;
constexpr int kSettleFrames = 120;
// The turns tried at each look, degrees, each way round.
constexpr float kTurns[] = {0, 30, 60, 90, 135, 180};
// How the board is turned and then held, in turn, while nothing pops: the same moves at another
// pace send a tumbling heap somewhere else.
struct Style {
    float degreesPerSecond;
    float holdSeconds;
};
constexpr Style kStyles[] = {{75, 1.5f}, {40, 3}, {120, 1.5f}, {40, 1.5f}, {75, 3}};
constexpr std::size_t kLooksPerStyle = 4;
// Once a turn pops something, turns longer than it by more than this are not tried.
constexpr float kLookFurther = 30;
// With no pop in one turn, the best few ways are followed further, up to this many turns deep.
constexpr std::size_t kBeam = 3;
constexpr int kDepth = 2;
// Looks without a pop after which the player presses Skip, when it is there.
constexpr std::size_t kSkipLooks = 24;
// A button is pressed once it has been up this many frames (its opening animation); Skip is
// given up on after kSkipPatienceFrames.
constexpr int kButtonSettleFrames = 20;
constexpr int kSkipPatienceFrames = 180;
// A button still not pressable this long after it was wanted (something drawn over it, say) is
// pressed where it is all the same, as a finger would.
constexpr int kButtonPatienceFrames = 600;
// Simulated seconds without a pop after which, in turn: Skip is pressed whenever it is offered;
// every other look is a hard spin; a bomb on a thorn is welcome, to start the level afresh.
constexpr double kSkipAfterSeconds = 40;
constexpr double kSpinAfterSeconds = 30;
constexpr double kRestartAfterSeconds = 75;
// A level that pops now and then but drags on grows as pressing: the attempt's seconds past this
// count as stuck seconds too, so no attempt lasts much beyond two minutes.
constexpr double kAttemptGraceSeconds = 45;
// A spin: whole turns at a brisk pace, the way round changing with every spin.
constexpr float kSpinTurn = 540;
constexpr float kSpinSpeed = 180;
// A turn not done this long after its expected end is given up on (frames at 60 a second).
constexpr int kTurnSlackFrames = 240;

// Whether the object, or one of its parents, is on its way out.
bool Leaving(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t; t = t->parent())
        if (t->gameObject().IsDestroyPending()) return true;
    return false;
}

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
            stuckSeconds_ += engine::Time::DeltaTime();
            attemptSeconds_ += engine::Time::DeltaTime();
            Play();
            return;
        case Phase::Skipping:
            if (down_) {
                LetGo();
            } else if (frame - skipFrame_ > kSkipPatienceFrames) {
                phase_ = Phase::Playing;  // the button went away: play on
                visited_.clear();
            } else {
                PressScreenButton(GameScreenButtonAction::Skip);
            }
            return;
        case Phase::Won:
        case Phase::Lost:
            if (down_) {
                LetGo();
                return;
            }
            PressScreenButton(phase_ == Phase::Won ? GameScreenButtonAction::NextLevel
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
    visited_.clear();
    jelliesAtPlan_ = -1;
    stuckSeconds_ = 0;
    attemptSeconds_ = 0;
    spins_ = 0;
    spinning_ = false;
    gripTries_ = 0;
    gripFails_ = 0;
    button_.Want(engine::Time::FrameCount());
}

void AutoPlayer::OnDecided(bool won) {
    phase_ = won ? Phase::Won : Phase::Lost;
    hasTarget_ = false;
    button_.Want(engine::Time::FrameCount());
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
        if (!Grip(*handler)) ++gripFails_;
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
    } else if (arrivedFrame_ == 0) {
        // A turn that does not get there (the board held up, the finger slipping): choose again.
        const float expected = std::abs(std::remainder(target_ - angle, 360.0f)) / std::max(speed_, 1.0f);
        if (frame - plannedFrame_ > int(expected * 60.0f) + kTurnSlackFrames) Plan(*handler, angle);
    } else {
        const int held = frame - arrivedFrame_;
        if ((held >= 15 && FastestSpeed(*handler) < kSettledSpeed) || held >= kSettleFrames)
            Plan(*handler, angle);
    }
    Steer(*handler, angle);
}

void AutoPlayer::Plan(RotationHandler& handler, float boardAngle) {
    const LevelEnvironent* level = LoadedLevel(handler);
    if (!level) return;
    const int remaining = JelliesLeft(*level);
    // Where the board was held without a pop since the last one: going back there is no use.
    if (jelliesAtPlan_ >= 0 && remaining < jelliesAtPlan_) {
        visited_.clear();
        stuckSeconds_ = 0;
        spins_ = 0;
    }
    visited_.push_back(boardAngle);
    jelliesAtPlan_ = remaining;
    const double pressed = Impatience();
    // Long stuck, and far enough for Skip to be offered: a player would take it.
    if ((visited_.size() >= kSkipLooks || pressed >= kSkipAfterSeconds) &&
        reach::ReadyButton(scene_, input_, GameScreenButtonAction::Skip)) {
        engine::log::Infof("Autoplay presses Skip on level {}: nothing popped in {} looks, {:.0f} s",
                           levelIndex_ + 1, visited_.size(), pressed);
        phase_ = Phase::Skipping;
        skipFrame_ = engine::Time::FrameCount();
        button_.Want(skipFrame_);
        return;
    }

    // Stuck a while: every other look, a hard spin instead of a careful turn.
    if (pressed >= kSpinAfterSeconds && !spinning_) {
        Spin(boardAngle);
        return;
    }
    spinning_ = false;

    auto* world = scene_.FindService<engine::Physics2DWorld>();
    if (!world) return;
    const ThornDistanceField field(*world, *handler.RotationTarget());
    const TurnRehearsal rehearsal(scene_, level->gameObject(), *handler.RotationTarget());
    const float turn = ChooseTurn(rehearsal, field, boardAngle);
    target_ = boardAngle + turn;
    hasTarget_ = true;
    arrivedFrame_ = 0;
    plannedFrame_ = engine::Time::FrameCount();
}

double AutoPlayer::Impatience() const {
    return std::max(stuckSeconds_, attemptSeconds_ - kAttemptGraceSeconds);
}

void AutoPlayer::Spin(float boardAngle) {
    ++spins_;
    const float way = float(way_) * (spins_ % 2 == 1 ? 1.0f : -1.0f);
    engine::log::Infof("Autoplay spins level {}: {:.0f} s without a pop, {:.0f} s in all", levelIndex_ + 1,
                       stuckSeconds_, attemptSeconds_);
    speed_ = kSpinSpeed;
    target_ = boardAngle + way * kSpinTurn;
    hasTarget_ = true;
    spinning_ = true;
    arrivedFrame_ = 0;
    plannedFrame_ = engine::Time::FrameCount();
}

float AutoPlayer::ChooseTurn(const TurnRehearsal& rehearsal, const ThornDistanceField& field,
                             float boardAngle) {
    struct Tried {
        std::vector<RehearsalLeg> legs;
        float score;
        RehearsalOutcome outcome;
    };
    const std::size_t looks = visited_.size();  // since the last pop, this one included
    // So long stuck that losing and starting afresh beats going on.
    const bool restart = Impatience() >= kRestartAfterSeconds;
    const Style style = kStyles[(looks - 1) / kLooksPerStyle % std::size(kStyles)];
    speed_ = style.degreesPerSecond;
    auto judge = [&](std::vector<RehearsalLeg> legs) {
        const RehearsalOutcome o = rehearsal.Play(legs, style.degreesPerSecond);
        float turned = 0, end = boardAngle;
        for (const RehearsalLeg& l : legs) {
            turned += std::abs(l.turn);
            end += l.turn;
        }
        float s;
        if (o.bombHit) {
            // A bomb on a thorn loses the level: the later the better, should every way lose;
            // the sooner the better once a fresh start is wanted.
            s = restart ? 1000.0f - o.bombHitAt : -1000.0f + o.bombHitAt;
        } else {
            // Without a pop, the jellies nearer a thorn by the ways through the board.
            float way = 0;
            for (engine::Vec2 p : o.left) way += field.Distance(p);
            if (!o.left.empty()) way /= float(o.left.size());
            s = 100.0f * float(o.pops) - 5.0f * std::max(o.firstPopAt, 0.0f) - 3.0f * way - 0.02f * turned;
            // Back where holding the board brought nothing is not worth going.
            if (o.pops == 0)
                for (float seen : visited_)
                    if (std::abs(std::remainder(end - seen, 360.0f)) < 15.0f) s -= 20.0f;
        }
        return Tried{std::move(legs), s, o};
    };
    auto better = [](const Tried& a, const Tried& b) { return a.score > b.score; };

    // One turn first, the shortest first; a pop ends the search a little further on.
    std::vector<Tried> tried;
    float popReach = -1;
    for (float size : kTurns) {
        if (popReach >= 0 && size > popReach + kLookFurther) break;
        for (int w : {way_, -way_}) {
            // Holding still again, after a hold that popped nothing, would go on popping nothing.
            if (size == 0 && (w != way_ || looks >= 2)) continue;
            tried.push_back(judge({{size * float(w), style.holdSeconds}}));
            const RehearsalOutcome& o = tried.back().outcome;
            if (o.pops > 0 && !o.bombHit && popReach < 0) popReach = size;
        }
    }
    std::stable_sort(tried.begin(), tried.end(), better);
    Tried best = tried.front();
    // Nothing pops after one turn, again: follow the likeliest few one turn further.
    std::vector<Tried> beam(tried.begin(), tried.begin() + std::min<std::size_t>(kBeam, tried.size()));
    for (int depth = 2; depth <= kDepth && best.outcome.pops == 0 && looks >= 2; ++depth) {
        std::vector<Tried> next;
        for (const Tried& from : beam) {
            if (from.outcome.bombHit) continue;
            for (float size : kTurns) {
                if (size == 0) continue;
                for (int w : {1, -1}) {
                    std::vector<RehearsalLeg> legs = from.legs;
                    legs.push_back({size * float(w), style.holdSeconds});
                    next.push_back(judge(std::move(legs)));
                }
            }
        }
        if (next.empty()) break;
        std::stable_sort(next.begin(), next.end(), better);
        if (next.front().score > best.score) best = next.front();
        next.resize(std::min<std::size_t>(kBeam, next.size()));
        beam = std::move(next);
    }
    return best.legs.front().turn;
}

void AutoPlayer::Steer(RotationHandler& handler, float boardAngle) {
    const int frame = engine::Time::FrameCount();
    const float error = std::remainder(target_ - boardAngle, 360.0f);
    if (std::abs(error) < kOnTarget) {
        if (arrivedFrame_ == 0) arrivedFrame_ = frame;
        if (stillSince_ == 0) stillSince_ = frame;
        return;  // the finger rests: the board stops two moves later
    }
    arrivedFrame_ = 0;
    stillSince_ = 0;
    // Slow down near the target: the turner lags the finger by a frame or two.
    const float speed = std::clamp(std::abs(error) * 8.0f, 8.0f, speed_);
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
    const float shortSide = std::min(input_.screenSize().x, input_.screenSize().y);
    // Nowhere on the widest circle to press (all off the screen or on buttons): a closer one, then.
    fingerRadius_ = reach::FingerRadius(handler, input_, std::max(0.25f, 1.0f - 0.1f * float(gripFails_ / 10)));
    if (fingerRadius_ < 1e-4f) return false;

    // Down and to the right of the centre first; a refused grip tries a little further round.
    const float start = -kPi / 4 + 0.7f * float(gripTries_);
    for (int i = 0; i < 24; ++i) {
        fingerAngle_ = start + float(i) * (kPi / 12);
        const Vec2 at = FingerScreen(handler);
        if (!reach::OnScreen(input_, at, 0.03f * shortSide) || reach::OverWidget(at)) continue;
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

void AutoPlayer::PressScreenButton(GameScreenButtonAction action) {
    button_.Step(scene_, input_, action, kButtonSettleFrames, kButtonPatienceFrames);
}

// ---- reading the level ---------------------------------------------------------------------------

const LevelEnvironent* AutoPlayer::LoadedLevel(RotationHandler& handler) const {
    return reach::LoadedLevel(scene_, handler, scratchLevels_);
}

float AutoPlayer::FastestSpeed(RotationHandler& handler) const {
    const LevelEnvironent* level = LoadedLevel(handler);
    if (!level) return 0;
    float fastest = 0;
    std::vector<engine::SoftBody2D*>& blobs = scratchBlobs_;
    blobs.clear();
    level->gameObject().GetComponentsInChildren(blobs);
    for (const engine::SoftBody2D* b : blobs)
        if (!Leaving(b->gameObject())) fastest = std::max(fastest, glm::length(b->velocity()));
    std::vector<engine::Rigidbody2D*>& bodies = scratchBodies_;
    bodies.clear();
    level->gameObject().GetComponentsInChildren(bodies);
    for (const engine::Rigidbody2D* b : bodies)
        if (b != handler.RotationTarget() && !Leaving(b->gameObject()))
            fastest = std::max(fastest, glm::length(b->velocity()));
    return fastest;
}

int AutoPlayer::JelliesLeft(const LevelEnvironent& level) const {
    std::vector<JellyController*>& jellies = scratchJellies_;
    jellies.clear();
    level.gameObject().GetComponentsInChildren(jellies);
    return int(std::count_if(jellies.begin(), jellies.end(),
                             [](const JellyController* j) { return !Leaving(j->gameObject()); }));
}

// ---- screen and camera plane ------------------------------------------------------------------

Vec2 AutoPlayer::FingerScreen(RotationHandler& handler) const {
    return reach::OnCircle(handler, fingerRadius_, fingerAngle_);
}
