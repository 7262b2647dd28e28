#pragma once
// The scene's 3D physics: one Bullet dynamics world stepped once per fixed step, ray and line
// casts, ignored collider pairs, and the collision-begin reports of each step, handed to
// components after it.
//
// Bodies and colliders register themselves; components reach the service through
// scene.Service<Physics3DWorld>(). Transforms moved by code are picked up before each step and
// each cast (the body teleports there); after each step the bodies write their placement back.
// Nothing of the scene runs inside Bullet's step: touching pairs are read from its contact
// manifolds afterwards, and a pair that touches now but did not after the previous step is a begin.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneService.h"
#include "engine/math/Types.h"
#include "engine/physics3d/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btPersistentManifold;

namespace engine {

class Scene;
class Component;
class Collider;
class Rigidbody;
class Transform;

class Physics3DWorld final : public SceneService {
public:
    static constexpr Vec3 kDefaultGravity{0.0f, -9.81f, 0.0f};
    // Default layers of a cast: everything but "Ignore Raycast" (layer 2).
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    explicit Physics3DWorld(Scene& scene);
    ~Physics3DWorld() override;
    Physics3DWorld(const Physics3DWorld&) = delete;
    Physics3DWorld& operator=(const Physics3DWorld&) = delete;

    Vec3 gravity() const;  // m/s²
    void SetGravity(Vec3 gravity);

    void Simulate(float dt) override;
    void DeliverReports() override;

    // Bodies and colliders whose Transform was moved by code go where it now is.
    void SyncTransforms();

    // The nearest collider on the mask's layers along the ray within maxDistance (world units;
    // infinity allowed). A ray starting inside a collider does not hit that collider.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                 bool hitTriggers = true);
    // The same from `from` to `to`.
    bool Linecast(Vec3 from, Vec3 to, LayerMask mask, RaycastHit& hit, bool hitTriggers = true);
    // Colliders a and b pass through each other (until ignore is false again). Both must be
    // colliders of this world's scene.
    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
    bool IsIgnored(const Collider& a, const Collider& b) const;

    btDiscreteDynamicsWorld& bullet() { return *world_; }

private:
    friend class Rigidbody;
    friend class Collider;

    struct Party {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        uint32_t serial = 0;
    };
    // A collider pair touching after a step, with where (for begins).
    struct Touch {
        uint64_t key = 0;
        Collider* a = nullptr;  // the lower serial
        Collider* b = nullptr;
        const btPersistentManifold* manifold = nullptr;
        bool aIsBody0 = true;
    };
    struct Pending {
        Party a, b;
        Vec3 velocityA{0.0f}, velocityB{0.0f};
        Vec3 points[4]{};
        Vec3 normals[4]{};  // from b toward a
        float separations[4]{};
        int pointCount = 0;
        bool trigger = false;
    };

    uint32_t NextSerial() { return ++serial_; }
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // Colliders at or below `root` look again for the body they belong to at the next sync.
    void ReattachBelow(const Transform& root);
    // Drops Bullet's cached contacts of `object`, so that they are found afresh at the next step.
    void ForgetContacts(btCollisionObject& object);
    // Wakes every body touching `object` (moved by code, or about to go).
    void WakeTouching(const btCollisionObject& object);

    void FindTouches();
    void Deliver(const Pending& p, bool toA);

    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<Rigidbody*> bodies_;
    std::vector<std::pair<int, Rigidbody*>> writeOrder_;  // by depth in the hierarchy
    std::vector<Collider*> colliders_;
    std::vector<uint64_t> ignored_;  // collider serial pairs, sorted
    std::vector<Touch> touches_;     // after the last step, by key
    std::vector<uint64_t> lastKeys_;
    std::vector<Pending> pending_;
    std::vector<Ref<Component>> receivers_;
    uint32_t serial_ = 0;
    bool stepping_ = false;
};

}  // namespace engine
