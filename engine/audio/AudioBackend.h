#pragma once
// Where sounds go: the SDL_mixer device, or nowhere (the null backend of tests and headless
// runs). A voice is one playing sound; many may overlap.
#include <cstdint>

#include "engine/audio/AudioClip.h"

namespace engine {

// Names one started sound; 0 is "not playing" (the clip was empty or no voice was free).
using VoiceId = std::uint64_t;

struct PlayRequest {
    float volume = 1;  // 0 to 1, after the source's and the master volume
    float pitch = 1;   // playback speed: 2 is an octave up and half as long
    bool loop = false;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;

    virtual VoiceId Play(const AudioClip& clip, const PlayRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void StopAll() = 0;
    // Pauses every voice (the app went to the background), or resumes them.
    virtual void SetPaused(bool paused) = 0;
    // Once a frame with the real time that passed, in seconds.
    virtual void Update(float unscaledDelta) {}
};

}  // namespace engine
