#pragma once
// DropPlanner: the autoplay's judgement of a board. It guesses where each loose body (a jelly or
// a bomb) ends up if the board were turned by some angle and held there: the body falls along
// gravity, slides down any slope too steep to rest on, runs off edges, and stops in a dip, on a
// flat or on a thorn. From those guesses it picks the turn that brings the most jellies onto
// thorns without a bomb reaching one anywhere on the way there.
//
// The guess is made against the board as it stands, with gravity turned the other way: a body
// resting on the board is carried by it while it turns slowly, so its place on the board is kept.
// It is a judgement, not a simulation; the player looks again once things have moved.
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class Collider2D;
class Physics2DWorld;
}  // namespace engine

struct LooseBody {
    engine::Vec2 position{0, 0};  // world, metres
    float radius = 0.5f;          // metres
    bool bomb = false;
    const engine::Collider2D* own = nullptr;  // a bomb's own collider, which its casts pass through
};

enum class Fate { Thorn, Rests, Unknown };

struct TurnPlan {
    float turn = 0;        // degrees from the board's angle now, counter-clockwise positive
    int pops = 0;          // jellies expected to reach a thorn at that angle
    bool explore = false;  // no pop in sight: a turn that makes things tumble
    bool danger = false;   // a bomb is expected to reach a thorn if the board stays as it is
};

class DropPlanner {
public:
    static constexpr float kStepDegrees = 10;
    static constexpr int kSteps = 18;  // each way: half a turn
    // Slopes gentler than this (degrees from level) hold a body still.
    static constexpr float kRestSlopeDegrees = 22;
    // A bomb this close to a thorn where it comes to rest counts as touching it (metres).
    static constexpr float kBombMargin = 0.35f;

    // `gravity` in world units; the world must outlive the planner.
    DropPlanner(engine::Physics2DWorld& world, engine::Vec2 gravity);

    // Where `body` ends up when gravity points along the unit vector `down` (world frame, the
    // board as it is now).
    Fate Predict(const LooseBody& body, engine::Vec2 down) const;

    // The turn to make now. `way` (+1 counter-clockwise, -1 clockwise) is looked at first and wins
    // ties; `stayStill` false leaves out turns under two steps (the board was held and nothing
    // came of it); an exploring turn goes at most `exploreDegrees`.
    TurnPlan Choose(const std::vector<LooseBody>& bodies, int way, bool stayStill,
                    float exploreDegrees) const;

private:
    struct Hit {
        bool any = false;
        bool thorn = false;
        float advance = 0;  // how far the body's centre moves before it touches
        engine::Vec2 normal{0, 0};
    };

    // The first thing the body meets moving along `dir`, within `distance`.
    Hit CastBody(const LooseBody& body, engine::Vec2 from, engine::Vec2 dir, float distance) const;
    // A body that stopped at `at`: on a thorn if one is within reach.
    Fate Settle(const LooseBody& body, engine::Vec2 at) const;
    bool IsThorn(const engine::Collider2D& collider) const;
    // Whether every bomb stays off the thorns with the board turned by `turn`; `pops` gets the
    // jellies that reach one.
    bool Evaluate(const std::vector<LooseBody>& bodies, float turn, int& pops) const;

    engine::Physics2DWorld& world_;
    engine::Vec2 down_;  // unit
};
