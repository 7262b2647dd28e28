/*
 * Plays one emoji bubble per request as a single tween sequence of pop-up, hold and fade-out.
 * Start indexes the groups by mood and hides the object; Show then resets the visuals, picks a
 * sprite through that index and builds the sequence. Start also deactivates the object, so a Show
 * made earlier would find an empty index and be hidden again.
 */
#include "kit/ui/EmojiconTooltip.h"

#include "engine/math/Random.h"
#include "engine/tween/Shortcuts.h"

namespace {
// By value minus one: the moods start at 1.
constexpr std::string_view kMoodNames[] = {"Happy",  "Sad",   "Angry",     "Thinking", "Laughing",
                                           "Crying", "Bored", "Surprised", "Custom1",  "Custom2"};
}  // namespace

void EmojiGroup::Reflect(engine::FieldVisitor& v) {
    // The moods run from 1 and the name table from 0, so the value is shifted down for the visitor
    // and back up afterwards: Custom2 is 10, index 9, and becomes 10 again.
    int index = static_cast<int>(type) - 1;
    v.Enumeration("type", index, kMoodNames);
    type = static_cast<EmojiconReactionType>(index + 1);
    engine::Field(v, "sprites", sprites);
}

void EmojiconTooltip::Reflect(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "_messageBg", _messageBg, engine::kRequired);
    Field(v, "_icon", _icon, engine::kRequired);
    Field(v, "_showDuration", _showDuration);
    Field(v, "_idleDuration", _idleDuration);
    Field(v, "_hideDuration", _hideDuration);
    Field(v, "_scaleFactor", _scaleFactor);
    Field(v, "_emojiGroupContainer", _emojiGroupContainer);
}

void EmojiconTooltip::Start() {
    _emojiTypeToSpritesDictionary.clear();
    // The map points into the groups' own sprite lists, so _emojiGroupContainer must not grow,
    // shrink or be reassigned after this. emplace keeps the first entry if a mood is listed twice.
    for (const EmojiGroup& group : _emojiGroupContainer)
        _emojiTypeToSpritesDictionary.emplace(group.type, &group.sprites);
    ResetProperties();
}

engine::SpritePtr EmojiconTooltip::GetSprite(EmojiconReactionType type) const {
    const auto found = _emojiTypeToSpritesDictionary.find(type);
    if (found == _emojiTypeToSpritesDictionary.end() || found->second->empty()) return nullptr;
    const std::vector<engine::Asset<engine::Sprite>>& sprites = *found->second;
    // The pick is used directly as an index, so the upper bound has to be exclusive: three sprites
    // give 0, 1 or 2. The empty list has already returned above.
    const int pick = engine::Random::Default().Range(0, static_cast<int>(sprites.size()));
    return sprites[static_cast<std::size_t>(pick)].ptr();
}

void EmojiconTooltip::ResetProperties() {
    gameObject().SetActive(false);
    // Show's tweens name only their end values, so these zeros are where the pop-up and both
    // fade-ins begin.
    _messageBg->transform().SetLocalScale(engine::Vec3(0));
    _messageBg->SetColor(engine::Color::kWhite.WithAlpha(0));
    _icon->SetColor(engine::Color::kWhite.WithAlpha(0));
}

engine::tween::Sequence EmojiconTooltip::Show(EmojiconReactionType type) {
    ResetProperties();
    gameObject().SetActive(true);
    _icon->SetSprite(GetSprite(type));
    // Killed, not completed: the old chain's deactivation must not end the new showing.
    if (_tweenSequence.IsActive()) _tweenSequence.Kill(false);

    engine::tween::Tweens& tweens = engine::tween::Tweens::Of(scene());
    engine::SpriteRenderer* bubble = _messageBg.Get();
    engine::SpriteRenderer* icon = _icon.Get();
    // The inner lambdas outlive this call, so they hold the renderer pointer by value, and the
    // link ties each fade to the renderer it writes to.
    auto fade = [&tweens](engine::SpriteRenderer* renderer, float to, float duration) {
        return tweens
            .ToAlpha([renderer] { return renderer->color(); },
                     [renderer](engine::Color c) { renderer->SetColor(c); }, to, duration)
            .SetTarget(renderer)
            .SetLink(*renderer);
    };
    _tweenSequence = tweens.NewSequence();
    // Joined tweens run alongside the last appended one. With the default durations the fade-out
    // starts at 1.25 s and ends at 1.65 s; the scale stays up until the next reset.
    _tweenSequence.Append(tweens.Scale(bubble->transform(), engine::Vec3(1) * _scaleFactor, _showDuration))
        .Join(fade(bubble, 1, _showDuration))
        .Join(fade(icon, 1, _showDuration))
        .AppendInterval(_idleDuration)
        .Append(fade(bubble, 0, _hideDuration))
        .Join(fade(icon, 0, _hideDuration))
        .OnComplete([this] { gameObject().SetActive(false); })
        .SetLink(*this);
    return _tweenSequence;
}
