#pragma once

namespace engine::soft {

// Where the last SoftWorld::Step spent its time, in milliseconds of wall clock.
struct SoftProfile {
    float step = 0.0f;         // the whole Step
    float box2d = 0.0f;        // inside b2World::Step, all sub-steps together
    float constraints = 0.0f;  // each ring's own constraints
    float blobPairs = 0.0f;    // blob against blob
    float fixtures = 0.0f;     // blobs against Box2D fixtures, including the fixture queries
};

}  // namespace engine::soft
