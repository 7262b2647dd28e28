/*
 * Runs one Bullet world for a scene: it steps the bodies, answers casts and turns Bullet's contact
 * manifolds into reports of new touches. Simulate copies moved Transforms in, lets the bodies
 * apply their forces, steps once, writes the poses back and then compares the touching pairs with
 * those of the step before. New pairs wait in a queue until DeliverReports calls the handlers,
 * well outside Bullet's step. Ignored pairs live in one sorted list of serial keys, which the
 * collision filters consult while Bullet pairs objects and compound children. Bodies and colliders
 * are listed by raw pointer, so they have to unregister before they go.
 */
#include "engine/physics3d/Physics3DWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Scene.h"
#include "engine/physics3d/BulletConvert.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/PhysicsTags.h"
#include "engine/physics3d/Rigidbody.h"

namespace engine {

using physics3d::ToBt;
using physics3d::ToVec3;

namespace {

// Longest ray Bullet is asked to trace when the caller sets no limit.
constexpr float kMaxRayLength = 1e5f;
// A contact point at most this far apart counts as touching (Bullet keeps points a little
// beyond contact to warm-start the solver).
constexpr btScalar kTouchDistance = btScalar(0.01);

// The order of the arguments does not matter: (7, 3) and (3, 7) both give 3 in the high half and 7
// in the low half. Sorting by key therefore sorts by the lower serial first.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// A standalone collider object's collider; null for a body (its children are named by index).
Collider* StandaloneCollider(const btCollisionObject* o) {
    // The tag has to be checked before the cast: the user pointer is a bare void*, and for a body
    // it holds a Rigidbody instead.
    return o->getUserIndex() == physics3d::kColliderTag ? static_cast<Collider*>(o->getUserPointer())
                                                        : nullptr;
}

// The collider a contact point or ray hit names: the object's own, or the body's child `index`.
Collider* ColliderAt(const btCollisionObject* o, int index) {
    if (Collider* c = StandaloneCollider(o)) return c;
    if (o->getUserIndex() != physics3d::kRigidbodyTag) return nullptr;
    const btCollisionShape* shape = o->getCollisionShape();
    if (!shape->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    const int n = compound->getNumChildShapes();
    // An index outside the child list is accepted only when there is a single child, since no
    // other can be meant. With three children, an index of -1 gives null.
    if (index < 0 || index >= n) index = n == 1 ? 0 : -1;
    return index < 0 ? nullptr : static_cast<Collider*>(compound->getChildShape(index)->getUserPointer());
}

// Counts the ancestors: a root has depth 0, its grandchild depth 2.
int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

Collider* ColliderOfShape(const btCollisionShape* s) {
    return s ? static_cast<Collider*>(s->getUserPointer()) : nullptr;
}

// Friction and bounciness per collider, also for the children of one body.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int) {
    // Friction is the geometric mean, so 0.25 against 1 gives 0.5; bounciness is the larger of the
    // two. If either shape names no collider, the values Bullet combined stay in the point.
    const Collider* a = ColliderOfShape(w0->getCollisionShape());
    const Collider* b = ColliderOfShape(w1->getCollisionShape());
    if (a && b) {
        cp.m_combinedFriction = btScalar(std::sqrt(a->friction() * b->friction()));
        cp.m_combinedRestitution = btScalar(std::max(a->bounciness(), b->bounciness()));
    }
    return true;
}

// Bodies that carry a pair of ignored colliders.
class Dispatcher final : public btCollisionDispatcher {
public:
    Dispatcher(btCollisionConfiguration* config, const Physics3DWorld& owner)
        : btCollisionDispatcher(config), owner_(owner) {}

    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test goes first. Only a pair of standalone colliders can be refused here: a
        // body may carry several colliders, and ignoring one of them must not silence the rest.
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        const Collider* ca = StandaloneCollider(a);
        const Collider* cb = StandaloneCollider(b);
        return !(ca && cb && owner_.IsIgnored(*ca, *cb));
    }

private:
    const Physics3DWorld& owner_;
};

// Keeps the nearest hit that passes the layer and trigger filters. Bullet reports candidates in no
// useful order, so each one is compared with the best so far.
class RayQuery final : public btCollisionWorld::RayResultCallback {
public:
    RayQuery(LayerMask mask, bool triggers) : mask_(mask), triggers_(triggers) {}

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a convex child of a compound, Bullet passes the child's index in m_triangleIndex.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = ColliderAt(r.m_collisionObject, child);
        // Bullet clips the ray at the returned fraction. Handing back the old one leaves the ray
        // at full length, so a collider behind a filtered one can still be found.
        if (!c || !mask_.Contains(c->gameObject().layer()) || (c->isTrigger() && !triggers_))
            return m_closestHitFraction;  // as if it were not there
        // At equal fractions the first hit found stays. The test on `found` lets in a hit at the
        // very end of the ray, where the fraction equals the starting value of 1.
        if (r.m_hitFraction >= m_closestHitFraction && found) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        found = c;
        // A local normal only needs the object's rotation, not its position.
        normal = normalInWorldSpace
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    Collider* found = nullptr;
    btVector3 normal{0, 0, 0};

private:
    LayerMask mask_;
    bool triggers_;
};

}  // namespace

