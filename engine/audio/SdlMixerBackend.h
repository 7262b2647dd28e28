#pragma once
// The real audio device through SDL_mixer. Clips are converted once to the device's format (and
// to each pitch they are played at) and kept in a small cache; every play takes a free mixer
// channel, so one-shots overlap freely.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the default audio device; null with the reason in `error` when there is none.
    static std::unique_ptr<SdlMixerBackend> Open(std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    const char* name() const override { return "SDL_mixer"; }
    VoiceId Play(const AudioClip& clip, const PlayRequest& request) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void StopAll() override;
    void SetPaused(bool paused) override;

    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }

private:
    struct Converted {
        std::uint64_t clip = 0;
        int sourceRate = 0;  // the clip's rate times the pitch
        std::vector<unsigned char> bytes;
        Mix_Chunk* chunk = nullptr;
        std::uint64_t lastUse = 0;
    };

    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
    bool InUse(const Mix_Chunk* chunk) const;
    int ChannelOf(VoiceId voice) const;

    int rate_ = 0;
    int channels_ = 0;
    unsigned short format_ = 0;
    std::vector<std::unique_ptr<Converted>> cache_;
    std::vector<VoiceId> channelVoice_;  // the voice each mixer channel last started
    VoiceId nextVoice_ = 1;
    std::uint64_t useClock_ = 0;
    bool reportedFull_ = false;
};

}  // namespace engine
