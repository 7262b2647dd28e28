/*
 * Two stateless helpers: one casts a short vertical line for ground, the other uses that answer to
 * decide whether a stopped body keeps its vertical velocity.
 */
#include "kit/input/GroundProbe.h"

#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"

bool IsGroundedBelow(engine::Vec3 position, float length, engine::LayerMask layers) {
    const engine::Vec3 from = position + engine::Vec3{0, -0.9f, 0};
    // With position.y at 1 and length 0.3, the line runs from 0.1 down to -0.2.
    const engine::Vec3 to = position + engine::Vec3{0, -(0.9f + length), 0};
    return engine::Physics3D::Linecast(from, to, layers);
}

void StopBody(engine::Rigidbody& body, bool grounded) {
    body.SetVelocity(grounded ? engine::Vec3{0, 0, 0} : engine::Vec3{0, body.velocity().y, 0});
    body.SetAngularVelocity({0, 0, 0});
}
