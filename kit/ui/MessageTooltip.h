#pragma once
// MessageTooltip: a speech bubble that pops up by scaling, types messages into itself character
// by character and shrinks away. Hidden by zero scale, never by deactivation.
//
// In a scene or prefab file:
//   {"type": "MessageTooltip", "fields": {"_messageText": {"ref": "bubbleText"}, "_scaleFactor": 1}}
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "engine/tween/Tween.h"

class MessageTooltip final : public engine::Behaviour {
    JELLY_COMPONENT(MessageTooltip)
public:
    void Reflect(engine::FieldVisitor& v) override;

    // From zero to _scaleFactor over _scaleDuration; the callback (if any) when it completes.
    engine::tween::Tween Show(std::function<void()> finishCallback = nullptr);
    // Back to zero scale; the object stays active.
    engine::tween::Tween Hide(std::function<void()> finishCallback = nullptr);
    // Clears the text now and returns the typing of `message`, _messageDurationPerCharacter per
    // UTF-16 code unit, linear.
    engine::tween::Tween UpdateMessage(const std::string& message);
    // Show, a short wait, then each message typed, held and cleared, then Hide; it plays at once.
    engine::tween::Sequence ShowMessageSequence(const std::vector<std::string>& messages);

protected:
    void Awake() override;

private:
    void ClearText();

    engine::Ref<engine::TextLabel> _messageText;
    // Seconds per character.
    float _messageDurationPerCharacter = 0.08f;
    // Seconds, for the pop-up and the shrink.
    float _scaleDuration = 0.2f;
    float _scaleFactor = 1.3f;
    // Seconds a typed message stays.
    float _intervalBetweenMessages = 1.5f;
};
