#pragma once
// MaterialExtension: alpha edits that keep r, g and b.
#include "engine/math/Color.h"
#include "engine/render/Material.h"

class MaterialExtension {
public:
    // The material's main colour gets `alpha`; everyone sharing the material sees it.
    static void SetAlpha(engine::Material& material, float alpha) {
        material.SetColor(material.color().WithAlpha(alpha));
    }
    static engine::Color SetAlpha(engine::Color color, float alpha) { return color.WithAlpha(alpha); }
};
