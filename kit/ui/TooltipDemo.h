#pragma once
// TooltipDemo (gallery): plays the message tooltip's sequence again and again, and shows the
// emoji tooltip with each mood in turn, one every `_moodInterval` seconds.
//
// In a scene or prefab file:
//   {
//     "type": "TooltipDemo",
//     "fields": {
//       "_messageTooltip": {"ref": "message"},
//       "_emojiTooltip": {"ref": "emojiTooltip"},
//       "_messages": ["Hello there!", "I type one letter at a time."]
//     }
//   }
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/ui/EmojiconTooltip.h"
#include "kit/ui/MessageTooltip.h"

class TooltipDemo final : public engine::Behaviour {
    JELLY_COMPONENT(TooltipDemo)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_messageTooltip", _messageTooltip);
        engine::Field(v, "_emojiTooltip", _emojiTooltip);
        engine::Field(v, "_messages", _messages);
        engine::Field(v, "_pauseBetweenSequences", _pauseBetweenSequences);
        engine::Field(v, "_moodInterval", _moodInterval);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void PlayMessages();

    engine::Ref<MessageTooltip> _messageTooltip;
    engine::Ref<EmojiconTooltip> _emojiTooltip;
    std::vector<std::string> _messages;
    float _pauseBetweenSequences = 1;
    float _moodInterval = 2.5f;
    float _untilNextMood = 0;
    int _mood = 0;
};
