#pragma once
// MaterialExtension: alpha edits that keep r, g and b.
#include "engine/math/Color.h"

class MaterialExtension {
public:
    static engine::Color SetAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }
};
