#pragma once
// A backend that mixes nothing and records what was played, for tests and headless runs.
// Voices last as long as the clip would (its duration over the pitch), counted in the time
// handed to Update; looping voices last until stopped.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

struct PlayedSound {
    std::string clip;  // the clip's name
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    float startTime = 0;  // backend time, seconds
    VoiceId voice = 0;
};

class NullAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }

    VoiceId Play(const AudioClip& clip, const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void StopAll() override { voices_.clear(); }
    void SetPaused(bool paused) override { paused_ = paused; }
    void Update(float unscaledDelta) override;

    // The sounds started, oldest first: all of them, or in a long run (a headless game without
    // a device) the latest few thousand, so that the record never grows without end.
    const std::vector<PlayedSound>& played() const { return played_; }
    // Every sound ever started.
    std::size_t playedCount() const { return playedCount_; }
    void ClearPlayed() { played_.clear(); }
    // Voices still sounding now.
    int activeVoiceCount() const { return static_cast<int>(voices_.size()); }
    bool paused() const { return paused_; }

private:
    struct Voice {
        VoiceId id;
        float remaining;  // seconds
        float volume;
        bool loop;
    };

    std::vector<PlayedSound> played_;
    std::size_t playedCount_ = 0;
    std::vector<Voice> voices_;
    VoiceId nextVoice_ = 1;
    float time_ = 0;
    bool paused_ = false;
};

}  // namespace engine
