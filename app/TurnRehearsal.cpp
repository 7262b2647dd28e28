#include "app/TurnRehearsal.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"

using engine::GameObject;
using engine::Vec2;

namespace {

constexpr const char* kThornTag = "Thorn";
constexpr const char* kBombTag = "Bomb";
// A fresh blob is round where the live jelly was squashed: made a little smaller, it does not
// start inside its neighbours or the thorn it was resting beside, and touches in the first steps
// are only that settling.
constexpr float kBlobScale = 0.92f;
constexpr int kSettlingSteps = 2;

// What the copy's thorns felt.
struct Record {
    std::vector<const GameObject*> popped;  // copied jellies, once each
    // Copies of what the game is done with but has not destroyed yet: a popped jelly waits for the
    // end of the frame, or longer when the frame and physics clocks drift apart over a long run.
    // It still takes up room, so it is copied, but what it touches counts for nothing.
    std::vector<const GameObject*> gone;
    int steps = 0;  // physics steps played so far
    float dt = 0.02f;
    RehearsalOutcome outcome;
};

// Sits on every copied thorn and writes down who touched it.
class ThornWitness final : public engine::Component {
    JELLY_COMPONENT(ThornWitness)
public:
    ThornWitness() = default;
    explicit ThornWitness(Record* record) : record_(record) {}

    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        const GameObject* other = c.gameObject.Get();
        if (!other || !record_) return;
        if (std::find(record_->gone.begin(), record_->gone.end(), other) != record_->gone.end()) return;
        // The first steps only settle the fresh blobs against what they already lay on.
        if (record_->steps <= kSettlingSteps) return;
        const float at = float(record_->steps) * record_->dt;
        if (other->CompareTag(kBombTag) && !record_->outcome.bombHit) {
            record_->outcome.bombHit = true;
            record_->outcome.bombHitAt = at;
        } else if (c.softBody && std::find(record_->popped.begin(), record_->popped.end(), other) ==
                                     record_->popped.end()) {
            record_->popped.push_back(other);
            if (record_->outcome.firstPopAt < 0) record_->outcome.firstPopAt = at;
        }
    }

private:
    Record* record_ = nullptr;
};

bool IsPhysics(const engine::Component& c) {
    return dynamic_cast<const engine::Rigidbody2D*>(&c) || dynamic_cast<const engine::Collider2D*>(&c) ||
           dynamic_cast<const engine::SoftBody2D*>(&c);
}

// Whether the live object, or anything active under it, takes part in the 2D physics.
bool HasPhysics(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    for (const auto& c : o.components())
        if (c->enabled() && IsPhysics(*c)) return true;
    for (const engine::Transform* child : o.transform().children())
        if (HasPhysics(child->gameObject())) return true;
    return false;
}

// The copy: the physics components of `from` and of its descendants that have any.
struct Copier {
    engine::Scene& into;
    Record& record;
    // Live component, copy; in the order made, so that every rehearsal of a state plays the same.
    std::vector<std::pair<const engine::Component*, engine::Component*>> copies;
    std::vector<std::pair<const GameObject*, GameObject*>> jellies;  // live, copy

