#pragma once
// Outlines made safe for Box2D, which asserts on (or silently truncates) what it cannot take:
// points closer than its slop, hulls of no area, polygons of more than eight corners or not convex.
#include <span>
#include <vector>

#include <box2d/b2_math.h>

#include "engine/math/Types.h"

class b2PolygonShape;

namespace engine::physics2d {

// The convex hull of `points` as a Box2D polygon; false (and `out` untouched) when the points
// weld to fewer than three or enclose no area.
bool MakePolygon(std::span<const b2Vec2> points, b2PolygonShape& out);

// A simple polygon (either winding, convex or not) cut into convex pieces of at most Box2D's
// corner count, counter-clockwise. A self-crossing outline gives what ear clipping makes of it.
void SplitConvex(std::span<const Vec2> ring, std::vector<std::vector<Vec2>>& pieces);

// Drops points closer than Box2D's slop to the one before (and, for a loop, the last point when
// it is that close to the first), as its chains require.
void WeldChain(std::vector<b2Vec2>& points, bool closed);

}  // namespace engine::physics2d
