#pragma once
// How many pixels a frame's draw calls cover: every fill and every triangle, each clipped to the
// target and to its batch's clip rect, summed with overlaps counted once per draw. Over the
// target's own pixel count it is the frame's overdraw, which is what a software rasteriser pays
// for: the benchmarks and the art's tests read it.
#include "engine/render/DrawList.h"

namespace engine {

double CoveredPixels(const DrawList& list);
// CoveredPixels over the target's pixels (0 for an empty target).
double Overdraw(const DrawList& list);

}  // namespace engine
