/*
 * Steps soft ring blobs together with the b2World they live in and hands out generation-checked
 * ids for them. Blobs sit packed in one array, and slots map an id to a blob's current place
 * there. Step splits its time into sub-steps: Box2D moves its bodies first, the rings are
 * predicted, then several passes correct ring shape, blob pairs and fixtures in that order before
 * velocities, friction and touches are worked out. FinishStep then compares the touches with those
 * of the previous step to report new contacts. The queries and setters further down go through
 * Find, so a stale id gives an empty or zero answer or does nothing.
 */
#include "engine/physics2d/softbody/SoftWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <utility>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_timer.h>
#include <box2d/b2_world.h>

#include "engine/physics2d/softbody/B2Convert.h"
#include "engine/physics2d/softbody/RingGeometry.h"

namespace engine::soft {

namespace {

// How far a ring's points may move during a sub-step's passes beyond its box at the start and
// still meet everything near them.
constexpr float kBoundsSlack = 0.05f;
constexpr int kMinPoints = 6;
constexpr int kMaxPoints = 64;

// Rotates v counter-clockwise by the angle whose cosine is c and sine is s: with c = 0 and s = 1,
// (1, 0) becomes (0, 1).
Vec2 Turn(Vec2 v, float c, float s) {
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool Finite(float f) {
    return std::isfinite(f);
}

}  // namespace

SoftWorld::SoftWorld(b2World& world, const SoftWorldDef& def) : world_(world) {
    SetDef(def);
    bodies_.Reserve(64);
    frames_.reserve(16);
}

void SoftWorld::SetDef(const SoftWorldDef& def) {
    assert(def.subSteps >= 1 && def.passes >= 1 && "a soft world needs at least one sub-step and pass");
    assert(def.skin > 0.0f && def.touchSlop >= 0.0f && def.touchSlop <= def.skin &&
           "the touch slop lies between 0 and the skin");
    def_ = def;
    def_.subSteps = std::max(1, def_.subSteps);
    def_.passes = std::max(1, def_.passes);
    // Where asserts are compiled out, a slop larger than the skin is cut down to it: slop 0.05
    // with skin 0.03 is stored as 0.03.
    def_.touchSlop = std::clamp(def_.touchSlop, 0.0f, def_.skin);
}

void SoftWorld::Reserve(int blobs) {
    blobs_.reserve(blobs);
    slots_.reserve(blobs);
    rings_.reserve(blobs);
    ReserveScratch(blobs);
}

void SoftWorld::ReserveScratch(int blobs) {
    // Bounds that play never reaches: a blob touches a handful of fixtures and neighbours.
    // The list being reported is never grown here: the caller may be walking it.
    spareBegins_.reserve(8 * blobs);
    fixtures_.Reserve(blobs, 16 * blobs);
    // The pair bound is every possible pair, capped at 16 per blob. For 10 blobs that is min(45,
    // 160) = 45, for 40 blobs min(780, 640) = 640; the cap takes over above 33 blobs.
    pairs_.Reserve(blobs, blobs * kMaxPoints, std::min(blobs * (blobs - 1) / 2, 16 * blobs));
}

BlobId SoftWorld::CreateBlob(const BlobDef& def) {
    const bool valid = def.radius > 0.0f && Finite(def.radius) && def.mass > 0.0f && Finite(def.mass) &&
                       def.points >= kMinPoints && def.points <= kMaxPoints && Finite(def.center.x) &&
                       Finite(def.center.y);
    assert(valid && "BlobDef needs radius > 0, mass > 0 and 6..64 points at a finite centre");
    // Where asserts are compiled out, a bad definition yields a default id and leaves slots and
    // blobs untouched.
    if (!valid) return {};

    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back(Slot{});
    }
    Slot& slot = slots_[index];
    // A reused slot keeps the generation DestroyBlob advanced, so ids handed out for its former
    // blob do not match the new one.
    const BlobId id{index, slot.generation};
    slot.dense = int(blobs_.size());
    blobs_.emplace_back();
    blobs_.back().Init(def, id);

