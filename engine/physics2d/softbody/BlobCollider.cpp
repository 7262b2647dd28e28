/*
 * Keeps soft-body rings apart by moving positions, then turns the strength of those corrections
 * into friction. FindPairs must run first in a sub-step, because it rebuilds the pair list and the
 * per-ring slots that the other steps read. Each Solve pass indexes the paired rings by angle
 * about their centres, then pushes the points of each ring of a pair out of the other. The
 * strongest correction per point is left in the blob's ringContact, which ApplyFriction reads once
 * velocities exist. CollectTouches reports from the touched flags that Solve set on the pairs.
 */
#include "engine/physics2d/softbody/BlobCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/softbody/RingGeometry.h"

namespace engine::soft::detail {

namespace {

// A cheap stand-in for the angle of d, 0..4 over one turn and growing with it. Meaningless for
// the zero vector.
float DiamondAngle(Vec2 d) {
    // Each quadrant maps to one unit without trigonometry: (1, 1) gives 0.5, (-1, 0) gives 2 and
    // (1, -1) gives 3.5. The zero vector would divide zero by zero, so callers test the length
    // first.
    if (d.y >= 0.0f) return d.x >= 0.0f ? d.y / (d.x + d.y) : 1.0f - d.x / (d.y - d.x);
    return d.x < 0.0f ? 2.0f - d.y / (-d.x - d.y) : 3.0f + d.x / (d.x - d.y);
}

}  // namespace

void BlobCollider::Reserve(int blobs, int points, int pairs) {
    pairs_.reserve(pairs);
    rings_.reserve(blobs);
    angles_.reserve(points);
}

void BlobCollider::FindPairs(const std::vector<Blob>& blobs) {
    // Clearing also drops the touched flags and points of the previous call, so CollectTouches has
    // to run before the next FindPairs.
    pairs_.clear();
    const int n = int(blobs.size());
    rings_.resize(n);
    for (RingIndex& r : rings_) r.used = false;
    int points = 0;
    for (int i = 0; i < n; ++i) {
        const Blob& a = blobs[i];
        // Every blob gets its own range of angles_, paired or not, so the offsets depend only on
        // the point counts before it.
        rings_[i].first = points;
        points += a.count;
        for (int j = i + 1; j < n; ++j) {
            const Blob& b = blobs[j];
            if (a.hi.x < b.lo.x || b.hi.x < a.lo.x || a.hi.y < b.lo.y || b.hi.y < a.lo.y) continue;
            if (!FiltersCollide(a.filter, b.filter.categoryBits, b.filter.maskBits, b.filter.groupIndex)) {
                continue;
            }
            Pair p;
            p.a = i;
            p.b = j;
            pairs_.push_back(p);
            rings_[i].used = true;
            rings_[j].used = true;
        }
    }
    angles_.resize(points);
}

void BlobCollider::Index(const Blob& blob, RingIndex& index) {
    const int n = blob.count;
    const Vec2 c = blob.Centroid();
    index.centre = c;
    float reach2 = 0.0f;
    float* angles = angles_.data() + index.first;
    bool star = true;
    float origin = 0.0f;
    for (int i = 0; i < n; ++i) {
        const Vec2 d = blob.x[i] - c;
        const float d2 = glm::dot(d, d);
        reach2 = std::max(reach2, d2);
        if (d2 < 1e-12f) {
            // A point on the centre has no angle. Its slot in angles_ keeps an old value, which
            // does no harm because the angles are read only for a star ring.
            star = false;
            continue;
        }
        float a = DiamondAngle(d);
        if (i == 0) origin = a;
        a -= origin;
        // Wrapping into one turn from point 0 lets a counterclockwise ring climb from 0 without a
        // jump. A clockwise ring fails the climb test and goes through QueryRing instead.
        if (a < 0.0f) a += 4.0f;
        angles[i] = a;
        // Star-shaped about the centre exactly when the angles climb through one turn.
        if (i > 0 && !(a > angles[i - 1])) star = false;
    }
    index.origin = origin;
    index.reach = std::sqrt(reach2);
    index.star = star;
}

void BlobCollider::Solve(std::vector<Blob>& blobs, float skin, float touchSlop) {
    for (int i = 0; i < int(blobs.size()); ++i) {
        if (rings_[i].used) Index(blobs[i], rings_[i]);
    }
    for (Pair& p : pairs_) {
        Blob& a = blobs[p.a];
        Blob& b = blobs[p.b];
        // Corrections act at once, so the second call sees the positions the first one left. The
        // signs make the stored normal point from b toward a whichever call finds the touch.
        PointsAgainstRing(a, b, p.b, skin, touchSlop, p, 1.0f);
        PointsAgainstRing(b, a, p.a, skin, touchSlop, p, -1.0f);
    }
}

void BlobCollider::PointsAgainstRing(Blob& points, Blob& ring, int ringIndex, float skin, float touchSlop,
                                     Pair& pair, float normalSign) const {
    const RingIndex& index = rings_[ringIndex];
    const float wp = points.pointInvMass;
    const float wr = ring.pointInvMass;
    const int n = ring.count;
    const float outer = skin + touchSlop;
    // The ring's points have moved a little since it was indexed: allow for it.
    const float bound = index.reach + outer + 0.02f;
    const float bound2 = bound * bound;
    const float* angles = angles_.data() + index.first;
    const Vec2* rx = ring.x.data();
    for (int i = 0; i < points.count; ++i) {
        Vec2& p = points.x[i];
        const Vec2 dc = p - index.centre;
        const float dc2 = glm::dot(dc, dc);
        // The ring lies within reach of its indexed centre, so a point beyond this bound can be
        // neither inside it nor near its edges.
        if (dc2 > bound2) continue;

        RingQuery q;
        if (index.star && dc2 > 1e-12f) {
            // Angles are measured from point 0 as it was indexed.
            float a = DiamondAngle(dc) - index.origin;
            if (a < 0.0f) a += 4.0f;
            // The search starts at angles + 1, so the sector is at least 0. With angles 0, 1, 2,
            // 3, a = 1.5 gives sector 1, the edge from point 1 to 2, and a = 3.5 gives sector 3,
            // the closing edge back to point 0.
            const int sector = int(std::upper_bound(angles + 1, angles + n, a) - angles) - 1;
            // The facing edge and its neighbours hold the nearest edge.
            for (int k = -1; k <= 1; ++k) {
                int e0 = sector + k;
                if (e0 < 0) e0 += n;
                if (e0 >= n) e0 -= n;
                const int e1 = e0 + 1 == n ? 0 : e0 + 1;
                const Vec2 e = rx[e1] - rx[e0];
                const float ee = glm::dot(e, e);
                const float t = ee > 0.0f ? std::clamp(glm::dot(p - rx[e0], e) / ee, 0.0f, 1.0f) : 0.0f;
                const Vec2 d = p - (rx[e0] + e * t);
                const float dd = glm::dot(d, d);
                if (dd < q.distanceSq) {
                    q.distanceSq = dd;
                    q.edge = e0;
                    q.t = t;
                }
            }
            const int s1 = sector + 1 == n ? 0 : sector + 1;
            // The ring runs counterclockwise here, so inside is to the left of the facing edge.
            q.inside = Cross(rx[s1] - rx[sector], p - rx[sector]) > 0.0f;
        } else {
            q = QueryRing(rx, n, p);
        }

        // A point inside is handled however deep it is; the distance limit applies only outside.
        if (!q.inside && q.distanceSq > outer * outer) continue;
        const float dist = std::sqrt(q.distanceSq);
        const int i0 = q.edge;
        const int i1 = i0 + 1 == n ? 0 : i0 + 1;
        const Vec2 e = rx[i1] - rx[i0];
        const float elen = glm::length(e);
        const Vec2 outward = elen > 1e-9f ? RightPerp(e) / elen : Vec2{0.0f, 1.0f};
        float s;
        Vec2 nrm;  // from the ring toward where the point must end up
        if (q.inside) {
            s = -dist;
            nrm = outward;
        } else {
            s = dist;
            nrm = dist > 1e-7f ? (p - (rx[i0] + e * q.t)) / dist : outward;
        }
        // A touch counts within skin + touchSlop, even if no push follows. Only the first one
        // found for the pair is kept.
        if (!pair.touched) {
            pair.touched = true;
            pair.point = p;
            pair.normal = nrm * normalSign;
        }
        if (s >= skin) continue;
        const float t = q.t;
        // Solves for the impulse that closes the whole gap. With both inverse masses 1, t = 0.5
        // and skin - s = 0.03, lambda is 0.03 / 1.5 = 0.02: the point moves 0.02 and both edge
        // ends move 0.01 the other way.
        const float lambda = (skin - s) / (wp + ((1.0f - t) * (1.0f - t) + t * t) * wr);
        p += nrm * (wp * lambda);
        ring.x[i0] -= nrm * ((1.0f - t) * wr * lambda);
        ring.x[i1] -= nrm * (t * wr * lambda);
        Blob::RingContact& rc = points.ringContact[i];
        // Repeated pushes from the same edge add up over the passes, while a different edge takes
        // the slot only if its single push exceeds the sum so far.
        if (rc.ring == ringIndex && rc.edge == i0) {
            rc.impulse += lambda;
        } else if (lambda > rc.impulse) {
            rc = Blob::RingContact{ringIndex, i0, t, nrm, lambda};
        }
    }
}

void BlobCollider::ApplyFriction(std::vector<Blob>& blobs, float h) const {
    for (Blob& blob : blobs) {
        const float wp = blob.pointInvMass;
        for (int i = 0; i < blob.count; ++i) {
            const Blob::RingContact& rc = blob.ringContact[i];
            if (rc.ring < 0) continue;
            Blob& ring = blobs[rc.ring];
            const float mu = std::sqrt(std::max(0.0f, blob.friction * ring.friction));
            if (mu <= 0.0f) continue;
            const float wr = ring.pointInvMass;
            const int i0 = rc.edge;
            const int i1 = i0 + 1 == ring.count ? 0 : i0 + 1;
            const float t = rc.t;
            const Vec2 rel = blob.v[i] - (ring.v[i0] * (1.0f - t) + ring.v[i1] * t);
            const Vec2 vt = rel - rc.normal * glm::dot(rel, rc.normal);
            const float speed = glm::length(vt);
            if (speed < 1e-9f) continue;
            const Vec2 dir = vt / speed;
            const float w = wp + ((1.0f - t) * (1.0f - t) + t * t) * wr;
            // The first term is the impulse that stops the sliding, the second the Coulomb limit;
            // dividing by h turns a positional impulse into a velocity one. With speed 3, w = 1.5,
            // mu = 0.4, impulse 0.02 and h = 0.005, the limit 1.6 is below 2, so a slide of 0.6
            // remains.
            const float jt = std::min(speed / w, mu * rc.impulse / h);
            blob.v[i] -= dir * (jt * wp);
            ring.v[i0] += dir * (jt * (1.0f - t) * wr);
            ring.v[i1] += dir * (jt * t * wr);
        }
    }
}

void BlobCollider::CollectTouches(std::vector<Blob>& blobs) {
    for (Pair& p : pairs_) {
        if (!p.touched) continue;
        Blob& a = blobs[p.a];
        Touch t;
        t.blob = blobs[p.b].id;
        t.point = p.point;
        t.normal = p.normal;
        bool known = false;
        // Touches add up over sub-steps, so a party already listed keeps its first point and
        // normal.
        for (const Touch& o : a.touches) known = known || o.SameParty(t);
        if (!known) a.touches.push_back(t);
    }
}

}  // namespace engine::soft::detail
