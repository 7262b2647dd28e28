/*
 * Steps the scene's rigid and soft bodies and reports which pairs began to touch. Simulate carries
 * moved transforms into Box2D, solves, then has the bodies write their placement back. During the
 * solve BeginContact counts fixture contacts per pair in touching_ and puts new touches in
 * pending_; soft contacts join the same list after it. DeliverReports, called afterwards, sorts
 * that list and offers each entry to both of its sides through Deliver. Queries sync transforms
 * before asking Box2D, whose callbacks gather candidates that are then chosen by serial or by
 * distance.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/CpuClock.h"
#include "engine/core/Scene.h"
#include "engine/physics2d/Box2DConvert.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"

namespace engine {

using physics2d::ToB2;
using physics2d::ToVec2;

namespace {

// Longest ray Box2D is asked to trace: "no limit" in a level that spans a few dozen metres.
constexpr float kMaxRayLength = 1e5f;

// A fixture whose user data is 0 gives null, so callers test the result before using it.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// The smaller serial goes in the high half, so both orders give one key: (7, 3) and (3, 7) each
// become 3 << 32 | 7.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// Number of ancestors: 0 for a root, 2 for a grandchild.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

bool Accepts(b2Fixture& f, const Collider2D& c, LayerMask mask, bool hitTriggers) {
    if (f.IsSensor() && !hitTriggers) return false;
    return mask.Contains(c.gameObject().layer()) && c.isActiveAndEnabled();
}

}  // namespace

Physics2DWorld::Physics2DWorld(Scene&) : world_(std::make_unique<b2World>(ToB2(kDefaultGravity))) {
    world_->SetContactListener(this);
    // Forces last the whole fixed step, however many sub-steps the soft world cuts it into.
    world_->SetAutoClearForces(false);
    soft_ = std::make_unique<soft::SoftWorld>(*world_);
}

Physics2DWorld::~Physics2DWorld() {
    // The scene's objects are gone by now; anything still listed must not reach into freed Box2D.
    for (Rigidbody2D* b : bodies_) b->live_.body = nullptr, b->live_.world = nullptr;
    for (Collider2D* c : colliders_)
        c->live_.fixtures.clear(), c->live_.body = nullptr, c->live_.world = nullptr;
    for (SoftBody2D* s : blobs_) s->live_.world = nullptr;
    // From here on, nothing torn down can call back into EndContact.
    world_->SetContactListener(nullptr);
    // The soft world was built on the b2World, so it has to go first.
    soft_.reset();
}

Vec2 Physics2DWorld::gravity() const {
    return ToVec2(world_->GetGravity());
}
void Physics2DWorld::SetGravity(Vec2 g) {
    world_->SetGravity(ToB2(g));
}

// ---- registration ------------------------------------------------------------------------------

void Physics2DWorld::Register(Rigidbody2D& b) {
    b.live_.index = bodies_.size();
    bodies_.push_back(&b);
}

// Fills the gap with the last entry, so removal costs the same at any length but changes the
// order: taking A from [A, B, C] leaves [C, B], with C's index now 0. An object that is not listed
// is left alone, because its index must lead back to itself. Must not run while a loop is walking
// the list.
void Physics2DWorld::Unregister(Rigidbody2D& b) {
    const std::size_t i = b.live_.index;
    if (i >= bodies_.size() || bodies_[i] != &b) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->live_.index = i;
    bodies_.pop_back();
}

void Physics2DWorld::Register(Collider2D& c) {
    c.live_.index = colliders_.size();
    colliders_.push_back(&c);
}

void Physics2DWorld::Unregister(Collider2D& c) {
    const std::size_t i = c.live_.index;
    if (i >= colliders_.size() || colliders_[i] != &c) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->live_.index = i;
    colliders_.pop_back();
}

void Physics2DWorld::Register(SoftBody2D& s) {
    s.live_.index = blobs_.size();
    blobs_.push_back(&s);
}

void Physics2DWorld::Unregister(SoftBody2D& s) {
    const std::size_t i = s.live_.index;
    if (i >= blobs_.size() || blobs_[i] != &s) return;
    blobs_[i] = blobs_.back();
    blobs_[i]->live_.index = i;
    blobs_.pop_back();
}

void Physics2DWorld::ReattachBelow(const Transform& root) {
    // The body's own tree, not every collider with a walk up from each: a scene of n bodies then
    // wakes in the size of its trees, not in n times n.
    std::vector<const Transform*> open{&root};
    // Depth first with a list of its own instead of recursion, so a deep hierarchy cannot exhaust
    // the call stack. Only registered colliders are marked: a stale or default index fails the
    // check against colliders_.
    while (!open.empty()) {
        const Transform* t = open.back();
        open.pop_back();
        for (const auto& component : t->gameObject().components()) {
            auto* c = dynamic_cast<Collider2D*>(component.get());
            if (c && c->live_.index < colliders_.size() && colliders_[c->live_.index] == c)
                c->live_.dirty = true;
        }
        for (const Transform* child : t->children()) open.push_back(child);
    }
}

void Physics2DWorld::ForgetFixture(const b2Fixture* fixture) {
    soft_->ForgetFixture(fixture);
}

// ---- stepping ------------------------------------------------------------------------------------

void Physics2DWorld::SyncTransforms() {
    for (Rigidbody2D* b : bodies_) b->SyncFromTransform();
    for (Collider2D* c : colliders_) c->SyncFromTransform();
    for (SoftBody2D* s : blobs_) s->SyncFromTransform();
}

void Physics2DWorld::Simulate(float dt) {
    // Nothing is synced or stepped for a zero or negative dt, and reports still waiting in
    // pending_ stay there.
    if (dt <= 0.0f) return;
    SyncTransforms();
    for (Rigidbody2D* b : bodies_) b->PrepareStep(dt);
    stepping_ = true;
    // The thread clock is a system call: read only when a profile asked for it.
    const double solveStart = timeSolve_ ? ThreadCpuSeconds() : 0.0;
    // Only one branch may advance the b2World, or time would pass twice. With sub-steps, contacts
    // can begin and end several times within one Simulate; Queue reduces those to one report per
    // pair.
    if (soft_->BlobCount() > 0)
        soft_->Step(dt);  // steps the b2World itself, in sub-steps
    else
        world_->Step(dt, kVelocityIterations, kPositionIterations);
    if (timeSolve_) lastSolveCpu_ = ThreadCpuSeconds() - solveStart;
    stepping_ = false;
    // Automatic clearing is off, so without this call the forces of this step would act again in
    // the next one.
    world_->ClearForces();
    // A pair kept at 0 through a rebuild has now had its chance to touch again. If it did, its
    // count is above 0 and it stays; if not, it has parted and its next touch counts as new.
    std::erase_if(touching_, [](const auto& t) { return t.second <= 0; });
    // Parents write their placement before their children, or a child body would be carried
    // off its own by its parent's write. Keys are unique, so the order is the same every run.
    writeOrder_.clear();
    // Depth fills the high half of the key and the index the low half: a body at depth 2 and index
    // 5 gets 2 << 32 | 5 and sorts after all bodies at depth 0 or 1.
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        writeOrder_.emplace_back(uint64_t(Depth(bodies_[i]->transform())) << 32 | i, bodies_[i]);
    std::sort(writeOrder_.begin(), writeOrder_.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [key, b] : writeOrder_) b->FinishStep();
    for (SoftBody2D* s : blobs_) s->AfterStep();
    CollectSoftContacts();
}

// ---- contacts ------------------------------------------------------------------------------------

void Physics2DWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    if (!ca || !cb || ca == cb) return;
    // A fixture contact of a pair already listed (touching, or held through a rebuild) adds to
    // the count and is no new touch.
    const auto [listed, isNew] = touching_.try_emplace(PairKey(ca->serial(), cb->serial()), 0);
    // For a collider of two fixtures resting on a floor the count goes 0, 1, 2, and only the first
    // contact gets past the next line. EndContact counts back down, so the pair is listed until
    // both have parted.
    ++listed->second;
    if (!isNew) return;

    // Pending needs a.serial < b.serial, whichever way round Box2D names the fixtures.
    const bool swap = cb->serial() < ca->serial();
    Pending p;
    p.trigger = fa->IsSensor() || fb->IsSensor();
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    p.pointCount = p.trigger ? 0 : contact->GetManifold()->pointCount;
    for (int i = 0; i < p.pointCount; ++i) {
        p.points[i] = ToVec2(wm.points[i]);
        p.separations[i] = wm.separations[i];
    }
    p.normal = ToVec2(wm.normal) * (swap ? -1.0f : 1.0f);  // Box2D's runs from fixture A to B
    // A trigger has no contact points, so the velocities are taken halfway between the two mass
    // centres: (0, 0) and (4, 2) give (2, 1).
    const b2Vec2 at = p.pointCount > 0
                          ? wm.points[0]
                          : 0.5f * (fa->GetBody()->GetWorldCenter() + fb->GetBody()->GetWorldCenter());
    // Velocity at the point, so a body's spin counts as well. It is read now because the solver
    // has not yet answered this touch; after the step it would be the velocity of the rebound.
    Vec2 va = ToVec2(fa->GetBody()->GetLinearVelocityFromWorldPoint(at));
    Vec2 vb = ToVec2(fb->GetBody()->GetLinearVelocityFromWorldPoint(at));
    // Collider and velocity change places together so that they still belong to the same party.
    // The normal has already been turned above.
    if (swap) {
        std::swap(ca, cb);
        std::swap(va, vb);
    }
    // Held as Refs, since a handler may destroy a party before its report is handed out.
    p.a = {Ref<Collider2D>(ca), Ref<Rigidbody2D>(ca->attachedRigidbody()), {}, ca->serial()};
    p.b = {Ref<Collider2D>(cb), Ref<Rigidbody2D>(cb->attachedRigidbody()), {}, cb->serial()};
    p.velocityA = va;
    p.velocityB = vb;
    Queue(p);
}

void Physics2DWorld::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    auto at = touching_.find(PairKey(ca->serial(), cb->serial()));
    // Does nothing for an unlisted pair, or while other fixture contacts of the pair remain: a
    // count of 2 drops to 1 and the pair stays listed.
    if (at == touching_.end() || --at->second > 0) return;
    // While holding_ is set the entry stays at 0, so that BeginContact finds it and raises no
    // second report. Simulate removes it if the next step finds no touch.
    if (holding_)
        at->second = 0;
    else
        touching_.erase(at);
}

void Physics2DWorld::CollectSoftContacts() {
    for (const soft::ContactBegin& begin : soft_->ContactBegins()) {
        auto* blob = reinterpret_cast<SoftBody2D*>(soft_->UserData(begin.blob));
        if (!blob) continue;
        Party mine{{}, {}, Ref<SoftBody2D>(blob), blob->serial()};
        Vec2 myVelocity = soft_->Velocity(begin.blob);
        Party other;
        Vec2 otherVelocity{0.0f, 0.0f};
        // A soft contact is with either a fixture or another blob; the party of a blob has no
        // collider and no rigidbody.
        if (begin.fixture) {
            Collider2D* c = ColliderOf(begin.fixture);
            if (!c) continue;
            other = {Ref<Collider2D>(c), Ref<Rigidbody2D>(c->attachedRigidbody()), {}, c->serial()};
            otherVelocity =
                ToVec2(begin.fixture->GetBody()->GetLinearVelocityFromWorldPoint(ToB2(begin.point)));
        } else {
            auto* o = reinterpret_cast<SoftBody2D*>(soft_->UserData(begin.otherBlob));
            if (!o) continue;
            other = {{}, {}, Ref<SoftBody2D>(o), o->serial()};
            otherVelocity = soft_->Velocity(begin.otherBlob);
        }
        // trigger stays false here, so soft contacts are delivered through OnCollisionEnter2D, and
        // the separation is left at 0.
        Pending p;
        p.pointCount = 1;
        p.points[0] = begin.point;
        // The solver's normal runs from the other party toward the blob.
        if (mine.serial < other.serial) {
            p.a = mine, p.b = other, p.velocityA = myVelocity, p.velocityB = otherVelocity;
            // Here the blob is a, so the normal from other to blob runs from b to a and has to be
            // turned. In the other branch it already runs from a to b.
            p.normal = -begin.normal;
        } else {
            p.a = other, p.b = mine, p.velocityA = otherVelocity, p.velocityB = myVelocity;
            p.normal = begin.normal;
        }
        Queue(p);
    }
}

// Moves p into pending_, so the caller must not read it afterwards. The first report of a pair is
// kept, and later ones are dropped until DeliverReports clears the keys.
void Physics2DWorld::Queue(Pending& p) {
    // A touch that ended and began again within one step is still one touch.
    if (!pendingPairs_.insert(PairKey(p.a.serial, p.b.serial)).second) return;
    pending_.push_back(std::move(p));
}

void Physics2DWorld::DeliverReports() {
    if (pending_.empty()) return;
    // Handlers run on a list of their own: a touch queued meanwhile goes into pending_ for the
    // next delivery and cannot disturb this loop. Swapping also lets both vectors keep their
    // storage.
    delivering_.swap(pending_);
    pendingPairs_.clear();
    // Pairs are unique in the list, so this order is total: the same whatever order they came in.
    std::sort(delivering_.begin(), delivering_.end(), [](const Pending& x, const Pending& y) {
        // Pairs (2, 9), (2, 5) and (1, 7) are handed out as (1, 7), (2, 5), (2, 9).
        return x.a.serial != y.a.serial ? x.a.serial < y.a.serial : x.b.serial < y.b.serial;
    });
    // Index loop: handlers may destroy either party (then it hears nothing more) or anything else.
    for (std::size_t i = 0; i < delivering_.size(); ++i) {
        // The older party hears first. Deliver looks up both objects anew on each call, so if the
        // first handler destroys or deactivates one of them, the second call does nothing.
        Deliver(delivering_[i], true);
        Deliver(delivering_[i], false);
    }
    delivering_.clear();
}

namespace {

// The party's object, or null once it (its collider or soft body) is gone or inactive.
template <class P>
GameObject* ObjectOf(const P& party) {
    Component* c = party.collider ? static_cast<Component*>(party.collider.Get())
                                  : static_cast<Component*>(party.softBody.Get());
    // Only the object's active state is asked, not whether the component itself is enabled.
    if (!c || !c->gameObject().activeInHierarchy()) return nullptr;
    return &c->gameObject();
}

}  // namespace

void Physics2DWorld::Deliver(const Pending& p, bool toA) {
    const Party& own = toA ? p.a : p.b;
    const Party& other = toA ? p.b : p.a;
    GameObject* ownObject = ObjectOf(own);
    GameObject* otherObject = ObjectOf(other);
    if (!ownObject || !otherObject) return;

    Collision2D c;
    c.gameObject = Ref<GameObject>(otherObject);
    c.collider = other.collider;
    c.rigidbody = other.rigidbody;
    c.softBody = other.softBody;
    c.ownCollider = own.collider;
    c.ownRigidbody = own.rigidbody;
    c.ownSoftBody = own.softBody;
    // With a moving at (3, 0) and b at (-1, 0), a is told (4, 0) and b is told (-4, 0).
    c.relativeVelocity = toA ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
    c.contactCount = p.pointCount;
    const Vec2 normal = toA ? -p.normal : p.normal;  // toward the receiving side
    for (int i = 0; i < p.pointCount; ++i) c.contacts[i] = {p.points[i], normal, p.separations[i]};

    if (p.trigger) {
        if (Collider2D* col = own.collider.Get()) col->TriggerEnterEvent.Invoke(c);
        return;
    }

    auto send = [&](GameObject& target) {
        // Handlers may add or remove components, so the receivers are listed beforehand as Refs.
        // One destroyed by an earlier handler reads as null and is skipped; one added during the
        // loop does not hear this report.
        receivers_.clear();
        for (const auto& comp : target.components())
            if (!dynamic_cast<Transform*>(comp.get())) receivers_.emplace_back(comp.get());
        for (std::size_t i = 0; i < receivers_.size(); ++i)
            if (Component* r = receivers_[i].Get()) r->OnCollisionEnter2D(c);
        receivers_.clear();
    };
    send(*ownObject);
    // A body hears about the colliders on its children too.
    if (Rigidbody2D* rb = own.rigidbody.Get();
        rb && &rb->gameObject() != ownObject && ObjectOf(other) && rb->gameObject().activeInHierarchy())
        send(rb->gameObject());
}

// ---- queries -------------------------------------------------------------------------------------

namespace {

// Box2D offers fixtures in the order of its tree, so the lowest serial is kept to make the answer
// independent of it. Returning true asks for the next fixture.
class PointQuery final : public b2QueryCallback {
public:
    PointQuery(b2Vec2 p, LayerMask mask, bool triggers) : p_(p), mask_(mask), triggers_(triggers) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        // The tree compares bounding boxes only, so the exact test is still needed. Edge and chain
        // shapes contain no point in Box2D, so an edge collider is never found here.
        if (!c || !Accepts(*f, *c, mask_, triggers_) || !f->TestPoint(p_)) return true;
        if (!found || c->serial() < found->serial()) found = c;
        return true;
    }
    Collider2D* found = nullptr;

private:
    b2Vec2 p_;
    LayerMask mask_;
    bool triggers_;
};

class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(b2Vec2 c, float r, LayerMask mask, bool triggers, std::vector<Collider2D*>& out)
        : mask_(mask), triggers_(triggers), out_(out) {
        // The circle sits at its own origin and at_ carries the position; setting both to the
        // centre would shift it twice.
        circle_.m_p.SetZero();
        circle_.m_radius = r;
        at_.Set(c, 0.0f);
    }
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !Accepts(*f, *c, mask_, triggers_)) return true;
        // A collider made of several fixtures, or a chain offered once per segment, is listed a
        // single time.
        if (std::find(out_.begin(), out_.end(), c) != out_.end()) return true;
        const b2Shape* shape = f->GetShape();
        // A chain has one child per segment, and one overlapping child is enough.
        for (int i = 0; i < shape->GetChildCount(); ++i)
            if (b2TestOverlap(&circle_, 0, shape, i, at_, f->GetBody()->GetTransform())) {
                out_.push_back(c);
                break;
            }
        return true;
    }

private:
    b2CircleShape circle_;
    b2Transform at_;
    LayerMask mask_;
    bool triggers_;
    std::vector<Collider2D*>& out_;
};

// The returned value steers Box2D: -1 passes over a fixture, and a fraction cuts the ray off
// there. After a hit at 0.6, only the part up to 0.6 is searched, so a later hit at 0.2 replaces
// it.
class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !Accepts(*f, *c, mask_, triggers_)) return -1.0f;  // as if it were not there
        if (!found || fraction < this->fraction) {
            found = c;
            this->point = point;
            this->normal = normal;
            this->fraction = fraction;
        }
        return fraction;  // only nearer hits from now on
    }
    Collider2D* found = nullptr;
    b2Vec2 point, normal;
    float fraction = 1.0f;

private:
    LayerMask mask_;
    bool triggers_;
};

}  // namespace

Collider2D* Physics2DWorld::OverlapPoint(Vec2 point, LayerMask mask, bool hitTriggers) {
    SyncTransforms();
    PointQuery q(ToB2(point), mask, hitTriggers);
    // A small box around the point is enough to find candidates; PointQuery then tests the point
    // itself.
    b2AABB box;
    box.lowerBound = ToB2(point) - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = ToB2(point) + b2Vec2(1e-4f, 1e-4f);
    world_->QueryAABB(&q, box);
    return q.found;
}

Collider2D* Physics2DWorld::OverlapCircle(Vec2 center, float radius, LayerMask mask,
                                          std::vector<Collider2D*>* out, bool hitTriggers) {
    SyncTransforms();
    std::vector<Collider2D*> found;
    // Refuses zero, negative and NaN radii, leaving `out` as it was.
    if (!(radius > 0.0f)) return nullptr;
    CircleQuery q(ToB2(center), radius, mask, hitTriggers, found);
    b2AABB box;
    box.lowerBound = ToB2(center) - b2Vec2(radius, radius);
    box.upperBound = ToB2(center) + b2Vec2(radius, radius);
    world_->QueryAABB(&q, box);
    // Sorted by serial because the tree's order is arbitrary; the front is then the oldest
    // collider.
    std::sort(found.begin(), found.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->serial() < b->serial(); });
    if (out) out->insert(out->end(), found.begin(), found.end());
    return found.empty() ? nullptr : found.front();
}

bool Physics2DWorld::Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastHit2D& hit,
                             bool hitTriggers) {
    // Cleared before any early return, so a miss never leaves an earlier hit in place.
    hit = {};
    const float len = glm::length(direction);
    if (!(len > 0.0f) || !(distance > 0.0f) || !std::isfinite(origin.x) || !std::isfinite(origin.y))
        return false;
    SyncTransforms();
    // An infinite distance is cut to kMaxRayLength, which keeps the end point finite for an
    // ordinary origin and direction.
    const float reach = std::min(distance, kMaxRayLength);
    // The direction need not be of unit length: (0, 5) with a reach of 10 from the origin ends at
    // (0, 10).
    const Vec2 end = origin + direction / len * reach;
    RayQuery q(mask, hitTriggers);
    world_->RayCast(&q, ToB2(origin), ToB2(end));
    if (!q.found) return false;
    hit.collider = Ref<Collider2D>(q.found);
    hit.rigidbody = Ref<Rigidbody2D>(q.found->attachedRigidbody());
    hit.point = ToVec2(q.point);
    hit.normal = ToVec2(q.normal);
    hit.fraction = q.fraction;
    // The fraction is a share of reach, not of the distance asked for: 0.25 of a reach of 10 is
    // 2.5 units.
    hit.distance = q.fraction * reach;
    return true;
}

bool Physics2DWorld::Linecast(Vec2 from, Vec2 to, LayerMask mask, RaycastHit2D& hit, bool hitTriggers) {
    // Equal end points give length 0, which Raycast refuses, so the result is false and hit is
    // cleared.
    const float len = glm::distance(from, to);
    if (!Raycast(from, to - from, len, mask, hit, hitTriggers)) return false;
    return true;
}

}  // namespace engine
