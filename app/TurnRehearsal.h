#pragma once
// TurnRehearsal: the autoplay tries a turn of the board before it makes it. The level's physics is
// copied into a scene of its own that nothing else runs in: the board with its colliders, the
// bombs with their speeds, the jellies as fresh blobs where they are, moving as they move. The turn
// is played there step by step, as the board turner would play it, and the copy tells what came
// of it: the jellies that reached a thorn and when, whether a bomb did, and where the others
// ended up.
//
// Only physics components are copied (bodies, colliders, soft bodies): no game code runs in the
// copy, so trying a turn pops nothing, sounds nothing and decides nothing in the game itself.
// A rehearsal reads the level as it is when made; make a new one once the game has stepped.
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"

namespace engine {
class Collider2D;
class GameObject;
class Physics2DWorld;
class Rigidbody2D;
class Scene;
}  // namespace engine

struct RehearsalOutcome {
    int pops = 0;           // jellies that touched a thorn
    float firstPopAt = -1;  // seconds into the rehearsal; -1 without a pop
    bool bombHit = false;   // a bomb touched a thorn: the level would be lost
    float bombHitAt = -1;   // seconds
    // Where the jellies that did not pop ended up, in the board's frame (unturned, metres from
    // the board's origin).
    std::vector<engine::Vec2> left;
};

// One turn of the board and the wait after it.
struct RehearsalLeg {
    float turn = 0;         // degrees, counter-clockwise positive
    float holdSeconds = 0;  // held still after the turn
};

class TurnRehearsal {
public:
    // The level copy under `levelRoot`, turned through `board`; `live` is the game's scene, which
    // stays the active one.
    TurnRehearsal(engine::Scene& live, const engine::GameObject& levelRoot, const engine::Rigidbody2D& board);

    // Plays the legs one after the other, each turn at `degreesPerSecond`, in steps of the
    // physics step; stops early at a bomb hit.
    RehearsalOutcome Play(std::span<const RehearsalLeg> legs, float degreesPerSecond) const;
    RehearsalOutcome Play(RehearsalLeg leg, float degreesPerSecond) const {
        return Play({&leg, 1}, degreesPerSecond);
    }

private:
    engine::Scene& live_;
    const engine::GameObject& root_;
    const engine::Rigidbody2D& board_;
    engine::Vec2 gravity_{0, -9.81f};
};
