/*
 * Pushes its object's rigid body on each physics step, reading force afresh, so a change made
 * through SetYGravity counts from the next step.
 */
#include "kit/camera/CustomGravity.h"

#include <cassert>

void CustomGravity::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "force", force);
    engine::Field(v, "forceMode", forceMode);
    engine::Field(v, "_body", _body);
    engine::Companion<engine::Rigidbody>(v);
}

void CustomGravity::Awake() {
    _body = GetComponent<engine::Rigidbody>();
    assert(_body && "CustomGravity needs a Rigidbody on its object");
}

void CustomGravity::FixedUpdate() {
    _body->AddForce(force, forceMode);
}
