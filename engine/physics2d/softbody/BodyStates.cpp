/*
 * Keeps a table of the non-static bodies so that blob impulses can move them within a sub-step.
 * Capture fills it before the world steps and Refresh completes it afterwards, through the stored
 * pointers, so no captured body may be destroyed in between. Indices from Find hold until the next
 * Capture.
 */
#include "engine/physics2d/softbody/BodyStates.h"

#include <algorithm>

#include <box2d/b2_world.h>

namespace engine::soft::detail {

void BodyStates::Capture(b2World& world) {
    states_.clear();
    for (b2Body* b = world.GetBodyList(); b != nullptr; b = b->GetNext()) {
        if (b->GetType() == b2_staticBody) continue;
        BodyState s;
        s.body = b;
        s.before = b->GetTransform();
        states_.push_back(s);
    }
    // Sorted by address only to find bodies by pointer; nothing walks this order.
    std::sort(states_.begin(), states_.end(),
              [](const BodyState& a, const BodyState& b) { return a.body < b.body; });
}

void BodyStates::Refresh() {
    for (BodyState& s : states_) {
        b2Body* b = s.body;
        s.after = b->GetTransform();
        s.dynamic = b->GetType() == b2_dynamicBody;
        s.center = b->GetWorldCenter();
        s.localCenter = b->GetLocalCenter();
        s.angle = b->GetAngle();
        s.pendingLinear.SetZero();
        s.pendingAngle = 0.0f;
        s.invMass = 0.0f;
        s.invInertia = 0.0f;
        if (s.dynamic) {
            const float m = b->GetMass();
            // Box2D gives inertia about the body's origin; this shifts it to the centre of mass.
            // Mass 2, centre 0.5 away and inertia 1.5 leave 1.0.
            const float i = b->GetInertia() - m * b->GetLocalCenter().LengthSquared();
            s.invMass = m > 0.0f ? 1.0f / m : 0.0f;
            s.invInertia = i > 0.0f && !b->IsFixedRotation() ? 1.0f / i : 0.0f;
        }
    }
}

int BodyStates::Find(const b2Body* body) const {
    auto it = std::lower_bound(states_.begin(), states_.end(), body,
                               [](const BodyState& s, const b2Body* b) { return s.body < b; });
    if (it == states_.end() || it->body != body) return -1;
    return int(it - states_.begin());
}

float BodyStates::InvMassAt(int i, b2Vec2 p, b2Vec2 n) const {
    if (i < 0) return 0.0f;
    const BodyState& s = states_[i];
    if (!s.dynamic) return 0.0f;
    const b2Vec2 c = s.center + s.pendingLinear;
    // The lever arm starts at the centre as already displaced. With inverse mass 0.5, rn = 2 and
    // inverse inertia 0.25 the result is 1.5.
    const float rn = b2Cross(p - c, n);
    return s.invMass + rn * rn * s.invInertia;
}

// Needs a valid index, unlike InvMassAt, which accepts -1 and gives 0 for it.
void BodyStates::ApplyPositionalImpulse(int i, b2Vec2 impulse, b2Vec2 p, float h) {
    BodyState& s = states_[i];
    if (!s.dynamic) return;
    s.body->ApplyLinearImpulse((1.0f / h) * impulse, p, true);
    // Taken before pendingLinear grows, so the turn uses the lever arm from before this push.
    const b2Vec2 c = s.center + s.pendingLinear;
    s.pendingLinear += s.invMass * impulse;
    s.pendingAngle += s.invInertia * b2Cross(p - c, impulse);
    s.after.q.Set(s.angle + s.pendingAngle);
    // The body turns about its centre of mass, so the origin is worked back from that centre using
    // the new rotation, which must be set first.
    s.after.p = s.center + s.pendingLinear - b2Mul(s.after.q, s.localCenter);
}

}  // namespace engine::soft::detail
