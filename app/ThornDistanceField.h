#pragma once
// ThornDistanceField: how far a jelly has to travel inside the board to reach a thorn, around the
// walls rather than through them. The board's inside is laid out as a grid in the board's own
// frame (it turns with the board, so one field serves every angle); cells too close to a wall are
// closed, cells within reach of a thorn are the goals, and every open cell holds the length of the
// shortest way from it to a goal. The autoplay uses it to judge a turn that pops nothing yet: a
// maze is solved by getting the jellies nearer along the way, not as the crow flies.
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class Physics2DWorld;
class Rigidbody2D;
}  // namespace engine

class ThornDistanceField {
public:
    static constexpr float kCell = 0.25f;        // metres
    static constexpr float kMaxReach = 32.0f;    // metres from the board's centre the field covers
    static constexpr float kClearance = 0.3f;    // a cell this near a wall is closed (jellies squeeze)
    static constexpr float kThornReach = 0.65f;  // a cell this near a thorn is a goal
    static constexpr float kFar = 40.0f;         // the distance of a place no way leads from

    // Lays out the field for `board` (its colliders are the walls, those tagged "Thorn" the goals).
    ThornDistanceField(engine::Physics2DWorld& world, const engine::Rigidbody2D& board);

    // The way's length from a point in the board's frame (metres from the board's origin, unturned).
    float Distance(engine::Vec2 boardLocal) const;
    bool HasGoals() const { return hasGoals_; }

private:
    int Index(int x, int y) const { return y * size_ + x; }

    int size_ = 0;               // cells along each side
    engine::Vec2 origin_{0, 0};  // board-frame position of cell (0, 0)'s centre
    std::vector<float> distance_;
    bool hasGoals_ = false;
};
