/*
 * Simulates playback by bookkeeping alone: Play logs the sound and adds a voice with a countdown,
 * and Update runs the countdowns and drops voices that reach zero.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace engine {

VoiceId NullAudioBackend::Play(const AudioClip& clip, const PlayRequest& request) {
    // Pitch divides the duration below, so it must be above zero.
    if (!clip || request.pitch <= 0) return 0;
    const VoiceId id = nextVoice_++;
    constexpr std::size_t kKept = 4096;
    // At 4096 records the oldest 1024 go at once, so the costly shift happens once per 1024 plays;
    // playedCount_ still counts them.
    if (played_.size() >= kKept) played_.erase(played_.begin(), played_.begin() + kKept / 4);
    ++playedCount_;
    played_.push_back(PlayedSound{clip.name(), request.volume, request.pitch, request.loop, time_, id});
    // A 1.3 s clip at pitch 2 lasts 0.65 s.
    voices_.push_back(Voice{id, clip.durationSeconds() / request.pitch, request.volume, request.loop});
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

bool NullAudioBackend::IsPlaying(VoiceId voice) const {
    return voice != 0 &&
           std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = volume;
}

void NullAudioBackend::Update(float unscaledDelta) {
    // While paused, neither the clock nor the countdowns move.
    if (paused_) return;
    time_ += unscaledDelta;
    for (Voice& v : voices_)
        if (!v.loop) v.remaining -= unscaledDelta;
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

}  // namespace engine