// Children of bodies (compound shapes) are paired by Bullet below the dispatcher: ignored pairs
// among them are refused here.
static bool ChildrenMayCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
    // The hook is shared by the whole process and receives nothing but shapes, so the world is
    // looked up through the colliders' scene. Shapes without a collider, colliders of different
    // scenes and a scene without this service are let through.
    const Collider* a = ColliderOfShape(s0);
    const Collider* b = ColliderOfShape(s1);
    if (!a || !b || &a->scene() != &b->scene()) return true;
    const Physics3DWorld* world = a->scene().FindService<Physics3DWorld>();
    return !(world && world->IsIgnored(*a, *b));
}

Physics3DWorld::Physics3DWorld(Scene&) {
    // The dynamics world keeps plain pointers to the four parts built before it. It is declared
    // last among them, so it is also destroyed first.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get());
    world_->setGravity(ToBt(kDefaultGravity));
    // Process-wide hooks of Bullet; every world installs the same ones.
    gContactAddedCallback = &CombineMaterials;
    // Bullet has one hook for a compound against a single shape and another for compound against
    // compound; both are needed to cover every pairing with a body.
    gCompoundChildShapePairCallback = &ChildrenMayCollide;
    gCompoundCompoundChildShapePairCallback = &ChildrenMayCollide;
}

Physics3DWorld::~Physics3DWorld() {
    // The scene's objects are gone by now; anything still listed must not reach a freed world.
    for (Rigidbody* b : bodies_) {
        // RemoveFromWorld leaves bodies_ alone, so the loop can run over it. It needs the world
        // pointer, which is why that is cleared afterwards.
        b->RemoveFromWorld();
        b->live_.world = nullptr;
    }
    for (Collider* c : colliders_) {
        // A collider carried by a body has no object of its own, and nothing to take out here.
        if (c->live_.object) world_->removeCollisionObject(c->live_.object.get());
        c->live_.world = nullptr;
    }
}

Vec3 Physics3DWorld::gravity() const {
    return ToVec3(world_->getGravity());
}

void Physics3DWorld::SetGravity(Vec3 g) {
    world_->setGravity(ToBt(g));
    // Bullet passes new gravity only to active bodies in its world. ApplySettings also reaches
    // sleeping and disabled ones, wakes them, and keeps gravity off where a body does not use it.
    for (Rigidbody* b : bodies_) b->ApplySettings();
}

// ---- registration ------------------------------------------------------------------------------

void Physics3DWorld::Register(Rigidbody& b) {
    bodies_.push_back(&b);
}

void Physics3DWorld::Unregister(Rigidbody& b) {
    std::erase(bodies_, &b);
}

void Physics3DWorld::Register(Collider& c) {
    // The collider remembers its slot so that Unregister needs no search.
    c.live_.index = colliders_.size();
    colliders_.push_back(&c);
}

void Physics3DWorld::Unregister(Collider& c) {
    const std::size_t i = c.live_.index;
    // A collider that is not listed, or whose index is stale, leaves the list unchanged.
    if (i >= colliders_.size() || colliders_[i] != &c) return;
    // The last collider fills the gap and learns its new slot: removing slot 1 of five moves the
    // one at slot 4 there. The order of colliders_ is thus not stable.
    colliders_[i] = colliders_.back();
    colliders_[i]->live_.index = i;
    colliders_.pop_back();
}

void Physics3DWorld::ReattachBelow(const Transform& root) {
    for (Collider* c : colliders_)
        if (c->transform().IsChildOf(root)) c->live_.dirty = true;
}

