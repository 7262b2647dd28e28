/*
 * Builds a grid of travel distances to the nearest thorn, once, from the board's colliders as they
 * stand in the physics world. The constructor sizes the grid, tests each cell against the world
 * for walls and thorns, then spreads distances outwards from all the goals together with
 * Dijkstra's algorithm. Distance afterwards just reads the grid, so it needs no physics world, but
 * walls or thorns that shift within the board later are not seen.
 */
#include "app/ThornDistanceField.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"

using engine::Vec2;

namespace {

constexpr float kUnreached = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * kPi / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

bool IsThorn(const engine::Collider2D& c) {
    return c.gameObject().CompareTag("Thorn");
}

}  // namespace

ThornDistanceField::ThornDistanceField(engine::Physics2DWorld& world, const engine::Rigidbody2D& board) {
    const Vec2 at = board.position();
    const float angle = board.rotation();

    // The field covers everything the board carries.
    std::vector<engine::Collider2D*> parts;
    board.gameObject().GetComponentsInChildren(parts);
    float reach = 1;
    for (const engine::Collider2D* c : parts) {
        // Colliders of other bodies under the board are passed over, as they are in the cell tests
        // below.
        if (c->attachedRigidbody() != &board) continue;
        for (const b2Fixture* f : c->fixtures()) {
            // The box is in world axes and encloses the shape, so its farthest corner is at least
            // as far from the board's origin as the shape itself, whatever the board's angle.
            const b2AABB box = f->GetAABB(0);
            for (Vec2 corner :
                 {Vec2{box.lowerBound.x, box.lowerBound.y}, Vec2{box.upperBound.x, box.upperBound.y},
                  Vec2{box.lowerBound.x, box.upperBound.y}, Vec2{box.upperBound.x, box.lowerBound.y}})
                reach = std::max(reach, glm::length(corner - at));
        }
    }
    // A board part placed far out (a level file allows it) would ask for a grid of billions of
    // cells; the player only plans within what the camera shows.
    reach = std::min(reach, kMaxReach);
    // At the cap of 32 m this gives 64 / 0.25 = 256 cells a side, 65536 in all, each costing two
    // overlap queries.
    size_ = int(std::ceil(2 * reach / kCell));
    origin_ = Vec2{-reach + kCell / 2, -reach + kCell / 2};
    distance_.assign(std::size_t(size_ * size_), kUnreached);

    std::vector<char> open(distance_.size(), 0);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> frontier;
    std::vector<engine::Collider2D*> near;
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const Vec2 local = origin_ + Vec2{float(x), float(y)} * kCell;
            // Cells are laid out unturned; the queries need world positions, so the board's
            // present angle and place are applied here.
            const Vec2 place = at + Rotate(local, angle);
            near.clear();
            world.OverlapCircle(place, kThornReach, engine::LayerMask::Everything(), &near, false);
            bool goal = false, wall = false;
            for (const engine::Collider2D* c : near)
                if (c->attachedRigidbody() == &board && IsThorn(*c)) goal = true;
            near.clear();
            world.OverlapCircle(place, kClearance, engine::LayerMask::Everything(), &near, false);
            for (const engine::Collider2D* c : near)
                if (c->attachedRigidbody() == &board && !IsThorn(*c)) wall = true;
            const int i = Index(x, y);
            // `open` governs only whether the spread may enter a cell from a neighbour. A goal
            // close to a wall still starts at 0 and spreads from there.
            open[std::size_t(i)] = !wall;
            if (goal) {
                distance_[std::size_t(i)] = 0;
                frontier.push({0.0f, i});
                hasGoals_ = true;
            }
        }
    }

    // Shortest ways through the open cells, eight neighbours each.
    static constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1},  {0, -1},
                                         {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    while (!frontier.empty()) {
        const auto [d, i] = frontier.top();
        frontier.pop();
        // A cell is pushed again when a shorter way turns up, and its older entry stays queued;
        // this drops the outdated one.
        if (d > distance_[std::size_t(i)]) continue;
        const int x = i % size_, y = i / size_;
        for (const auto& step : kSteps) {
            const int nx = x + step[0], ny = y + step[1];
            if (nx < 0 || ny < 0 || nx >= size_ || ny >= size_) continue;
            const int n = Index(nx, ny);
            if (!open[std::size_t(n)]) continue;
            // A straight step costs 0.25 m, a diagonal one about 0.354 m.
            const float nd = d + kCell * (step[0] != 0 && step[1] != 0 ? 1.4142f : 1.0f);
            if (nd < distance_[std::size_t(n)]) {
                distance_[std::size_t(n)] = nd;
                frontier.push({nd, n});
            }
        }
    }
}

float ThornDistanceField::Distance(Vec2 boardLocal) const {
    const Vec2 cell = (boardLocal - origin_) / kCell;
    const int cx = int(std::lround(cell.x)), cy = int(std::lround(cell.y));
    // A jelly pressed against a wall sits in a closed cell: the nearest open one stands in.
    float best = kUnreached;
    // Square rings of growing size are tried until one holds a reached cell, and the ring's offset
    // is added: a cell at 1.0 m found in ring 2 gives 1.5 m. Parts of a ring outside the grid are
    // skipped, so a point well beyond it gets kFar.
    for (int r = 0; r <= 3 && best == kUnreached; ++r) {
        for (int y = cy - r; y <= cy + r; ++y) {
            for (int x = cx - r; x <= cx + r; ++x) {
                if (x < 0 || y < 0 || x >= size_ || y >= size_) continue;
                // Inner cells were covered by the smaller rings.
                if (std::max(std::abs(x - cx), std::abs(y - cy)) != r) continue;
                best = std::min(best, distance_[std::size_t(Index(x, y))] + float(r) * kCell);
            }
        }
    }
    // Capping real ways as well keeps the result finite and never worse than that of a place with
    // no way.
    return best == kUnreached ? kFar : std::min(best, kFar);
}
