#include "engine/physics2d/softbody/Blob.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>

#include "engine/physics2d/softbody/B2Convert.h"
#include "engine/physics2d/softbody/RingGeometry.h"

namespace engine::soft::detail {

namespace {

// Compliance (inverse stiffness) of a ring edge. Soft enough to let the ring stretch where it is
// squashed, the hard limits below keep it from tearing open.
constexpr float kEdgeCompliance = 1e-3f;
constexpr float kMinEdgeStrain = 0.5f;
constexpr float kMaxEdgeStrain = 1.5f;
// Struts from each point to the one after next may shorten only this far: the ring cannot fold.
constexpr float kMinStrutStrain = 0.75f;
constexpr float kMinRadiusFraction = 0.4f;
// Points that are not neighbours keep at least this many rest edge lengths apart. It is more than
// half the longest an edge may stretch, so no point can slip through an edge of its own ring
// without coming closer than this to one of the edge's ends: rings pinched against a wall or
// another ring do not cross themselves.
constexpr float kMinGapEdges = 0.8f;
// Shape-matching compliance of the softness range, and the one used while repairing a ring.
constexpr float kFirmCompliance = 0.01f;
constexpr float kSoftCompliance = 0.04f;
constexpr float kRepairCompliance = 1e-4f;
// Damping of the shape matching (s): its dashpot over its spring.
constexpr float kShapeDamping = 1.0f;

}  // namespace

void Blob::Init(const BlobDef& def, BlobId blobId) {
    id = blobId;
    count = def.points;
    radius = def.radius;
    mass = def.mass;
    pointInvMass = float(count) / mass;
    friction = def.friction;
    damping = def.damping;
    gravityScale = def.gravityScale;
    SetSoftness(def.softness);
    filter = def.filter;
    userData = def.userData;

    const float step = 2.0f * kPi / float(count);
    restEdge = 2.0f * radius * std::sin(0.5f * step);
    restStrut = 2.0f * radius * std::sin(step);
    restArea = 0.5f * float(count) * radius * radius * std::sin(step);
    minRadius = kMinRadiusFraction * radius;

    const float turn = def.angle * kDeg2Rad;
    const Vec2 rot{std::cos(turn), std::sin(turn)};
    rest.resize(count);
    x.resize(count);
    for (int i = 0; i < count; ++i) {
        const float a = step * float(i);
        rest[i] = Vec2{std::cos(a), std::sin(a)} * radius;
        x[i] =
            def.center + Vec2{rot.x * rest[i].x - rot.y * rest[i].y, rot.y * rest[i].x + rot.x * rest[i].y};
    }
    prev = x;
    v.assign(count, def.velocity);
    edgeLambda.assign(count, 0.0f);
    contactProxy.assign(count, -1);
    contactNormal.assign(count, Vec2{0.0f, 0.0f});
    contactImpulse.assign(count, 0.0f);
    ringContact.assign(count, RingContact{});
    // Enough for any step a blob sees in play, so that touching does not allocate.
    touches.reserve(32);
    lastTouches.reserve(32);
    ComputeBounds(0.0f);
}

void Blob::SetSoftness(float s) {
    softness = std::clamp(s, 0.0f, 1.0f);
    shapeCompliance = kFirmCompliance + (kSoftCompliance - kFirmCompliance) * softness;
}

void Blob::Predict(float h, Vec2 gravity, float maxRelativeSpeed) {
    const Vec2 dv = gravity * (gravityScale * h);
    for (int i = 0; i < count; ++i) {
        prev[i] = x[i];
        v[i] += dv;
    }
    // Limited against where the frame body moves in this very sub-step, so that no point's path
    // relative to it is ever longer than the limit allows: the sub-step right after a reversal
    // of the board is the one that would crumple rings.
    if (frame != nullptr && maxRelativeSpeed > 0.0f) {
        const float cap2 = maxRelativeSpeed * maxRelativeSpeed;
        for (int i = 0; i < count; ++i) {
            const Vec2 vb = ToVec(frame->GetLinearVelocityFromWorldPoint(ToB2(x[i])));
            const Vec2 rel = v[i] - vb;
            const float speed2 = glm::dot(rel, rel);
            if (speed2 > cap2) v[i] = vb + rel * (maxRelativeSpeed / std::sqrt(speed2));
        }
    }
    for (int i = 0; i < count; ++i) x[i] += v[i] * h;
}

void Blob::ResetSubStep() {
    startCentre = RingCentroid(prev.data(), count);
    startRot = FitRotation(prev.data(), startCentre);
    std::fill(edgeLambda.begin(), edgeLambda.end(), 0.0f);
    std::fill(contactProxy.begin(), contactProxy.end(), -1);
    std::fill(contactImpulse.begin(), contactImpulse.end(), 0.0f);
    std::fill(ringContact.begin(), ringContact.end(), RingContact{});
}

Vec2 Blob::Centroid() const {
    return RingCentroid(x.data(), count);
}

Vec2 Blob::FitRotation(Vec2 c) const {
    return FitRotation(x.data(), c);
}

Vec2 Blob::FitRotation(const Vec2* points, Vec2 c) const {
    float d = 0.0f;
    float s = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vec2 q = points[i] - c;
        d += glm::dot(rest[i], q);
        s += Cross(rest[i], q);
    }
    const float len = std::sqrt(d * d + s * s);
    if (len < 1e-12f) return {1.0f, 0.0f};
    return {d / len, s / len};
}

