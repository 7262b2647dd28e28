#pragma once
// ColorExtensions: the colour with its alpha replaced, r, g and b kept.
//
//   sprite.SetColor(ColorExtensions::GetChangedAlpha(sprite.color(), 0.5f));
#include "engine/math/Color.h"

class ColorExtensions {
public:
    static engine::Color GetChangedAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }
};
