/*
 * Plays clips through SDL_mixer. Play asks ChunkFor for the clip converted to the device's format
 * at the requested pitch, starts that chunk on a free channel and records a new voice id for the
 * channel in channelVoice_. The other calls find their channel through that table. An entry stays
 * after its sound ends and is overwritten when the channel is reused, so an old id then simply
 * matches nothing.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kMaxChannels = 64;
constexpr std::size_t kCacheSize = 48;

// Maps 0..1 to the mixer's 0..128 and clamps the rest: 0.5 gives 64, while 1.5 gives 192 and is
// cut to 128.
int MixVolume(float volume) {
    return std::clamp(int(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // 512 frames keep a pop within about 12 ms of the contact that caused it.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 512, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend());
    // The open call lets the device pick another rate or channel count, so conversions must use
    // what was really obtained, not the values asked for.
    Mix_QuerySpec(&backend->rate_, &backend->format_, &backend->channels_);
    Mix_AllocateChannels(kChannels);
    // 0 marks a channel that has no voice; real ids start at 1.
    backend->channelVoice_.assign(kChannels, 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // Order matters: channels stop before their chunks are freed, and chunks are freed while the
    // mixer is still open. Clearing the cache then releases the sample bytes.
    StopAll();
    for (auto& c : cache_) Mix_FreeChunk(c->chunk);
    cache_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The table alone can't answer this, since entries outlive their sounds, so the mixer is asked as
// well. A paused channel still counts as playing, which keeps its chunk from being evicted.
bool SdlMixerBackend::InUse(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch)
        if (channelVoice_[ch] && Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, float pitch) {
    // The rounded rate is half of the cache key, so pitches that round to the same rate share a
    // conversion. A 44100 Hz clip at pitch 2 claims 88200 Hz and lasts half as long.
    const int sourceRate = std::max(1, int(std::lround(float(clip.sampleRate()) * pitch)));
    for (auto& c : cache_) {
        if (c->clip == clip.id() && c->sourceRate == sourceRate) {
            c->lastUse = ++useClock_;
            return c->chunk;
        }
    }
    if (cache_.size() >= kCacheSize) {
        // Drop the longest unused conversion that is not sounding right now.
        auto victim = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it)
            if (!InUse((*it)->chunk) && (victim == cache_.end() || (*it)->lastUse < (*victim)->lastUse))
                victim = it;
        // When every cached chunk is sounding there is no victim, and the cache grows past
        // kCacheSize rather than cutting a sound off.
        if (victim != cache_.end()) {
            Mix_FreeChunk((*victim)->chunk);
            cache_.erase(victim);
        }
    }

    // Pitch by resampling: the clip claims a faster rate, so it plays higher and shorter.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, Uint8(clip.channels()), sourceRate, format_, Uint8(channels_),
                          rate_) < 0) {
        log::Warningf("Cannot convert the audio clip \"{}\" for the device: {}", clip.name(), SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<Converted>();
    const std::span<const float> samples = clip.samples();
    const std::size_t inBytes = samples.size_bytes();
    // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
    // the input, not just the input.
    converted->bytes.resize(inBytes * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(converted->bytes.data(), samples.data(), inBytes);
    cvt.buf = converted->bytes.data();
    cvt.len = int(inBytes);
    std::size_t outBytes = inBytes;
    if (cvt.needed) {
        if (SDL_ConvertAudio(&cvt) != 0) {
            log::Warningf("Cannot convert the audio clip \"{}\" for the device: {}", clip.name(),
                          SDL_GetError());
            return nullptr;
        }
        outBytes = std::size_t(cvt.len_cvt);
    }
    converted->bytes.resize(outBytes);
    // The chunk borrows these bytes instead of copying them. They must not be resized from here on
    // and must live as long as the chunk, which is why both sit in one Converted.
    converted->chunk = Mix_QuickLoad_RAW(converted->bytes.data(), Uint32(outBytes));
    if (!converted->chunk) {
        log::Warningf("Cannot load the audio clip \"{}\" into the mixer: {}", clip.name(), Mix_GetError());
        return nullptr;
    }
    converted->clip = clip.id();
    converted->sourceRate = sourceRate;
    converted->lastUse = ++useClock_;
    cache_.push_back(std::move(converted));
    return cache_.back()->chunk;
}

VoiceId SdlMixerBackend::Play(const AudioClip& clip, const PlayRequest& request) {
    // 0 is the "nothing was started" answer, and the other methods accept it as a voice that
    // matches no channel.
    if (!clip || clip.frameCount() == 0 || request.pitch <= 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, request.pitch);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    // The first time all 32 channels are busy the pool grows to 64 and the play is retried. The
    // table is then at its limit, so this happens once.
    if (channel < 0 && int(channelVoice_.size()) < kMaxChannels) {
        Mix_AllocateChannels(kMaxChannels);
        channelVoice_.resize(kMaxChannels, 0);
        channel = Mix_PlayChannel(-1, chunk, request.loop ? -1 : 0);
    }
    if (channel < 0) {
        if (!reportedFull_)
            log::Warningf("Every one of the {} audio channels is busy; sounds are dropped", kMaxChannels);
        reportedFull_ = true;
        return 0;
    }
    if (channel >= int(channelVoice_.size())) channelVoice_.resize(std::size_t(channel) + 1, 0);
    // A mixer channel keeps the volume of its previous sound, so each play has to set its own.
    Mix_Volume(channel, MixVolume(request.volume));
    const VoiceId voice = nextVoice_++;
    channelVoice_[channel] = voice;
    return voice;
}

int SdlMixerBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) return -1;
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch)
        if (channelVoice_[ch] == voice) return ch;
    return -1;
}

void SdlMixerBackend::Stop(VoiceId voice) {
    const int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channelVoice_[ch] = 0;
}

bool SdlMixerBackend::IsPlaying(VoiceId voice) const {
    const int ch = ChannelOf(voice);
    // A voice that ended by itself still has its table entry, so the mixer decides. A paused voice
    // counts as playing.
    return ch >= 0 && Mix_Playing(ch);
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    const int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlMixerBackend::StopAll() {
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch) {
        if (!channelVoice_[ch]) continue;
        Mix_HaltChannel(ch);
        channelVoice_[ch] = 0;
    }
}

void SdlMixerBackend::SetPaused(bool paused) {
    for (int ch = 0; ch < int(channelVoice_.size()); ++ch) {
        if (!channelVoice_[ch]) continue;
        if (paused) {
            Mix_Pause(ch);
        } else {
            Mix_Resume(ch);
        }
    }
}

}  // namespace engine
