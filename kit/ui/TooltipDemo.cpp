#include "kit/ui/TooltipDemo.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"

void TooltipDemo::Start() {
    // The gallery plays at the game's own pace, as a phone shows it.
    engine::Time::SetTargetFrameRate(60);
    PlayMessages();
    _untilNextMood = 0.5f;  // the emoji tooltip has had its own first frame by then
}

void TooltipDemo::PlayMessages() {
    MessageTooltip* tooltip = _messageTooltip.Get();
    if (!tooltip) return;
    tooltip->ShowMessageSequence(_messages).OnComplete([this] {
        engine::tween::Tweens::Of(scene())
            .DelayedCall(_pauseBetweenSequences, [this] { PlayMessages(); })
            .SetLink(*this);
    });
}

void TooltipDemo::Update() {
    _untilNextMood -= engine::Time::DeltaTime();
    if (_untilNextMood > 0) return;
    _untilNextMood = _moodInterval;
    // Gives 1 to 10 in turn: `_mood` 9 shows 10, and 10 wraps to 1. The value 0 is not used.
    if (EmojiconTooltip* emoji = _emojiTooltip.Get())
        emoji->Show(static_cast<EmojiconReactionType>(_mood % 10 + 1));
    ++_mood;
}