// An object outside the world has no proxy and nothing to drop. The overlapping pairs themselves
// stay; only the collision algorithms and their manifolds are freed, and Bullet builds new ones
// when it next handles the pairs.
void Physics3DWorld::ForgetContacts(btCollisionObject& object) {
    if (btBroadphaseProxy* proxy = object.getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
}

// Goes by the manifolds of the latest collision pass, so it wakes the neighbours at the place
// where the object was then. A manifold may hold no contact points, so a near neighbour can be
// woken too.
void Physics3DWorld::WakeTouching(const btCollisionObject& object) {
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (m->getBody0() == &object) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
        if (m->getBody1() == &object) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
    }
}

// ---- ignored pairs -------------------------------------------------------------------------------

bool Physics3DWorld::IsIgnored(const Collider& a, const Collider& b) const {
    // Serial 0 means none has been handed out yet, and IgnoreCollision gives a collider its serial
    // before listing it, so such a collider cannot be in the list.
    if (ignored_.empty() || a.serial() == 0 || b.serial() == 0) return false;
    return std::binary_search(ignored_.begin(), ignored_.end(), PairKey(a.serial(), b.serial()));
}

void Physics3DWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    // A collider named before it was first enabled (wired up in the same Awake pass) gets its
    // place in the order now.
    for (const Collider* c : {&a, &b})
        if (c->live_.serial == 0) c->live_.serial = NextSerial();
    const uint64_t key = PairKey(a.serial(), b.serial());
    // Inserting at the lower bound keeps ignored_ sorted, which the binary search in IsIgnored
    // relies on. Asking twice adds no duplicate, and lifting an ignore that was never set changes
    // nothing.
    auto it = std::lower_bound(ignored_.begin(), ignored_.end(), key);
    const bool present = it != ignored_.end() && *it == key;
    if (ignore && !present) ignored_.insert(it, key);
    if (!ignore && present) ignored_.erase(it);
    // Lifting an ignore needs no clean-up: the filters ask IsIgnored again in later steps.
    if (!ignore) return;
    // Contacts Bullet already holds between them would keep pushing: drop them.
    for (const Collider* c : {&a, &b}) {
        // For a carried collider the contacts of the whole body are dropped, not just those of
        // this pair; the rest are found again at the next step.
        if (c->live_.object)
            ForgetContacts(*c->live_.object);
        else if (c->live_.attached && c->live_.attached->body())
            ForgetContacts(*c->live_.attached->body());
    }
}

// ---- stepping ------------------------------------------------------------------------------------

