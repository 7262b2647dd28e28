#pragma once
// The jelly skins: a glossy disc per colour, registered among the named render assets as
// textures "jelly" + skin ("jellyPink" ...), so the jelly prefab can list them and the body's
// fan maps the disc onto its ring. The disc fills its square up to a thin margin, so the ring at
// rest lands on the disc's edge.
#include <array>
#include <string_view>

#include "engine/math/Color.h"

struct JellySkin {
    std::string_view name;  // texture name
    engine::Color color;    // the splash and the burst take it
};

class JellySkins {
public:
    static constexpr int kTextureSize = 256;  // pixels; about a jelly's size on a large phone

    static const std::array<JellySkin, 7>& All();
    // Registers every skin, painted on its first look-up; safe to call again (each texture is
    // painted once per run).
    static void Register();
};
