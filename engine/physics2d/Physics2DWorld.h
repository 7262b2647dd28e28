#pragma once
// The scene's 2D physics: one Box2D world (and the soft-body world coupled with it), stepped once
// per fixed step, and the collision-begin reports it found, handed to components after the step.
//
// Bodies and colliders register themselves; components reach the service through
// scene.Service<Physics2DWorld>(). Transforms moved by code are picked up before each step and
// each query (the body teleports there); after each step the bodies write their placement back.
// Nothing of the scene runs inside the Box2D step: contacts are only collected there, and
// DeliverReports hands them out in a stable order (creation order of the parties).
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/math/Types.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/softbody/SoftWorld.h"

class b2World;
class b2Body;
class b2Fixture;

namespace engine {

class Scene;
class Component;
class Collider2D;
class Rigidbody2D;
class SoftBody2D;
class Transform;

class Physics2DWorld final : public SceneService, private b2ContactListener {
public:
    static constexpr Vec2 kDefaultGravity{0.0f, -9.81f};
    // Solver iterations of a plain Box2D step (the soft world uses its own while blobs exist).
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    explicit Physics2DWorld(Scene& scene);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    Vec2 gravity() const;  // m/s²
    void SetGravity(Vec2 gravity);

    void Simulate(float dt) override;
    void DeliverReports() override;

    // Bodies and colliders whose Transform was moved by code go where it now is.
    void SyncTransforms();

    // Queries see colliders on objects of the mask's layers; triggers too when hitTriggers.
    // The collider containing the point, the oldest one when several do.
    Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything(), bool hitTriggers = true);
    // Colliders overlapping the disc, oldest first, appended to `out`; the first of them is returned.
    Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::Everything(),
                              std::vector<Collider2D*>* out = nullptr, bool hitTriggers = true);
    // The nearest collider along the ray within `distance` world units. A ray starting inside a
    // polygon does not hit it (it only meets surfaces facing it).
    bool Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask, RaycastHit2D& hit,
                 bool hitTriggers = true);
    bool Linecast(Vec2 from, Vec2 to, LayerMask mask, RaycastHit2D& hit, bool hitTriggers = true);

    b2World& box2d() { return *world_; }
    soft::SoftWorld& softWorld() { return *soft_; }
    // True while Box2D steps: the world is locked and nothing may be created or destroyed.
    bool IsStepping() const { return stepping_; }
    // Profiles: with timing on, the thread CPU time of the last step's Box2D and soft-body
    // solving, in seconds; 0 with it off (the default).
    void SetSolveTiming(bool on) { timeSolve_ = on; }
    double lastSolveCpuSeconds() const { return lastSolveCpu_; }

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class SoftBody2D;

    // One side of a begun contact.
    struct Party {
        Ref<Collider2D> collider;
        Ref<Rigidbody2D> rigidbody;
        Ref<SoftBody2D> softBody;
        uint32_t serial = 0;
    };
    struct Pending {
        Party a, b;  // a.serial < b.serial
        Vec2 velocityA{0.0f, 0.0f}, velocityB{0.0f, 0.0f};
        Vec2 normal{0.0f, 0.0f};  // from a toward b
        Vec2 points[2]{};
        float separations[2]{};
        int pointCount = 0;
        bool trigger = false;
    };

    uint32_t NextSerial() { return ++serial_; }
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(SoftBody2D& blob);
    void Unregister(SoftBody2D& blob);
    // Colliders at or below `root` look again for the body they belong to at the next sync.
    void ReattachBelow(const Transform& root);
    // A fixture is going away: the soft world must not keep its touches.
    void ForgetFixture(const b2Fixture* fixture);

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void CollectSoftContacts();
    void Queue(Pending& p);
    void Deliver(const Pending& p, bool toA);

    std::unique_ptr<b2World> world_;
    std::unique_ptr<soft::SoftWorld> soft_;
    std::vector<Rigidbody2D*> bodies_;
    // By depth in the hierarchy, then by place in bodies_: (depth << 32 | index, body).
    std::vector<std::pair<uint64_t, Rigidbody2D*>> writeOrder_;
    std::vector<Collider2D*> colliders_;
    std::vector<SoftBody2D*> blobs_;
    // Freed hash nodes go back to this pool and are handed out again: steady play allocates
    // nothing, and a pile where every body touches every other stays linear in its pairs.
    std::pmr::unsynchronized_pool_resource pairPool_;
    std::vector<Pending> pending_;  // begun during the last step, not yet handed out
    std::pmr::unordered_set<uint64_t> pendingPairs_{&pairPool_};  // the pair keys in pending_
    std::vector<Pending> delivering_;
    std::vector<Ref<Component>> receivers_;
    // Fixture contacts touching per collider pair: a pair made of several fixtures (a concave
    // polygon, a two-sided edge) begins once, when its first fixture contact does.
    // While a collider is rebuilt its pairs stay listed (at 0) until the next step has looked
    // again: a shape remade where it was is still the same touch.
    std::pmr::unordered_map<uint64_t, int> touching_{&pairPool_};
    bool holding_ = false;
    uint32_t serial_ = 0;
    bool stepping_ = false;
    bool timeSolve_ = false;
    double lastSolveCpu_ = 0;
};

}  // namespace engine
