#include "app/DropPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"

using engine::Vec2;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr const char* kThornTag = "Thorn";
// Longest fall looked at, and the length of one look along a slope (metres).
constexpr float kFallReach = 40;
constexpr float kSlideStep = 0.4f;
constexpr float kTravelLimit = 60;

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 Perp(Vec2 v) {
    return {-v.y, v.x};
}

// Gravity's pull along a surface with normal `n`.
Vec2 AlongSurface(Vec2 down, Vec2 n) {
    return down - glm::dot(down, n) * n;
}

}  // namespace

DropPlanner::DropPlanner(engine::Physics2DWorld& world, Vec2 gravity) : world_(world) {
    const float g = glm::length(gravity);
    down_ = g > 1e-6f ? gravity / g : Vec2{0, -1};
}

bool DropPlanner::IsThorn(const engine::Collider2D& collider) const {
    return collider.gameObject().CompareTag(kThornTag);
}

DropPlanner::Hit DropPlanner::CastBody(const LooseBody& body, Vec2 from, Vec2 dir, float distance) const {
    // Three rays across the body: its middle and both flanks, where its outline is 0.6 r ahead
    // of the centre.
    const Vec2 side = Perp(dir);
    Hit best;
    for (int k = -1; k <= 1; ++k) {
        const Vec2 origin = from + side * (0.8f * body.radius * float(k));
        const float lead = k == 0 ? body.radius : 0.6f * body.radius;
        engine::RaycastHit2D hit;
        Vec2 start = origin;
        float reach = distance + lead;
        // Step past the body's own collider and anything else the ray should ignore.
        for (int tries = 0; tries < 4; ++tries) {
            if (!world_.Raycast(start, dir, reach, engine::LayerMask::Everything(), hit, false)) break;
            if (hit.collider.Get() != body.own) break;
            const float skip = hit.distance + 0.01f;
            start += dir * skip;
            reach -= skip;
            hit = {};
        }
        if (!hit) continue;
        const float travelled = glm::length(hit.point - origin);
        const float advance = std::max(0.0f, travelled - lead);
        if (!best.any || advance < best.advance) {
            best.any = true;
            best.advance = advance;
            best.normal = hit.normal;
            best.thorn = IsThorn(*hit.collider);
        }
    }
    return best;
}

Fate DropPlanner::Settle(const LooseBody& body, Vec2 at) const {
    std::vector<engine::Collider2D*> near;
    const float reach = body.radius * 1.1f + (body.bomb ? kBombMargin : 0.05f);
    world_.OverlapCircle(at, reach, engine::LayerMask::Everything(), &near, false);
    for (const engine::Collider2D* c : near)
        if (c != body.own && IsThorn(*c)) return Fate::Thorn;
    return Fate::Rests;
}

Fate DropPlanner::Predict(const LooseBody& body, Vec2 down) const {
    const float restSlope = std::sin(kRestSlopeDegrees * kPi / 180.0f);
    Vec2 pos = body.position;
    Vec2 dir = down;
    Vec2 surface{0, 0};  // the normal of what the body slides on; zero while it falls
    float travelled = 0;
    for (int i = 0; i < 200 && travelled < kTravelLimit; ++i) {
        const bool falling = surface == Vec2{0, 0};
        const Hit hit = CastBody(body, pos, dir, falling ? kFallReach : kSlideStep);
        if (hit.any) {
            if (hit.thorn) return Fate::Thorn;
            pos += dir * hit.advance;
            travelled += hit.advance;
            const Vec2 slope = AlongSurface(down, hit.normal);
            // Flat enough to hold it, or a corner whose other side pushes it back: it stops.
            if (glm::length(slope) < restSlope) return Settle(body, pos);
            if (!falling && glm::dot(slope, surface) < -1e-3f) return Settle(body, pos);
            surface = hit.normal;
            dir = glm::normalize(slope);
            if (hit.advance < 1e-4f) {
                // Pressed against the new surface already: take one step along it.
                pos += surface * 0.01f;
            }
            continue;
        }
        if (falling) return Fate::Unknown;  // nothing below: it leaves the board
        pos += dir * kSlideStep;
        travelled += kSlideStep;
        // Still on the surface, or did it run off the edge?
        engine::RaycastHit2D under;
        if (!world_.Raycast(pos, -surface, body.radius + 0.3f, engine::LayerMask::Everything(), under,
                            false) ||
            under.collider.Get() == body.own) {
            surface = {0, 0};
            dir = down;
            continue;
        }
        if (IsThorn(*under.collider)) return Fate::Thorn;
        const Vec2 slope = AlongSurface(down, under.normal);
        if (glm::length(slope) < restSlope) return Settle(body, pos);
        surface = under.normal;
        dir = glm::normalize(slope);
    }
    return Settle(body, pos);
}

bool DropPlanner::Evaluate(const std::vector<LooseBody>& bodies, float turn, int& pops) const {
    // Turning the board one way is gravity turning the other way, as the board sees it.
    const Vec2 down = Rotate(down_, -turn);
    pops = 0;
    for (const LooseBody& b : bodies)
        if (b.bomb && Predict(b, down) == Fate::Thorn) return false;
    for (const LooseBody& b : bodies)
        if (!b.bomb && Predict(b, down) == Fate::Thorn) ++pops;
    return true;
}

TurnPlan DropPlanner::Choose(const std::vector<LooseBody>& bodies, int way, bool stayStill,
                             float exploreDegrees) const {
    way = way < 0 ? -1 : 1;
    TurnPlan best;
    bool found = false;
    int popsNow = 0;
    if (Evaluate(bodies, 0, popsNow)) {
        if (stayStill && popsNow > 0) {
            best.pops = popsNow;
            found = true;
        }
    } else {
        best.danger = true;
    }
    // Nearer turns first, the preferred way first at each distance: ties go to the smaller turn.
    float farthest[2] = {0, 0};  // the safe reach each way: [0] counter-clockwise, [1] clockwise
    bool closed[2] = {false, false};
    for (int k = 1; k <= kSteps; ++k) {
        for (int w : {way, -way}) {
            const int side = w > 0 ? 0 : 1;
            if (closed[side]) continue;
            const float turn = float(w * k) * kStepDegrees;
            int pops = 0;
            // A bomb on a thorn anywhere on the way closes that way: the board would pass there.
            if (!Evaluate(bodies, turn, pops)) {
                closed[side] = true;
                continue;
            }
            farthest[side] = turn;
            if (!stayStill && k < 2) continue;
            if (pops > best.pops) {
                best.turn = turn;
                best.pops = pops;
                found = true;
            }
        }
    }
    if (found && best.pops > 0) return best;

    // Nothing pops from here: tumble things in the preferred way, else the other, as far as is safe.
    const float reach[2] = {std::min(farthest[0], exploreDegrees), std::max(farthest[1], -exploreDegrees)};
    const float preferred = reach[way > 0 ? 0 : 1];
    const float other = reach[way > 0 ? 1 : 0];
    best.turn =
        std::abs(preferred) >= 2 * kStepDegrees || std::abs(other) < std::abs(preferred) ? preferred : other;
    best.pops = 0;
    best.explore = true;
    return best;
}