float Blob::Area() const {
    return RingArea(x.data(), count);
}

namespace {

// One ring's edge chain as SolveRingEdges walks it.
struct EdgeLane {
    Vec2* x;
    float* lambda;
    int n;
    float w, restEdge, minEdge, maxEdge;
};

EdgeLane LaneOf(Blob& b) {
    return EdgeLane{b.x.data(), b.edgeLambda.data(), b.count, b.pointInvMass, b.restEdge,
                    kMinEdgeStrain * b.restEdge, kMaxEdgeStrain * b.restEdge};
}

// Edge i of one ring: compliant toward its rest length, then held inside hard strain limits.
inline void SolveEdge(EdgeLane& e, int i, float edgeAlpha) {
    const int j = i + 1 == e.n ? 0 : i + 1;
    Vec2* x = e.x;
    Vec2 d = x[j] - x[i];
    const float len = glm::length(d);
    if (len < 1e-9f) return;
    const float c = len - e.restEdge;
    const float dl = (-c - edgeAlpha * e.lambda[i]) / (2.0f * e.w + edgeAlpha);
    e.lambda[i] += dl;
    const float k = dl * e.w / len;
    x[i] -= d * k;
    x[j] += d * k;
    // The correction runs along the edge, so its new length follows without a second root.
    d = x[j] - x[i];
    const float after = std::fabs(len + 2.0f * dl * e.w);
    if (after < 1e-9f) return;
    const float target = std::clamp(after, e.minEdge, e.maxEdge);
    if (target != after) {
        const Vec2 corr = d * (0.5f * (after - target) / after);
        x[i] += corr;
        x[j] -= corr;
    }
}

template <int Lanes>
void SolveEdgeLanes(Blob* const* blobs, float edgeAlpha) {
    EdgeLane lanes[Lanes];
    int longest = 0;
    for (int l = 0; l < Lanes; ++l) {
        lanes[l] = LaneOf(*blobs[l]);
        longest = std::max(longest, lanes[l].n);
    }
    // Each ring's edges stay in their order; the rings are interleaved so that one ring's chain
    // of dependent roots and divisions overlaps the others' instead of waiting on itself.
    for (int i = 0; i < longest; ++i)
        for (int l = 0; l < Lanes; ++l)
            if (i < lanes[l].n) SolveEdge(lanes[l], i, edgeAlpha);
}

}  // namespace

void SolveRingEdges(Blob* const* blobs, int count, float h) {
    const float edgeAlpha = kEdgeCompliance * (1.0f / (h * h));
    int k = 0;
    for (; k + 4 <= count; k += 4) SolveEdgeLanes<4>(blobs + k, edgeAlpha);
    switch (count - k) {
        case 3: SolveEdgeLanes<3>(blobs + k, edgeAlpha); break;
        case 2: SolveEdgeLanes<2>(blobs + k, edgeAlpha); break;
        case 1: SolveEdgeLanes<1>(blobs + k, edgeAlpha); break;
        default: break;
    }
}

