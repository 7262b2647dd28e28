#pragma once
// CustomTweenExtensions: text animations on the tween library. A label is any text component (a
// world TextLabel or a UI Text); its tweens belong to the label's scene, target the label and are
// linked to it, so killing the label's tweens stops them and destroying the label ends them.
//
//   CustomTweenExtensions::AnimateNumberText(*label, 0, 1250, 1.0f);  // counts up in a second
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/TextContent.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

class CustomTweenExtensions {
public:
    CustomTweenExtensions() = delete;

    template <class Label>
    static constexpr bool kIsLabel =
        std::is_base_of_v<engine::Component, Label>&& std::is_base_of_v<engine::TextContent, Label>;

    // The label counts from startValue to endValue in plain decimal digits, linearly.
    template <class Label>
    requires kIsLabel<Label>
    static engine::tween::Tween AnimateNumberText(Label& label, int startValue, int endValue,
                                                  float duration) {
        Label* target = &label;
        return AnimateNumber(engine::tween::Tweens::Of(label.scene()), startValue, endValue, duration,
                             [target](int value) { target->SetText(std::to_string(value)); })
            .SetTarget(target)
            .SetLink(label);
    }

    // An integer run from startValue to endValue over `duration` seconds, linear, in the active
    // scene; the callback (when given) hears each whole value. The run always starts at startValue.
    static engine::tween::Tween AnimateNumber(int startValue, int endValue, float duration,
                                              std::function<void(int)> callback) {
        return AnimateNumber(engine::tween::Tweens::OfActiveScene(), startValue, endValue, duration,
                             std::move(callback));
    }
    static engine::tween::Tween AnimateNumber(engine::tween::Tweens& tweens, int startValue, int endValue,
                                              float duration, std::function<void(int)> callback) {
        return tweens
            .To([startValue] { return startValue; },
                [callback = std::move(callback)](int value) {
                    if (callback) callback(value);
                },
                endValue, duration)
            .SetEase(engine::tween::Ease::Linear);
    }

    // Types endValue into the label over `duration` seconds, from whatever the label shows when
    // the tween starts. richTextEnabled: markup tags take no time. No ease is set.
    template <class Label>
    requires kIsLabel<Label>
    static engine::tween::Tween AnimateText(
        Label& label, std::string_view endValue, float duration, bool richTextEnabled = true,
        engine::tween::ScrambleMode scrambleMode = engine::tween::ScrambleMode::None,
        std::string_view scrambleChars = {}) {
        Label* target = &label;
        return engine::tween::Tweens::Of(label.scene())
            .ToText([target] { return std::string_view(target->text()); },
                    [target](std::string_view text) { target->SetText(text); }, endValue, duration,
                    richTextEnabled, scrambleMode, scrambleChars)
            .SetTarget(target)
            .SetLink(label);
    }

    // Length in UTF-16 code units, the unit typing durations count in.
    static int Utf16Length(std::string_view text);
};