void Physics3DWorld::SyncTransforms() {
    // Bodies go first: a changed scale marks their colliders dirty, and the second loop then picks
    // that up.
    for (Rigidbody* b : bodies_) b->SyncFromTransform();
    for (std::size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->SyncFromTransform();
}

void Physics3DWorld::Simulate(float dt) {
    if (dt <= 0.0f) return;
    // Syncing comes before PrepareStep, so that move targets and torques start from the pose the
    // code last set.
    SyncTransforms();
    for (Rigidbody* b : bodies_) b->PrepareStep(dt);
    stepping_ = true;
    world_->stepSimulation(btScalar(dt), 0);  // exactly one step of dt
    stepping_ = false;
    // Parents write their placement before their children, or a child body would be carried
    // off its own by its parent's write.
    writeOrder_.clear();
    for (Rigidbody* b : bodies_)
        if (b->live_.inWorld) writeOrder_.emplace_back(Depth(b->transform()), b);
    // Bodies of equal depth keep their order of registration.
    std::stable_sort(writeOrder_.begin(), writeOrder_.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [depth, b] : writeOrder_) b->WriteTransform();
    // Has to follow the writes: WriteTransform records the velocity a kinematic body had during
    // the step, and the reports read it.
    FindTouches();
}

// Reduces the manifolds to one entry per touching collider pair, sorted by key, and queues a
// report for each pair that was absent after the step before.
void Physics3DWorld::FindTouches() {
    touches_.clear();
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // Looks for the first point close enough to count, as a manifold can outlive the contact.
        // Distances of 0.015 and 0.004 select index 1; overlap gives a negative distance and
        // counts as well.
        int touching = -1;
        for (int j = 0; j < m->getNumContacts() && touching < 0; ++j)
            if (m->getContactPoint(j).getDistance() <= kTouchDistance) touching = j;
        if (touching < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(touching);
        Collider* c0 = ColliderAt(m->getBody0(), pt.m_index0);
        Collider* c1 = ColliderAt(m->getBody1(), pt.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        // Colliders of one body do not report each other. The null test comes first, because two
        // colliders without a body would otherwise compare equal.
        if (c0->attachedRigidbody() && c0->attachedRigidbody() == c1->attachedRigidbody()) continue;
        Touch t;
        t.key = PairKey(c0->serial(), c1->serial());
        // Side a is the lower serial, whatever order Bullet chose. With serial 9 on body 0 and 4
        // on body 1, a is the collider of body 1 and aIsBody0 is false, which later flips the
        // normal.
        t.aIsBody0 = c0->serial() < c1->serial();
        t.a = t.aIsBody0 ? c0 : c1;
        t.b = t.aIsBody0 ? c1 : c0;
        t.manifold = m;
        touches_.push_back(t);
    }
    // One pair can have several manifolds. The stable sort puts them side by side in Bullet's
    // order, and the first is the one kept.
    std::stable_sort(touches_.begin(), touches_.end(),
                     [](const Touch& x, const Touch& y) { return x.key < y.key; });
    touches_.erase(std::unique(touches_.begin(), touches_.end(),
                               [](const Touch& x, const Touch& y) { return x.key == y.key; }),
                   touches_.end());

    // Begins: touching now, not after the step before.
    auto last = lastKeys_.begin();
    // Both lists ascend, so `last` only moves forward. If the earlier keys were 3 and 8 and the
    // present ones are 3, 5 and 8, only 5 begins.
    for (const Touch& t : touches_) {
        while (last != lastKeys_.end() && *last < t.key) ++last;
        if (last != lastKeys_.end() && *last == t.key) continue;
        Pending p;
        // References are stored instead of pointers, because either party may be destroyed between
        // the step and its delivery.
        p.a = {Ref<Collider>(t.a), Ref<Rigidbody>(t.a->attachedRigidbody()), t.a->serial()};
        p.b = {Ref<Collider>(t.b), Ref<Rigidbody>(t.b->attachedRigidbody()), t.b->serial()};
        p.trigger = t.a->isTrigger() || t.b->isTrigger();
        const btCollisionObject* objA = t.aIsBody0 ? t.manifold->getBody0() : t.manifold->getBody1();
        for (int j = 0; j < t.manifold->getNumContacts() && p.pointCount < 4; ++j) {
            const btManifoldPoint& pt = t.manifold->getContactPoint(j);
            if (pt.getDistance() > kTouchDistance) continue;
            // Bullet's normal lies on body 1 and faces body 0.
            const Vec3 n = ToVec3(pt.m_normalWorldOnB) * (t.aIsBody0 ? 1.0f : -1.0f);
            // The point reported is halfway between the two surfaces.
            p.points[p.pointCount] =
                0.5f * (ToVec3(pt.getPositionWorldOnA()) + ToVec3(pt.getPositionWorldOnB()));
            p.normals[p.pointCount] = n;
            p.separations[p.pointCount] = float(pt.getDistance());
            ++p.pointCount;
        }
        // Bullet resolves a contact in the step that finds it: the speed of the meeting is the
        // one the bodies went into the step with.
        const Vec3 at = p.pointCount > 0 ? p.points[0] : ToVec3(objA->getWorldTransform().getOrigin());
        const Rigidbody* ra = t.a->attachedRigidbody();
        const Rigidbody* rb = t.b->attachedRigidbody();
        // A collider without a body counts as standing still.
        p.velocityA = ra ? ra->GetPointVelocityBeforeStep(at) : Vec3{0.0f};
        p.velocityB = rb ? rb->GetPointVelocityBeforeStep(at) : Vec3{0.0f};
        // Trigger reports carry no points. They are dropped only now, since the first one was
        // needed to find the velocities.
        if (p.trigger) p.pointCount = 0;
        pending_.push_back(std::move(p));
    }
    lastKeys_.clear();
    // Every touching pair is remembered, not just the new ones. A pair that parts for one step and
    // meets again counts as a new begin.
    for (const Touch& t : touches_) lastKeys_.push_back(t.key);
}

void Physics3DWorld::DeliverReports() {
    // FindTouches appends without clearing, so the reports of several steps can gather here before
    // one delivery.
    if (pending_.empty()) return;
    // Index loop: handlers may destroy either party (then it hears nothing more) or anything else.
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        Deliver(pending_[i], true);
        Deliver(pending_[i], false);
    }
    pending_.clear();
}

namespace {
// Null for a collider that was destroyed or whose object is inactive.
GameObject* ObjectOf(const Ref<Collider>& c) {
    Collider* col = c.Get();
    if (!col || !col->gameObject().activeInHierarchy()) return nullptr;
    return &col->gameObject();
}
}  // namespace

void Physics3DWorld::Deliver(const Pending& p, bool toA) {
    const Party& own = toA ? p.a : p.b;
    const Party& other = toA ? p.b : p.a;
    GameObject* ownObject = ObjectOf(own.collider);
    GameObject* otherObject = ObjectOf(other.collider);
    // Checked for each side in turn: if a's handler destroys or deactivates either object, b is
    // not told.
    if (!ownObject || !otherObject) return;

    Collision c;
    c.gameObject = Ref<GameObject>(otherObject);
    c.collider = other.collider;
    c.rigidbody = other.rigidbody;
    c.ownCollider = own.collider;
    c.ownRigidbody = own.rigidbody;
    // Own velocity minus the other's. If a falls at (0, -5, 0) onto a resting b, a is told (0, -5,
    // 0) and b (0, 5, 0). Normals are turned likewise, so that each side sees them pointing toward
    // itself.
    c.relativeVelocity = toA ? p.velocityA - p.velocityB : p.velocityB - p.velocityA;
    c.contactCount = p.pointCount;
    for (int i = 0; i < p.pointCount; ++i)
        c.contacts[i] = {p.points[i], toA ? p.normals[i] : -p.normals[i], p.separations[i]};

    if (p.trigger) {
        own.collider->TriggerEnterEvent.Invoke(c);
        return;
    }
    auto send = [&](GameObject& target) {
        // The components are copied to references first, because a handler may add or remove some.
        // One added meanwhile is not called, and one destroyed before its turn reads as null.
        receivers_.clear();
        for (const auto& comp : target.components())
            if (!dynamic_cast<Transform*>(comp.get())) receivers_.emplace_back(comp.get());
        for (std::size_t i = 0; i < receivers_.size(); ++i)
            if (Component* r = receivers_[i].Get()) r->OnCollisionEnter(c);
        receivers_.clear();
    };
    send(*ownObject);
    // A body hears about the colliders on its children too.
    if (Rigidbody* rb = own.rigidbody.Get(); rb && &rb->gameObject() != ownObject &&
                                             rb->gameObject().activeInHierarchy() && ObjectOf(other.collider))
        send(rb->gameObject());
}

// ---- casts -------------------------------------------------------------------------------------

bool Physics3DWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                             bool hitTriggers) {
    hit = {};
    const float len = glm::length(direction);
    // The negated comparisons also reject NaN. An infinite maxDistance passes and is cut to
    // kMaxRayLength below, while an origin that is not finite is refused.
    if (!(len > 0.0f) || !(maxDistance > 0.0f) || !std::isfinite(len) ||
        !std::isfinite(glm::dot(origin, origin)))
        return false;
    // Without this, a collider moved since the last step would be hit at its old place.
    SyncTransforms();
    const float reach = std::min(maxDistance, kMaxRayLength);
    const Vec3 end = origin + direction / len * reach;
    RayQuery q(mask, hitTriggers);
    world_->rayTest(ToBt(origin), ToBt(end), q);
    if (!q.found) return false;
    hit.collider = Ref<Collider>(q.found);
    hit.rigidbody = Ref<Rigidbody>(q.found->attachedRigidbody());
    // The fraction refers to the clipped ray: 0.25 of a reach of 40 is a distance of 10.
    hit.distance = float(q.m_closestHitFraction) * reach;
    hit.point = origin + direction / len * hit.distance;
    hit.normal = glm::normalize(ToVec3(q.normal));
    return true;
}

bool Physics3DWorld::Linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, bool hitTriggers) {
    const float len = glm::distance(from, to);
    // Catches equal end points and NaN, and still clears the caller's hit.
    if (!(len > 0.0f)) {
        hit = {};
        return false;
    }
    return Raycast(from, to - from, len, mask, hit, hitTriggers);
}

}  // namespace engine
