#include "engine/physics2d/softbody/FixtureCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/physics2d/softbody/B2Convert.h"
#include "engine/physics2d/softbody/RingGeometry.h"

namespace engine::soft::detail {

namespace {

// What one point path does against one shape, in the shape's body frame.
struct Hit {
    bool touching = false;      // within reach + slop at the end of the path
    b2Vec2 normal{0.0f, 0.0f};  // unit, the way the point must go
    float depth = 0.0f;         // how far it must go; nothing to do unless positive
};

const b2Transform& Before(const Proxy& px, const BodyStates& bodies) {
    return px.state >= 0 ? bodies[px.state].before : px.body->GetTransform();
}

const b2Transform& After(const Proxy& px, const BodyStates& bodies) {
    return px.state >= 0 ? bodies[px.state].after : px.body->GetTransform();
}

// Unit direction of v, or `fallback` when v is too short to have one.
b2Vec2 Direction(b2Vec2 v, b2Vec2 fallback) {
    const float len = v.Length();
    if (len < 1e-7f) return fallback;
    return (1.0f / len) * v;
}

// Where the path p0 -> p1 first reaches the circle of radius r about the origin, as the unit
// normal there; false if it does not within the path.
bool EntryNormal(b2Vec2 f0, b2Vec2 f1, float r, b2Vec2& n) {
    const b2Vec2 d = f1 - f0;
    const float a = b2Dot(d, d);
    if (a < 1e-14f) return false;
    const float b = b2Dot(f0, d);
    const float c = b2Dot(f0, f0) - r * r;
    const float disc = b * b - a * c;
    if (disc < 0.0f) return false;
    const float t = (-b - std::sqrt(disc)) / a;
    if (t < 0.0f || t > 1.0f) return false;
    n = Direction(f0 + t * d, Direction(-d, b2Vec2(0.0f, 1.0f)));
    return true;
}

// A disc of radius r about c; `home` is the blob's centre, the way out when nothing else tells.
Hit CollideDisc(b2Vec2 c, float r, b2Vec2 p0, b2Vec2 p1, b2Vec2 home, float slop) {
    Hit hit;
    const b2Vec2 f0 = p0 - c;
    const b2Vec2 f1 = p1 - c;
    const float rr = r * r;
    const float d0sq = b2Dot(f0, f0);
    const float d1sq = b2Dot(f1, f1);
    b2Vec2 n;
    if (d1sq >= rr) {
        const float d1 = std::sqrt(d1sq);
        hit.normal = (1.0f / d1) * f1;
        hit.touching = d1 - r <= slop;
        // A path that started outside and ends beyond the disc went through it: back to the
        // tangent where it came in.
        if (d0sq > rr && EntryNormal(f0, f1, r, n)) {
            hit.touching = true;
            hit.normal = n;
            hit.depth = r - b2Dot(n, f1);
        }
        return hit;
    }
    hit.touching = true;
    if (d0sq > rr && EntryNormal(f0, f1, r, n) && b2Dot(n, f1) <= 0.0f) {
        // Came in and is past the middle already: leave where it came in, not out the far side.
        hit.normal = n;
        hit.depth = r - b2Dot(n, f1);
        return hit;
    }
    const float d1 = std::sqrt(d1sq);
    hit.normal = d1 > 1e-7f ? (1.0f / d1) * f1 : Direction(home - c, b2Vec2(0.0f, 1.0f));
    hit.depth = r - d1;
    return hit;
}

Hit CollidePolygon(const b2PolygonShape& poly, float r, b2Vec2 p0, b2Vec2 p1, b2Vec2 home, float skin,
                   float slop) {
    Hit hit;
    const int n = poly.m_count;
    float d1s[b2_maxPolygonVertices];
    float tEnter = -1.0f;
    float tExit = 2.0f;
    int enter = -1;
    bool separated = false;
    float maxD0 = -std::numeric_limits<float>::max();
    float maxD1 = -std::numeric_limits<float>::max();
    int face0 = 0;
    int face1 = 0;
    for (int k = 0; k < n; ++k) {
        const b2Vec2 nk = poly.m_normals[k];
        const b2Vec2 vk = poly.m_vertices[k];
        const float d0 = b2Dot(nk, p0 - vk) - r;
        const float d1 = b2Dot(nk, p1 - vk) - r;
        d1s[k] = d1;
        if (d0 > maxD0) {
            maxD0 = d0;
            face0 = k;
        }
        if (d1 > maxD1) {
            maxD1 = d1;
            face1 = k;
        }
        if (d0 > 0.0f) {
            if (d1 > 0.0f) {
                separated = true;
            } else {
                const float t = d0 / (d0 - d1);
                if (t > tEnter) {
                    tEnter = t;
                    enter = k;
                }
            }
        } else if (d1 > 0.0f) {
            tExit = std::min(tExit, d0 / (d0 - d1));
        }
    }

    if (maxD1 > 0.0f) {
        hit.touching = maxD1 <= slop;
        hit.normal = poly.m_normals[face1];
        // Ends outside, but the path crossed the polygon: it went through, so back to the face
        // where it came in.
        if (!separated && enter >= 0 && tEnter <= tExit && d1s[enter] < 0.0f) {
            hit.touching = true;
            hit.normal = poly.m_normals[enter];
            hit.depth = -d1s[enter];
        }
        return hit;
    }

    hit.touching = true;
    int face = enter;
    if (face < 0) {
        // It was inside already when the sub-step began. One that only just sank in (a resting
        // point) leaves by the face it rests on; one deep inside leaves by the face toward its
        // blob's centre, which is on the open side even of a wall thinner than the blob.
        if (maxD0 >= -0.5f * skin) {
            face = face0;
        } else {
            const b2Vec2 dir = home - p1;
            float best = std::numeric_limits<float>::max();
            for (int k = 0; k < n; ++k) {
                const float nd = b2Dot(poly.m_normals[k], dir);
                if (nd <= 1e-9f) continue;
                const float t = -d1s[k] / nd;
                if (t < best) {
                    best = t;
                    face = k;
                }
            }
            if (face < 0) face = face1;
        }
    }
    hit.normal = poly.m_normals[face];
    hit.depth = -d1s[face];
    return hit;
}

Hit CollideEdge(b2Vec2 v1, b2Vec2 v2, bool oneSided, float r, b2Vec2 p0, b2Vec2 p1, b2Vec2 home, float skin,
                float slop) {
    b2Vec2 u = v2 - v1;
    const float len = u.Normalize();
    if (len < 1e-7f) return CollideDisc(v1, r, p0, p1, home, slop);
    const b2Vec2 n(u.y, -u.x);  // Box2D's one-sided normal: right of v1 -> v2
    const float s0 = b2Dot(n, p0 - v1);
    const float s1 = b2Dot(n, p1 - v1);
    float side;
    if (oneSided) {
        // Like Box2D, a one-sided edge ignores a blob whose centre is behind it. A point that
        // starts the sub-step behind it, or well inside its skin, came from behind (nothing
        // passes it from the front): pushing it out would fling a blob that passes through.
        if (b2Dot(n, home - v1) < 0.0f || s0 < r - 0.5f * skin) return {};
        side = 1.0f;
    } else if (s0 != 0.0f) {
        side = s0 > 0.0f ? 1.0f : -1.0f;
    } else {
        side = b2Dot(n, home - v1) >= 0.0f ? 1.0f : -1.0f;
    }
    const float a0 = side * s0;
    const float a1 = side * s1;
    if (a1 >= r + slop) return {};

    // Where along the edge the path reaches the slab of half-width r around it.
    const float t = a0 > r && a1 < r ? (a0 - r) / (a0 - a1) : (a0 > r ? 1.0f : 0.0f);
    const b2Vec2 q = p0 + t * (p1 - p0);
    const float uq = b2Dot(u, q - v1);
    if (uq < 0.0f || uq > len) return CollideDisc(uq < 0.0f ? v1 : v2, r, p0, p1, home, slop);
    Hit hit;
    hit.touching = true;
    hit.normal = side * n;
    hit.depth = r - a1;
    return hit;
}

}  // namespace

// Turns a world query over one blob's box into that blob's proxies.
class FixtureQuery final : public b2QueryCallback {
public:
    FixtureQuery(FixtureCollider& c, Blob& b, const BodyStates& s, const FixtureFilter& f, float sk,
                 const b2AABB& bx)
        : collider(c), blob(b), bodies(s), filter(f), skin(sk), box(bx), first(int(c.proxies_.size())) {}

    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor()) return true;
        // A chain is reported once per child that overlaps; its children are added at once.
        for (int j = first; j < int(collider.proxies_.size()); ++j) {
            if (collider.proxies_[j].fixture == f) return true;
        }
        const b2Filter& fd = f->GetFilterData();
        if (!FiltersCollide(blob.filter, fd.categoryBits, fd.maskBits, fd.groupIndex)) return true;
        if (filter && !filter(blob.id, *f)) return true;

