#pragma once
// Base of everything a scene owns and others refer to: game objects and components.
// Identity lives in a shared life block so that handles (Ref<T>) can tell, without touching the
// object, that it has been destroyed.
#include <cstdint>
#include <memory>

namespace engine {

struct LifeBlock {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeBlock>()) {}
    virtual ~Object() { life_->alive = false; }

    // A copy is a new object with its own identity.
    Object(const Object&) : life_(std::make_shared<LifeBlock>()) {}
    Object& operator=(const Object&) { return *this; }

    // False once the engine has destroyed the object (at the end of the frame of Destroy).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeBlock>& Life() const { return life_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeBlock> life_;
};

}  // namespace engine
