/*
 * Builds the bubble's pop-up, typing and shrinking as separate tweens, which a caller can use
 * singly or have chained into one sequence. Scale alone decides whether the bubble is seen, so
 * Awake starts it at zero.
 */
#include "kit/ui/MessageTooltip.h"

#include "engine/tween/Shortcuts.h"
#include "kit/ui/CustomTweenExtensions.h"

void MessageTooltip::Reflect(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "_messageText", _messageText);
    Field(v, "_messageDurationPerCharacter", _messageDurationPerCharacter);
    Field(v, "_scaleDuration", _scaleDuration);
    Field(v, "_scaleFactor", _scaleFactor);
    Field(v, "_intervalBetweenMessages", _intervalBetweenMessages);
}

void MessageTooltip::Awake() {
    transform().SetLocalScale(engine::Vec3(0));
}

engine::tween::Tween MessageTooltip::Show(std::function<void()> finishCallback) {
    // Starts from nothing even if the bubble is already open.
    transform().SetLocalScale(engine::Vec3(0));
    return engine::tween::Scale(transform(), engine::Vec3(1) * _scaleFactor, _scaleDuration)
        .OnComplete([finishCallback = std::move(finishCallback)] {
            // Calling an empty std::function throws, so a missing callback is skipped.
            if (finishCallback) finishCallback();
        });
}

engine::tween::Tween MessageTooltip::Hide(std::function<void()> finishCallback) {
    return engine::tween::Scale(transform(), engine::Vec3(0), _scaleDuration)
        .OnComplete([finishCallback = std::move(finishCallback)] {
            if (finishCallback) finishCallback();
        });
}

engine::tween::Tween MessageTooltip::UpdateMessage(const std::string& message) {
    ClearText();
    // With the default 0.08 seconds, "Hello" types in 0.4 seconds.
    const float duration =
        _messageDurationPerCharacter * static_cast<float>(CustomTweenExtensions::Utf16Length(message));
    return CustomTweenExtensions::AnimateText(*_messageText, message, duration, true)
        .SetEase(engine::tween::Ease::Linear);
}

engine::tween::Sequence MessageTooltip::ShowMessageSequence(const std::vector<std::string>& messages) {
    engine::tween::Sequence chain = engine::tween::Tweens::Of(scene()).NewSequence();
    chain.Append(Show()).AppendInterval(_intervalBetweenMessages * 0.2f);
    for (const std::string& message : messages) {
        chain.Append(UpdateMessage(message))
            .AppendInterval(_intervalBetweenMessages)
            .AppendInterval(0.2f)
            .AppendCallback([this] { ClearText(); });
    }
    chain.Append(Hide()).SetLink(*this);
    return chain;
}

void MessageTooltip::ClearText() {
    _messageText->SetText("");
}