        Proxy px;
        px.fixture = f;
        px.body = f->GetBody();
        px.state = bodies.Find(px.body);
        px.friction = std::sqrt(std::max(0.0f, blob.friction * f->GetFriction()));
        const b2Shape* shape = f->GetShape();
        px.type = shape->GetType();
        px.reach = shape->m_radius + skin;
        switch (px.type) {
            case b2Shape::e_circle: {
                const auto* c = static_cast<const b2CircleShape*>(shape);
                px.a = c->m_p;
                Add(px, c->m_p, c->m_p);
                break;
            }
            case b2Shape::e_polygon: {
                const auto* p = static_cast<const b2PolygonShape*>(shape);
                px.polygon = p;
                b2Vec2 lo = p->m_vertices[0];
                b2Vec2 hi = lo;
                for (int k = 1; k < p->m_count; ++k) {
                    lo = b2Min(lo, p->m_vertices[k]);
                    hi = b2Max(hi, p->m_vertices[k]);
                }
                Add(px, lo, hi);
                break;
            }
            case b2Shape::e_edge: {
                const auto* e = static_cast<const b2EdgeShape*>(shape);
                px.a = e->m_vertex1;
                px.b = e->m_vertex2;
                px.oneSided = e->m_oneSided;
                Add(px, b2Min(px.a, px.b), b2Max(px.a, px.b));
                break;
            }
            case b2Shape::e_chain: {
                const auto* c = static_cast<const b2ChainShape*>(shape);
                px.type = b2Shape::e_edge;
                px.oneSided = true;  // as Box2D collides with a chain's children
                for (int k = 0; k + 1 < c->m_count; ++k) {
                    if (!b2TestOverlap(f->GetAABB(k), box)) continue;
                    px.a = c->m_vertices[k];
                    px.b = c->m_vertices[k + 1];
                    Add(px, b2Min(px.a, px.b), b2Max(px.a, px.b));
                }
                break;
            }
            default:
                break;
        }
        return true;
    }

