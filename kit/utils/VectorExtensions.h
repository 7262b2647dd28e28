/*
 * Builds vectors out of the components of others: some are dropped or zeroed, some replaced, some
 * offset, and the rest carried over. Nothing is stored between calls, so the effect lies wholly in
 * the returned value.
 */
#pragma once
// VectorExtensions: swizzles and per-component edits. Each returns a new vector and leaves its
// argument unchanged; the two-value forms take their values in the order of the name.
//
//   const engine::Vec3 flat = VectorExtensions::xz(velocity);  // (x, 0, z)
#include "engine/math/Types.h"

class VectorExtensions {
public:
    using Vec2 = engine::Vec2;
    using Vec3 = engine::Vec3;

    static Vec3 xz(Vec3 v) { return {v.x, 0, v.z}; }
    // The z ends up in the result's y: (1, 2, 3) gives (1, 3).
    static Vec2 xzVector2(Vec3 v) { return {v.x, v.z}; }
    static Vec2 xyVector2(Vec3 v) { return {v.x, v.y}; }
    // Neither a dot nor a cross product: (1, 2, 3) and (4, 5, 6) give (4, 10, 18).
    static Vec3 ComponentMult(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    // The argument's type picks the Vec2 or Vec3 overload.
    static Vec2 GetChangedX(Vec2 v, float x) { return {x, v.y}; }
    static Vec2 GetChangedY(Vec2 v, float y) { return {v.x, y}; }
    static Vec3 GetChangedX(Vec3 v, float x) { return {x, v.y, v.z}; }
    static Vec3 GetChangedY(Vec3 v, float y) { return {v.x, y, v.z}; }
    static Vec3 GetChangedZ(Vec3 v, float z) { return {v.x, v.y, z}; }
    static Vec3 GetChangedXY(Vec3 v, float x, float y) { return {x, y, v.z}; }
    static Vec3 GetChangedYZ(Vec3 v, float y, float z) { return {v.x, y, z}; }
    static Vec3 GetChangedXZ(Vec3 v, float x, float z) { return {x, v.y, z}; }

    // Offsets, where the GetChanged forms overwrite: (1, 2) with 5 gives (6, 2), not (5, 2).
    static Vec2 GetAddedX(Vec2 v, float x) { return {v.x + x, v.y}; }
    static Vec2 GetAddedY(Vec2 v, float y) { return {v.x, v.y + y}; }
    static Vec3 GetAddedX(Vec3 v, float x) { return {v.x + x, v.y, v.z}; }
    static Vec3 GetAddedY(Vec3 v, float y) { return {v.x, v.y + y, v.z}; }
    static Vec3 GetAddedZ(Vec3 v, float z) { return {v.x, v.y, v.z + z}; }
    static Vec3 GetAddedXY(Vec3 v, float x, float y) { return {v.x + x, v.y + y, v.z}; }
    static Vec3 GetAddedYZ(Vec3 v, float y, float z) { return {v.x, v.y + y, v.z + z}; }
    // The second value goes to z: (1, 2, 3) with 10 and 20 gives (11, 2, 23).
    static Vec3 GetAddedXZ(Vec3 v, float x, float z) { return {v.x + x, v.y, v.z + z}; }
};
