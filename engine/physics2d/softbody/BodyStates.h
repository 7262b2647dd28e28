#pragma once
// The moving Box2D bodies as one sub-step sees them: where each was before the b2World stepped
// and where it is after, plus what blob impulses have added since. Internal to the solver.
#include <vector>

#include <box2d/b2_body.h>
#include <box2d/b2_math.h>

#include "engine/math/Types.h"

namespace engine::soft::detail {

struct BodyState {
    b2Body* body = nullptr;
    b2Transform before;
    // After the b2World step, moved on by the displacement that blob impulses of this sub-step
    // will cause, so that later passes see the body where it is going.
    b2Transform after;
    bool dynamic = false;
    float invMass = 0.0f;
    float invInertia = 0.0f;
    b2Vec2 center;  // world centre of mass after the b2World step
    b2Vec2 localCenter;
    float angle = 0.0f;  // radians, after the b2World step
    b2Vec2 pendingLinear;
    float pendingAngle = 0.0f;
};

class BodyStates {
public:
    void Reserve(int bodies) { states_.reserve(bodies); }
    // Before the b2World steps: every non-static body and where it is.
    void Capture(b2World& world);
    // After it stepped: where they went.
    void Refresh();

    // Index of a body's state, or -1 for a static body (which never moves).
    int Find(const b2Body* body) const;
    BodyState& operator[](int i) { return states_[i]; }
    const BodyState& operator[](int i) const { return states_[i]; }

    // How much a unit positional impulse along n at p moves the body there (0 unless dynamic).
    float InvMassAt(int i, b2Vec2 p, b2Vec2 n) const;
    // A positional impulse (mass times length) at p: the body's velocity takes impulse / h, and
    // its pose for the rest of the sub-step the displacement that velocity will give it.
    void ApplyPositionalImpulse(int i, b2Vec2 impulse, b2Vec2 p, float h);

private:
    std::vector<BodyState> states_;  // by body address, for lookup only
};

}  // namespace engine::soft::detail