private:
    void Add(Proxy px, b2Vec2 lo, b2Vec2 hi) {
        const float grow = px.reach + skin;  // the touch slop never exceeds the skin
        px.lo = lo - b2Vec2(grow, grow);
        px.hi = hi + b2Vec2(grow, grow);
        collider.proxies_.push_back(px);
    }

    FixtureCollider& collider;
    Blob& blob;
    const BodyStates& bodies;
    const FixtureFilter& filter;
    float skin;
    b2AABB box;
    int first;
};

void FixtureCollider::Reserve(int blobs, int proxies) {
    begin_.reserve(blobs + 1);
    proxies_.reserve(proxies);
}

void FixtureCollider::Gather(b2World& world, std::vector<Blob>& blobs, const BodyStates& bodies,
                             const FixtureFilter& filter, float skin, float margin) {
    proxies_.clear();
    begin_.clear();
    for (Blob& blob : blobs) {
        begin_.push_back(int(proxies_.size()));
        b2AABB box;
        box.lowerBound = b2Vec2(blob.lo.x - margin, blob.lo.y - margin);
        box.upperBound = b2Vec2(blob.hi.x + margin, blob.hi.y + margin);
        FixtureQuery query(*this, blob, bodies, filter, skin, box);
        world.QueryAABB(&query, box);
    }
    begin_.push_back(int(proxies_.size()));
}

