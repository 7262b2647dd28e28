#pragma once

namespace engine::soft {

// How a SoftWorld steps. Lengths in world units, speeds in units per second.
struct SoftWorldDef {
    // Each Step(dt) runs this many sub-steps of dt / subSteps; each sub-step steps the b2World
    // once with the two iteration counts below, then the blobs.
    int subSteps = 8;
    int velocityIterations = 2;
    int positionIterations = 1;
    // Constraint passes per sub-step.
    int passes = 2;
    // Gap kept between a ring and anything it touches (fixtures and other rings), on top of a
    // Box2D shape's own radius. A renderer that wants no visible gap draws the outline grown by it.
    float skin = 0.03f;
    // A point closer than skin + touchSlop still counts as touching, so that a blob resting with
    // no pressure does not flicker between touching and not (and report a begin every step).
    float touchSlop = 0.01f;
    // Each point's speed relative to the kinematic body enclosing its blob (the board) is kept
    // under this; 0 turns the limit off. See SoftWorld.h for why.
    float maxRelativeSpeed = 20.0f;
    // Steps of strong pull toward the rest shape given to a ring found crossing itself.
    int repairSteps = 5;
};

}  // namespace engine::soft