    GameObject& Copy(const GameObject& from, engine::Transform* parent, bool gone = false) {
        gone = gone || from.IsDestroyPending();
        GameObject& to = into.CreateGameObject(from.name(), parent);
        if (gone) record.gone.push_back(&to);
        to.SetTag(from.tag());
        to.SetLayer(from.layer());
        const engine::Transform& t = from.transform();
        if (parent) {
            to.transform().SetLocalPosition(t.localPosition());
            to.transform().SetLocalRotation(t.localRotation());
            to.transform().SetLocalScale(t.localScale());
        } else {
            to.transform().SetPosition(t.position());
            to.transform().SetRotation(t.rotation());
            to.transform().SetLocalScale(t.lossyScale());
        }
        for (const auto& c : from.components()) {
            if (!c->enabled() || !IsPhysics(*c)) continue;
            std::unique_ptr<engine::Component> clone = c->Clone();
            if (auto* soft = dynamic_cast<engine::SoftBody2D*>(clone.get()))
                soft->SetRadius(soft->radius() * kBlobScale);
            copies.emplace_back(c.get(), &to.AddComponent(std::move(clone)));
        }
        if (from.CompareTag(kThornTag) && from.GetComponent<engine::Collider2D>()) {
            to.AddComponent<ThornWitness>(&record);
        }
        if (!gone && from.GetComponent<engine::SoftBody2D>()) jellies.emplace_back(&from, &to);
        for (const engine::Transform* child : t.children())
            if (HasPhysics(child->gameObject())) Copy(child->gameObject(), &to.transform(), gone);
        return to;
    }
};

}  // namespace

TurnRehearsal::TurnRehearsal(engine::Scene& live, const GameObject& levelRoot,
                             const engine::Rigidbody2D& board)
    : live_(live), root_(levelRoot), board_(board) {
    if (auto* world = live.FindService<engine::Physics2DWorld>()) gravity_ = world->gravity();
}

RehearsalOutcome TurnRehearsal::Play(std::span<const RehearsalLeg> legs, float degreesPerSecond) const {
    Record record;
    record.dt = engine::Time::FixedDeltaTime();
    engine::Scene copy;
    // A new scene makes itself the active one; lookups of the game must keep finding the game.
    live_.MakeActive();
    engine::Physics2DWorld& world = copy.Service<engine::Physics2DWorld>();
    world.SetGravity(gravity_);

    Copier copier{copy, record, {}, {}};
    copy.BeginBuild();
    GameObject& root = copier.Copy(root_, nullptr);
    copy.EndBuild(root);

    // Bodies and blobs take the speeds they have now.
    engine::Rigidbody2D* board = nullptr;
    for (auto [from, to] : copier.copies) {
        if (auto* body = dynamic_cast<const engine::Rigidbody2D*>(from)) {
            auto* mine = static_cast<engine::Rigidbody2D*>(to);
            if (body == &board_) board = mine;
            mine->SetPosition(body->position());
            mine->SetRotation(body->rotation());
            mine->SetVelocity(body->velocity());
            mine->SetAngularVelocity(body->angularVelocity());
        } else if (auto* soft = dynamic_cast<const engine::SoftBody2D*>(from)) {
            static_cast<engine::SoftBody2D*>(to)->SetVelocity(soft->velocity());
        }
    }
    if (!board) return record.outcome;

    float start = board->rotation();
    for (const RehearsalLeg& leg : legs) {
        const float turnTime = degreesPerSecond > 0 ? std::abs(leg.turn) / degreesPerSecond : 0;
        const int steps = int(std::ceil((turnTime + leg.holdSeconds) / record.dt));
        for (int i = 1; i <= steps && !record.outcome.bombHit; ++i) {
            const float turned = std::min(std::abs(leg.turn), degreesPerSecond * float(i) * record.dt);
            // As the board turner does it: the body is moved to the angle within the coming step.
            board->MoveRotation(start + std::copysign(turned, leg.turn));
            world.Simulate(record.dt);
            ++record.steps;
            world.DeliverReports();
        }
        start += leg.turn;
    }

    record.outcome.pops = int(record.popped.size());
    const Vec2 boardAt = board->position();
    const float turned = -board->rotation() * 3.14159265358979f / 180.0f;
    for (auto [from, to] : copier.jellies) {
        if (std::find(record.popped.begin(), record.popped.end(), to) != record.popped.end()) continue;
        const engine::Vec3 p = to->transform().position();
        const Vec2 d = Vec2{p.x, p.y} - boardAt;
        record.outcome.left.push_back({std::cos(turned) * d.x - std::sin(turned) * d.y,
                                       std::sin(turned) * d.x + std::cos(turned) * d.y});
    }
    return record.outcome;
}
