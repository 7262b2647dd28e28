#pragma once
// Arcs and sectors: the ring contract of materials and the radial fill of images.
//
// Ring contract: a material with the float "_Arc2" (degrees) draws only part of its ring or
// sprite. The arc runs clockwise from the top (12 o'clock); "_Arc2" degrees are cut from its end
// and the optional "_Arc1" degrees from its start, so "_Arc2" = 360 draws nothing and 0 the whole
// ring (a radial progress bar writes (1 - value) * 360).
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class Material;

struct ArcCut {
    bool active = false;    // the material follows the ring contract
    float startDeg = 90;    // counter-clockwise from +x
    float sweepDeg = -360;  // signed: negative runs clockwise
};

ArcCut ReadArcCut(const Material* material);

// The part of `rect` swept from `center` (inside the rect) between startDeg and startDeg + sweepDeg
// (signed, |sweep| <= 360) as a fan: out[0] is the centre, then the boundary points in sweep order.
// Returns the number of points written (0 for an empty sweep); `capacity` of 8 is always enough.
int SectorOfRect(Rect rect, Vec2 center, float startDeg, float sweepDeg, Vec2* out, int capacity);

// Appends a band between two radii around the origin (z = 0) over the signed sweep, with texture
// coordinates mapping the square of half-size `outer` onto the texture.
void AppendRingBand(float inner, float outer, float startDeg, float sweepDeg, std::vector<Vec3>& positions,
                    std::vector<Vec2>& uvs, std::vector<int>& indices);

}  // namespace engine
