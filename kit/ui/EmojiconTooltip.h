#pragma once
// EmojiconTooltip: a bubble that pops up with an emoji of a requested mood, picked at random among
// the mood's pictures, holds it and fades it out. It is active only while its animation runs; a
// new Show always restarts it from hidden. Show must not come before its first frame.
//
// In a scene or prefab file:
//   {
//     "type": "EmojiconTooltip",
//     "fields": {
//       "_messageBg": {"ref": "emojiBubble"},
//       "_icon": {"ref": "emojiIcon"},
//       "_showDuration": 0.25,
//       "_idleDuration": 1.2,
//       "_hideDuration": 0.5,
//       "_scaleFactor": 0.45,
//       "_emojiGroupContainer": [
//         {"type": "Happy", "sprites": [{"asset": "emojiHappy"}]},
//         {"type": "Sad", "sprites": [{"asset": "emojiSad"}]}
//       ]
//     }
//   }
#include <map>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Asset.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "kit/ui/NotCopied.h"

// Moods; there is no value 0.
enum class EmojiconReactionType {
    Happy = 1,
    Sad = 2,
    Angry = 3,
    Thinking = 4,
    Laughing = 5,
    Crying = 6,
    Bored = 7,
    Surprised = 8,
    Custom1 = 9,
    Custom2 = 10,
};

// The pictures of one mood.
struct EmojiGroup {
    EmojiconReactionType type = EmojiconReactionType::Happy;
    std::vector<engine::Asset<engine::Sprite>> sprites;

    // "type" by the mood's name, "sprites" as a list of sprite assets.
    void Reflect(engine::FieldVisitor& v);
};

class EmojiconTooltip final : public engine::Behaviour {
    JELLY_COMPONENT(EmojiconTooltip)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // Pop-up and fade-in together, a hold, a fade-out, then the tooltip deactivates.
    engine::tween::Sequence Show(EmojiconReactionType type);
    void TestHappy() { Show(EmojiconReactionType::Happy); }
    void TestSad() { Show(EmojiconReactionType::Sad); }

protected:
    void Start() override;

private:
    // A random picture of the mood, or none for a mood without pictures.
    engine::SpritePtr GetSprite(EmojiconReactionType type) const;
    void ResetProperties();

    // The bubble: scaled and faded.
    engine::Ref<engine::SpriteRenderer> _messageBg;
    // The picture: faded; it scales with the bubble when it is the bubble's child.
    engine::Ref<engine::SpriteRenderer> _icon;
    // Seconds.
    float _showDuration = 0.25f;
    float _idleDuration = 1.0f;
    float _hideDuration = 0.4f;
    float _scaleFactor = 1;
    // Each mood at most once.
    std::vector<EmojiGroup> _emojiGroupContainer;
    // Built on the first frame; the lists are the groups' own.
    NotCopied<std::map<EmojiconReactionType, const std::vector<engine::Asset<engine::Sprite>>*>>
        _emojiTypeToSpritesDictionary;
    NotCopied<engine::tween::Sequence> _tweenSequence;
};