void Blob::SolveShape(float h, bool repairing) {
    const int n = count;
    const float w = pointInvMass;
    const float invH2 = 1.0f / (h * h);

    const float minStrut = kMinStrutStrain * restStrut;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 2) % n;
        const Vec2 d = x[j] - x[i];
        const float len = glm::length(d);
        if (len >= minStrut || len < 1e-9f) continue;
        const Vec2 corr = d * (0.5f * (len - minStrut) / len);
        x[i] += corr;
        x[j] -= corr;
    }

    // Pinches: every pair of points that are not neighbours, so that no part of the ring folds
    // over another and crosses it.
    const float minGap = kMinGapEdges * restEdge;
    const float minGap2 = minGap * minGap;
    for (int i = 0; i < n; ++i) {
        const int last = i == 0 ? n - 1 : n;  // point 0 and point n - 1 are neighbours
        for (int j = i + 2; j < last; ++j) {
            const Vec2 d = x[j] - x[i];
            const float len2 = glm::dot(d, d);
            if (len2 >= minGap2 || len2 < 1e-18f) continue;
            const float len = std::sqrt(len2);
            const Vec2 corr = d * (0.5f * (len - minGap) / len);
            x[i] += corr;
            x[j] -= corr;
        }
    }

    // Shape matching toward the rest shape turned to fit: this is what makes it wobble back.
    Vec2 c = Centroid();
    const Vec2 rot = FitRotation(c);
    const float shapeAlpha = (repairing ? kRepairCompliance : shapeCompliance) * invH2;
    // Damped as a spring with a dashpot: the pull toward the goal is resisted by how fast the
    // point moves away from where the blob's rigid motion carries it. Without this, a landing's
    // squash springs back into a bounce almost as high as the fall.
    const float gamma = kShapeDamping * (repairing ? kRepairCompliance : shapeCompliance) / h;
    // The turn from the sub-step's start to now, to carry the start positions along rigidly.
    const Vec2 turn{rot.x * startRot.x + rot.y * startRot.y, rot.y * startRot.x - rot.x * startRot.y};
    const float scale = w / ((1.0f + gamma) * w + shapeAlpha);
    for (int i = 0; i < n; ++i) {
        const Vec2 r = rest[i];
        const Vec2 goal = c + Vec2{rot.x * r.x - rot.y * r.y, rot.y * r.x + rot.x * r.y};
        const Vec2 s0 = prev[i] - startCentre;
        const Vec2 carried = c + Vec2{turn.x * s0.x - turn.y * s0.y, turn.y * s0.x + turn.x * s0.y};
        x[i] += (goal - x[i] - (x[i] - carried) * gamma) * scale;
    }

    // No point may come near the centre: a ring squeezed flat would have nothing to recover from.
    c = Centroid();
    for (int i = 0; i < n; ++i) {
        const Vec2 d = x[i] - c;
        const float len2 = glm::dot(d, d);
        if (len2 >= minRadius * minRadius) continue;
        const float len = std::sqrt(len2);
        if (len > 1e-9f) {
            x[i] = c + d * (minRadius / len);
        } else {
            x[i] = c + rest[i] * (minRadius / radius);
        }
    }

    // Area, held exactly: all points move along the area gradient, so the ring neither
    // deflates under load nor swells.
    float gradSq = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 d = x[i + 1 == n ? 0 : i + 1] - x[i == 0 ? n - 1 : i - 1];
        gradSq += 0.25f * glm::dot(d, d);
    }
    if (gradSq > 1e-12f) {
        const float lambda = (restArea - Area()) / (w * gradSq);
        // Gradients from the positions before this correction, so that all points move together.
        const Vec2 first = x[0];
        Vec2 before = x[n - 1];
        for (int i = 0; i < n; ++i) {
            const Vec2 next = i + 1 == n ? first : x[i + 1];
            const Vec2 here = x[i];
            x[i] += RightPerp(next - before) * (0.5f * lambda * w);
            before = here;
        }
    }
}

void Blob::UpdateVelocities(float h) {
    const float invH = 1.0f / h;
    for (int i = 0; i < count; ++i) v[i] = (x[i] - prev[i]) * invH;
}

void Blob::DampWobble(float h) {
    if (damping <= 0.0f) return;
    const Vec2 c = Centroid();
    Vec2 vc{0.0f, 0.0f};
    for (int i = 0; i < count; ++i) vc += v[i];
    vc /= float(count);
    float spin = 0.0f;
    float inertia = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vec2 r = x[i] - c;
        spin += Cross(r, v[i] - vc);
        inertia += glm::dot(r, r);
    }
    const float omega = inertia > 1e-12f ? spin / inertia : 0.0f;
    const float keep = 1.0f / (1.0f + damping * h);
    for (int i = 0; i < count; ++i) {
        const Vec2 rigid = vc + LeftPerp(x[i] - c) * omega;
        v[i] = rigid + (v[i] - rigid) * keep;
    }
}

void Blob::ComputeBounds(float grow) {
    Vec2 l = x[0];
    Vec2 u = x[0];
    for (int i = 0; i < count; ++i) {
        l = glm::min(l, glm::min(x[i], prev[i]));
        u = glm::max(u, glm::max(x[i], prev[i]));
    }
    lo = l - Vec2{grow, grow};
    hi = u + Vec2{grow, grow};
}

}  // namespace engine::soft::detail
