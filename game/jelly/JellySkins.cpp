/*
 * Holds the fixed table of skins and registers one lazy texture painter per row. Register() walks
 * the same table that All() returns, so a new row needs only the array size raised in both places
 * to be registered too.
 */
#include "game/jelly/JellySkins.h"

#include <string>

#include "engine/render/ProceduralArt.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture.h"

const std::array<JellySkin, 7>& JellySkins::All() {
    static const std::array<JellySkin, 7> skins{{
        {"jellyPink", engine::Color::FromHexRgb(0xFF4F8B)},
        {"jellyYellow", engine::Color::FromHexRgb(0xFFC62E)},
        {"jellyGreen", engine::Color::FromHexRgb(0x3FD36B)},
        {"jellyBlue", engine::Color::FromHexRgb(0x3EA8FF)},
        {"jellyOrange", engine::Color::FromHexRgb(0xFF8A2E)},
        {"jellyPurple", engine::Color::FromHexRgb(0xA66BFF)},
        {"jellyCyan", engine::Color::FromHexRgb(0x22CFD6)},
    }};
    return skins;
}

void JellySkins::Register() {
    // Painted on the first look-up, so programs that never show a jelly never pay for them.
    for (const JellySkin& skin : All()) {
        // Copied so that the painter, which runs later, holds the colour by value.
        const engine::Color color = skin.color;
        engine::RenderAssets::RegisterLazy<engine::Texture>(std::string(skin.name), [color] {
            return engine::ProceduralArt::GlossyCircle(kTextureSize, color);
        });
    }
}