void FixtureCollider::Solve(std::vector<Blob>& blobs, BodyStates& bodies, const FixtureParams& p) {
    for (int b = 0; b < int(blobs.size()); ++b) {
        if (begin_[b] == begin_[b + 1]) continue;
        SolveCorners(blobs[b], begin_[b], begin_[b + 1], bodies, p);
        SolvePoints(blobs[b], begin_[b], begin_[b + 1], bodies, p);
    }
}

void FixtureCollider::SolvePoints(Blob& blob, int first, int last, BodyStates& bodies,
                                  const FixtureParams& p) {
    const float w = blob.pointInvMass;
    const Vec2 centre = blob.Centroid();
    for (int k = first; k < last; ++k) {
        Proxy& px = proxies_[k];
        const b2Transform xf0 = Before(px, bodies);
        for (int i = 0; i < blob.count; ++i) {
            // A body that blob impulses move is re-read for every point.
            const b2Transform& xf1 = After(px, bodies);
            const b2Vec2 p1 = b2MulT(xf1, ToB2(blob.x[i]));
            const b2Vec2 p0 = b2MulT(xf0, ToB2(blob.prev[i]));
            if ((p0.x < px.lo.x && p1.x < px.lo.x) || (p0.x > px.hi.x && p1.x > px.hi.x) ||
                (p0.y < px.lo.y && p1.y < px.lo.y) || (p0.y > px.hi.y && p1.y > px.hi.y)) {
                continue;
            }
            const b2Vec2 home = b2MulT(xf1, ToB2(centre));
            Hit hit;
            switch (px.type) {
                case b2Shape::e_circle:
                    hit = CollideDisc(px.a, px.reach, p0, p1, home, p.touchSlop);
                    break;
                case b2Shape::e_polygon:
                    hit = CollidePolygon(*px.polygon, px.reach, p0, p1, home, p.skin, p.touchSlop);
                    break;
                default:
                    hit = CollideEdge(px.a, px.b, px.oneSided, px.reach, p0, p1, home, p.skin, p.touchSlop);
                    break;
            }
            if (!hit.touching) continue;
            const Vec2 n = ToVec(b2Mul(xf1.q, hit.normal));
            if (!px.touched) {
                px.touched = true;
                px.touchPoint = blob.x[i];
                px.touchNormal = n;
            }
            if (hit.depth <= 0.0f) continue;
            const float wb = bodies.InvMassAt(px.state, ToB2(blob.x[i]), ToB2(n));
            const float lambda = hit.depth / (w + wb);
            blob.x[i] += n * (lambda * w);
            if (wb > 0.0f) {
                bodies.ApplyPositionalImpulse(px.state, ToB2(n * -lambda), ToB2(blob.x[i]), p.h);
            }
            if (blob.contactProxy[i] == k) {
                blob.contactImpulse[i] += lambda;
            } else if (lambda > blob.contactImpulse[i]) {
                blob.contactProxy[i] = k;
                blob.contactNormal[i] = n;
                blob.contactImpulse[i] = lambda;
            }
        }
    }
}