    // Step refills rings_ with one pointer per blob, so room made here spares it an allocation.
    // The pointers are rebuilt there each time because adding or erasing blobs can move them.
    rings_.reserve(blobs_.size());
    ReserveScratch(int(blobs_.size()));
    return id;
}

void SoftWorld::DestroyBlob(BlobId id) {
    if (!IsValid(id)) return;
    Slot& slot = slots_[id.index];
    const int dense = slot.dense;
    blobs_.erase(blobs_.begin() + dense);
    // Erasing closes the gap and keeps the order, so every later blob moves down one place and its
    // slot must follow. With A, B, C at 0, 1, 2, destroying B puts C at 1; without this, C's id
    // would lead past the end.
    for (int i = dense; i < int(blobs_.size()); ++i) slots_[blobs_[i].id.index].dense = i;
    slot.dense = -1;
    // Advancing the generation makes outstanding ids for this slot stale at once. On wrap-around
    // it goes to 1 and skips 0.
    slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
    freeSlots_.push_back(id.index);
}

bool SoftWorld::IsValid(BlobId id) const {
    return id.index < slots_.size() && slots_[id.index].dense >= 0 &&
           slots_[id.index].generation == id.generation && !id.IsNull();
}

detail::Blob* SoftWorld::Find(BlobId id) {
    // The pointer aims into the packed array, so it must not be kept across CreateBlob or
    // DestroyBlob.
    return IsValid(id) ? &blobs_[slots_[id.index].dense] : nullptr;
}

const detail::Blob* SoftWorld::Find(BlobId id) const {
    return IsValid(id) ? &blobs_[slots_[id.index].dense] : nullptr;
}

namespace {

// Wall-clock milliseconds for the profile, read only while profiling: outside it a step reads no
// clock at all.
class StageClock {
public:
    explicit StageClock(bool on) : on_(on) {}
    void Reset() {
        if (on_) timer_.Reset();
    }
    float Ms() const { return on_ ? timer_.GetMilliseconds() : 0.0f; }

private:
    bool on_;
    b2Timer timer_;
};

}  // namespace

void SoftWorld::Step(float dt) {
    StageClock total(profiling_);
    profile_ = {};
    spareBegins_.clear();
    spareBegins_.reserve(begins_.capacity());
    // Written as a negated test so that NaN is refused along with zero and negative times. The
    // swap then publishes the list just cleared, so contacts of the previous step are not reported
    // a second time.
    if (!(dt > 0.0f) || !Finite(dt)) {
        std::swap(begins_, spareBegins_);
        return;
    }

    const int subSteps = def_.subSteps;
    const float h = dt / float(subSteps);
    const Vec2 gravity = detail::ToVec(world_.GetGravity());
    // With a skin of 0.03 and a slop of 0.01 this comes to 0.09 of room around each ring.
    const float margin = def_.skin + def_.touchSlop + kBoundsSlack;
    const detail::FixtureParams fp{def_.skin, def_.touchSlop, h};

    for (detail::Blob& b : blobs_) b.touches.clear();
    rings_.clear();
    for (detail::Blob& b : blobs_) rings_.push_back(&b);
    FindFrames();
    // Forces the game applied for this step act over all of it, not just the first sub-step.
    const bool autoClear = world_.GetAutoClearForces();
    world_.SetAutoClearForces(false);

    for (int s = 0; s < subSteps; ++s) {
        // Capture has to run before the Box2D step and Refresh after it, because fixtures are
        // tested along the way from a body's old pose to its new one.
        bodies_.Capture(world_);
        world_.Step(h, def_.velocityIterations, def_.positionIterations);
        if (profiling_) profile_.box2d += world_.GetProfile().step;
        bodies_.Refresh();

        StageClock timer(profiling_);
        timer.Reset();
        for (detail::Blob& b : blobs_) {
            b.Predict(h, gravity, def_.maxRelativeSpeed);
            b.ResetSubStep();
            b.ComputeBounds(margin);
        }
        float shapeMs = timer.Ms();

        timer.Reset();
        // The margin is already passed to ComputeBounds above, so the query adds none.
        fixtures_.Gather(world_, blobs_, bodies_, filter_, def_.skin, 0.0f);
        float fixtureMs = timer.Ms();
        float pairMs = 0.0f;

        for (int pass = 0; pass < def_.passes; ++pass) {
            timer.Reset();
            // Each ring's own constraints touch only its points, so all edges may go first.
            detail::SolveRingEdges(rings_.data(), int(rings_.size()), h);
            for (detail::Blob& b : blobs_) b.SolveShape(h, b.repairSteps > 0);
            shapeMs += timer.Ms();

            timer.Reset();
            // Pairs are looked up once per sub-step, after the first shape correction, and reused
            // by the later passes.
            if (pass == 0) pairs_.FindPairs(blobs_);
            pairs_.Solve(blobs_, def_.skin, def_.touchSlop);
            pairMs += timer.Ms();

            // Fixtures last, so that nothing after them in the pass pushes a point into a wall.
            timer.Reset();
            fixtures_.Solve(blobs_, bodies_, fp);
            fixtureMs += timer.Ms();
        }

        timer.Reset();
        // Friction works on velocities, so these must be derived from the corrected positions
        // first. The time of this whole stage, friction and touch collection included, is counted
        // under constraints.
        for (detail::Blob& b : blobs_) b.UpdateVelocities(h);
        pairs_.ApplyFriction(blobs_, h);
        fixtures_.ApplyFriction(blobs_, bodies_, h);
        for (detail::Blob& b : blobs_) b.DampWobble(h);
        fixtures_.CollectTouches(blobs_);
        pairs_.CollectTouches(blobs_);
        shapeMs += timer.Ms();

        profile_.constraints += shapeMs;
        profile_.fixtures += fixtureMs;
        profile_.blobPairs += pairMs;
    }
    // Auto-clear was off during the sub-steps, so the forces are cleared once here. If the game
    // had it off itself, they stay for the game to clear.
    if (autoClear) world_.ClearForces();
    world_.SetAutoClearForces(autoClear);
    FinishStep();
    profile_.step = total.Ms();
}

// Picks for each blob the enabled kinematic body whose solid fixtures' joint box holds the blob's
// centroid, or none. It runs once per Step, before the first sub-step, so the choice holds for all
// of them.
void SoftWorld::FindFrames() {
    frames_.clear();
    for (b2Body* b = world_.GetBodyList(); b != nullptr; b = b->GetNext()) {
        // A disabled body has no broad-phase proxies, so GetAABB below would have no box to read.
        if (b->GetType() != b2_kinematicBody || !b->IsEnabled()) continue;
        Frame f;
        f.body = b;
        bool any = false;
        for (const b2Fixture* fx = b->GetFixtureList(); fx != nullptr; fx = fx->GetNext()) {
            if (fx->IsSensor()) continue;
            for (int c = 0; c < fx->GetShape()->GetChildCount(); ++c) {
                const b2AABB& box = fx->GetAABB(c);
                const Vec2 lo = detail::ToVec(box.lowerBound);
                const Vec2 hi = detail::ToVec(box.upperBound);
                f.lo = any ? glm::min(f.lo, lo) : lo;
                f.hi = any ? glm::max(f.hi, hi) : hi;
                any = true;
            }
        }
        if (any) frames_.push_back(f);
    }
    for (detail::Blob& blob : blobs_) {
        blob.frame = nullptr;
        if (def_.maxRelativeSpeed <= 0.0f) continue;
        const Vec2 c = blob.Centroid();
        float best = 0.0f;
        for (const Frame& f : frames_) {
            if (c.x < f.lo.x || c.x > f.hi.x || c.y < f.lo.y || c.y > f.hi.y) continue;
            const float area = (f.hi.x - f.lo.x) * (f.hi.y - f.lo.y);
            // Among nested boxes the smallest wins: a 10 by 4 box (area 40) inside a 40 by 30 one
            // (1200) is chosen whatever the body order.
            if (blob.frame == nullptr || area < best) {
                blob.frame = f.body;
                best = area;
            }
        }
    }
}

void SoftWorld::FinishStep() {
    for (detail::Blob& blob : blobs_) {
        // A crossed ring gets a few steps of strong pull toward its rest shape, which uncrosses it.
        if (detail::RingCrossesItself(blob.x.data(), blob.count)) {
            // The count is refilled as long as the ring is still crossed and runs down only
            // afterwards. With repairSteps at 3, a ring that uncrosses in the next step gets the
            // strong pull in that step and the two after it.
            blob.repairSteps = def_.repairSteps;
        } else if (blob.repairSteps > 0) {
            --blob.repairSteps;
        }
        for (const detail::Touch& t : blob.touches) {
            // A touch counts as new only if the same party is missing from the previous step's
            // list, so a contact that lasts is reported once, and one that is absent for a whole
            // step is reported again.
            bool before = false;
            for (const detail::Touch& o : blob.lastTouches) before = before || o.SameParty(t);
            if (before) continue;
            ContactBegin c;
            c.blob = blob.id;
            c.fixture = const_cast<b2Fixture*>(t.fixture);
            c.otherBlob = t.blob;
            c.point = t.point;
            c.normal = t.normal;
            spareBegins_.push_back(c);
        }
        // The current touches become the ones to compare with next time. The older list ends up in
        // touches, which Step clears before use.
        std::swap(blob.touches, blob.lastTouches);
    }
    std::swap(begins_, spareBegins_);
}

// Call this when a fixture goes away. Touches are matched by address, so a new fixture allocated
// at the same address could otherwise pass for one already touched and its first contact would go
// unreported.
void SoftWorld::ForgetFixture(const b2Fixture* fixture) {
    for (detail::Blob& blob : blobs_) {
        std::erase_if(blob.lastTouches, [&](const detail::Touch& t) { return t.fixture == fixture; });
        std::erase_if(blob.touches, [&](const detail::Touch& t) { return t.fixture == fixture; });
    }
}

// The span views the ring's own points rather than a copy, so the next Step or SetTransform shows
// through it.
std::span<const Vec2> SoftWorld::Outline(BlobId id) const {
    const detail::Blob* b = Find(id);
    if (b == nullptr) return {};
    return b->x;
}

// Pushes each point out by the skin along the normal of the line joining its neighbours, and
// returns how many were written; a short buffer gets only the first points. With neighbours at (0,
// -1) and (0, 1) the normal is (2, 0), so a skin of 0.03 shifts the point by (0.03, 0).
int SoftWorld::SurfaceOutline(BlobId id, std::span<Vec2> out) const {
    const detail::Blob* b = Find(id);
    if (b == nullptr) return 0;
    const int n = std::min(int(out.size()), b->count);
    for (int i = 0; i < n; ++i) {
        const Vec2 before = b->x[i == 0 ? b->count - 1 : i - 1];
        const Vec2 after = b->x[i + 1 == b->count ? 0 : i + 1];
        const Vec2 normal = detail::RightPerp(after - before);
        const float len = glm::length(normal);
        // Neighbours that coincide give no direction to divide by, so the point is left where it
        // is.
        out[i] = len > 1e-9f ? b->x[i] + normal * (def_.skin / len) : b->x[i];
    }
    return n;
}

std::span<const Vec2> SoftWorld::RestOutline(BlobId id) const {
    const detail::Blob* b = Find(id);
    if (b == nullptr) return {};
    return b->rest;
}

// A stale id gives (0, 0), which a blob at the origin gives too; ask IsValid where the difference
// matters.
Vec2 SoftWorld::Center(BlobId id) const {
    const detail::Blob* b = Find(id);
    return b != nullptr ? b->Centroid() : Vec2{0.0f, 0.0f};
}

// The fitted rotation is read as a (cosine, sine) pair, so (0, 1) gives 90. The result lies
// between -180 and 180 and does not count full turns.
float SoftWorld::Angle(BlobId id) const {
    const detail::Blob* b = Find(id);
    if (b == nullptr) return 0.0f;
    const Vec2 r = b->FitRotation(b->Centroid());
    return std::atan2(r.y, r.x) * kRad2Deg;
}

Vec2 SoftWorld::Velocity(BlobId id) const {
    const detail::Blob* b = Find(id);
    if (b == nullptr) return {0.0f, 0.0f};
    Vec2 sum{0.0f, 0.0f};
    for (const Vec2& v : b->v) sum += v;
    return sum / float(b->count);
}

float SoftWorld::Area(BlobId id) const {
    const detail::Blob* b = Find(id);
    return b != nullptr ? b->Area() : 0.0f;
}

float SoftWorld::RestArea(BlobId id) const {
    const detail::Blob* b = Find(id);
    return b != nullptr ? b->restArea : 0.0f;
}

float SoftWorld::Radius(BlobId id) const {
    const detail::Blob* b = Find(id);
    return b != nullptr ? b->radius : 0.0f;
}

float SoftWorld::Mass(BlobId id) const {
    const detail::Blob* b = Find(id);
    return b != nullptr ? b->mass : 0.0f;
}

uint64_t SoftWorld::UserData(BlobId id) const {
    const detail::Blob* b = Find(id);
    return b != nullptr ? b->userData : 0;
}

void SoftWorld::SetTransform(BlobId id, Vec2 center, float angleDegrees) {
    assert(Finite(center.x) && Finite(center.y) && Finite(angleDegrees) && "a blob's place must be finite");
    detail::Blob* b = Find(id);
    if (b == nullptr) return;
    const Vec2 c = b->Centroid();
    const Vec2 r = b->FitRotation(c);
    // The angle asked for is absolute, so only the difference from the present one is applied: a
    // blob at 30 degrees sent to 90 turns by 60. Its current deformation is carried along rather
    // than reset.
    const float turn = angleDegrees * kDeg2Rad - std::atan2(r.y, r.x);
    const float cs = std::cos(turn);
    const float sn = std::sin(turn);
    for (int i = 0; i < b->count; ++i) {
        b->x[i] = center + Turn(b->x[i] - c, cs, sn);
        // The previous position moves too, so the jump does not look like a path travelled from
        // the old place.
        b->prev[i] = b->x[i];
        b->v[i] = Turn(b->v[i], cs, sn);
    }
}

void SoftWorld::SetVelocity(BlobId id, Vec2 velocity) {
    assert(Finite(velocity.x) && Finite(velocity.y) && "a blob's velocity must be finite");
    if (detail::Blob* b = Find(id)) std::fill(b->v.begin(), b->v.end(), velocity);
}

void SoftWorld::ApplyLinearImpulse(BlobId id, Vec2 impulse) {
    assert(Finite(impulse.x) && Finite(impulse.y) && "an impulse must be finite");
    detail::Blob* b = Find(id);
    if (b == nullptr) return;
    // Every point gets the same change, so the impulse adds no spin: an impulse of 6 on a mass of
    // 2 raises each point's speed along it by 3.
    const Vec2 dv = impulse / b->mass;
    for (Vec2& v : b->v) v += dv;
}

void SoftWorld::SetSoftness(BlobId id, float softness) {
    if (detail::Blob* b = Find(id)) b->SetSoftness(softness);
}

void SoftWorld::SetFriction(BlobId id, float friction) {
    // Negative values become 0, and so does NaN, since std::max keeps its first argument when the
    // comparison fails.
    if (detail::Blob* b = Find(id)) b->friction = std::max(0.0f, friction);
}

void SoftWorld::SetDamping(BlobId id, float damping) {
    if (detail::Blob* b = Find(id)) b->damping = std::max(0.0f, damping);
}

void SoftWorld::SetGravityScale(BlobId id, float scale) {
    if (detail::Blob* b = Find(id)) b->gravityScale = scale;
}

void SoftWorld::SetFilter(BlobId id, const BlobFilter& filter) {
    if (detail::Blob* b = Find(id)) b->filter = filter;
}

void SoftWorld::SetUserData(BlobId id, uint64_t userData) {
    if (detail::Blob* b = Find(id)) b->userData = userData;
}

}  // namespace engine::soft
