#pragma once
// EmojiArt: generated emoji faces for tooltips and reactions, one per mood, in the same soft,
// outlined style as the rest of the generated art (ProceduralArt). Faces are painted in their own
// colours (a renderer's white leaves them as they are) and cached for the rest of the run.
//
//   sprite->SetSprite(RenderAssets::Find<Sprite>("emojiHappy"));
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

enum class EmojiFace { Happy, Sad, Angry, Thinking, Laughing, Crying, Bored, Surprised, Count };

class EmojiArt {
public:
    // A face filling a square of `size` pixels.
    static TexturePtr Face(EmojiFace face, int size = 256);
    // "emojiHappy", "emojiSad", ...: the name a scene file gives the face.
    static std::string_view Name(EmojiFace face);
    // Registers every face in RenderAssets under its name, as a texture and as a sprite (100 pixels
    // per unit), painted on first look-up.
    static void RegisterDefaults();
};

}  // namespace engine