void FixtureCollider::SolveCorners(Blob& blob, int first, int last, BodyStates& bodies,
                                   const FixtureParams& p) {
    const float w = blob.pointInvMass;
    const int count = blob.count;
    for (int k = first; k < last; ++k) {
        Proxy& px = proxies_[k];
        b2Vec2 corners[b2_maxPolygonVertices];
        int n = 0;
        if (px.type == b2Shape::e_polygon) {
            n = px.polygon->m_count;
            std::copy_n(px.polygon->m_vertices, n, corners);
        } else if (px.type == b2Shape::e_circle) {
            corners[n++] = px.a;
        } else {
            if (px.oneSided) {
                const b2Vec2 home = b2MulT(After(px, bodies), ToB2(blob.Centroid()));
                const b2Vec2 e = px.b - px.a;
                if (b2Dot(b2Vec2(e.y, -e.x), home - px.a) < 0.0f) continue;
            }
            corners[n++] = px.a;
            corners[n++] = px.b;
        }
        const float reach = px.reach;
        const float outer = reach + p.touchSlop;
        for (int c = 0; c < n; ++c) {
            const Vec2 v = ToVec(b2Mul(After(px, bodies), corners[c]));
            if (v.x < blob.lo.x - outer || v.x > blob.hi.x + outer || v.y < blob.lo.y - outer ||
                v.y > blob.hi.y + outer) {
                continue;
            }
            const RingQuery q = QueryRing(blob.x.data(), count, v);
            const int i0 = q.edge;
            const int i1 = i0 + 1 == count ? 0 : i0 + 1;
            const Vec2 e = blob.x[i1] - blob.x[i0];
            const float dist = std::sqrt(q.distanceSq);
            const float elen = glm::length(e);
            const Vec2 outward = elen > 1e-9f ? RightPerp(e) / elen : Vec2{0.0f, 1.0f};
            float s;
            Vec2 nrm;  // from the ring toward where the corner must end up
            if (q.inside) {
                s = -dist;
                nrm = outward;
            } else {
                s = dist;
                nrm = dist > 1e-7f ? (v - (blob.x[i0] + e * q.t)) / dist : outward;
            }
            if (s > outer) continue;
            if (!px.touched) {
                px.touched = true;
                px.touchPoint = v;
                px.touchNormal = -nrm;
            }
            if (s >= reach) continue;
            const float t = q.t;
            const float wb = bodies.InvMassAt(px.state, ToB2(v), ToB2(nrm));
            const float denom = ((1.0f - t) * (1.0f - t) + t * t) * w + wb;
            if (denom <= 0.0f) continue;
            const float lambda = (reach - s) / denom;
            blob.x[i0] -= nrm * ((1.0f - t) * w * lambda);
            blob.x[i1] -= nrm * (t * w * lambda);
            if (wb > 0.0f) bodies.ApplyPositionalImpulse(px.state, ToB2(nrm * lambda), ToB2(v), p.h);
        }
    }
}

void FixtureCollider::ApplyFriction(std::vector<Blob>& blobs, BodyStates& bodies, float h) {
    for (Blob& blob : blobs) {
        const float w = blob.pointInvMass;
        for (int i = 0; i < blob.count; ++i) {
            const int k = blob.contactProxy[i];
            if (k < 0) continue;
            const Proxy& px = proxies_[k];
            if (px.friction <= 0.0f) continue;
            const Vec2 n = blob.contactNormal[i];
            const Vec2 vb = ToVec(px.body->GetLinearVelocityFromWorldPoint(ToB2(blob.x[i])));
            const Vec2 rel = blob.v[i] - vb;
            const Vec2 vt = rel - n * glm::dot(rel, n);
            const float speed = glm::length(vt);
            if (speed < 1e-9f) continue;
            const Vec2 dir = vt / speed;
            const float wb = bodies.InvMassAt(px.state, ToB2(blob.x[i]), ToB2(dir));
            // The normal impulse of the sub-step bounds the friction impulse (Coulomb).
            const float jt = std::min(speed / (w + wb), px.friction * blob.contactImpulse[i] / h);
            blob.v[i] -= dir * (jt * w);
            if (wb > 0.0f) {
                bodies[px.state].body->ApplyLinearImpulse(ToB2(dir * jt), ToB2(blob.x[i]), true);
            }
        }
    }
}

void FixtureCollider::CollectTouches(std::vector<Blob>& blobs) {
    for (int b = 0; b < int(blobs.size()); ++b) {
        Blob& blob = blobs[b];
        for (int k = begin_[b]; k < begin_[b + 1]; ++k) {
            const Proxy& px = proxies_[k];
            if (!px.touched) continue;
            Touch t;
            t.fixture = px.fixture;
            t.point = px.touchPoint;
            t.normal = px.touchNormal;
            bool known = false;
            for (const Touch& o : blob.touches) known = known || o.SameParty(t);
            if (!known) blob.touches.push_back(t);
        }
    }
}

}  // namespace engine::soft::detail
