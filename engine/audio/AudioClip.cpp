/*
 * Turns paths, WAV files and raw samples into handles on shared sample data. Lookups by path go
 * through one process-wide library, which loads or synthesises a path once and keeps the result
 * until the clip folder changes. A handle holding only a path fetches its data through that
 * library on the first accessor call, so even a plain getter may read from disk.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>
#include <cassert>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/audio/AudioSynth.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Starts at 1 because id() gives 0 for a handle without data.
std::atomic<std::uint64_t> nextClipId{1};

struct Library {
    std::string folder = ".";
    std::map<std::string, AudioClip, std::less<>> clips;  // by path, failures as empty clips
};

Library& Clips() {
    static Library library;
    return library;
}

// Clip paths come from data files: keep them inside the clip folder.
bool StaysInside(const std::string& path) {
    // Compares path parts as written, without resolving them: "sounds/../theme.wav" is refused
    // although it would end up inside, while "a..b.wav" passes. The root name check catches
    // Windows paths such as "C:theme.wav", which don't count as absolute.
    std::filesystem::path p(path);
    if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

// Every call takes a fresh id, even for equal samples, so anything cached by id never mixes up two
// clips.
AudioClip AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    assert(sampleRate > 0 && (channels == 1 || channels == 2));
    assert(samples.size() % std::size_t(channels) == 0 && "samples must hold whole frames");
    auto data = std::make_shared<Data>();
    data->name = std::move(name);
    data->samples = std::move(samples);
    data->sampleRate = sampleRate;
    data->channels = channels;
    data->id = nextClipId++;
    AudioClip clip;
    clip.data_ = std::move(data);
    return clip;
}

StatusOr<AudioClip> AudioClip::LoadWav(const std::string& file) {
    SDL_AudioSpec wav{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length))
        return Status::Fail(file + ": cannot load the audio clip: " + SDL_GetError());
    if (wav.channels != 1 && wav.channels != 2) {
        SDL_FreeWAV(buffer);
        return Status::Fail(file + ": " + std::to_string(wav.channels) +
                            " channels; audio clips are mono or stereo");
    }
    SDL_AudioCVT cvt;
    // Rate and channel count go in and out unchanged; only the sample format becomes native-endian
    // float.
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS, wav.channels, wav.freq) <
        0) {
        SDL_FreeWAV(buffer);
        return Status::Fail(file + ": cannot convert the audio clip: " + SDL_GetError());
    }
    // SDL converts in place, so the buffer must have room for the largest stage: 1000 bytes of
    // 16-bit samples grow to 2000 bytes of float.
    std::vector<Uint8> work(std::size_t(length) * std::size_t(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0)
        return Status::Fail(file + ": cannot convert the audio clip: " + SDL_GetError());
    // len_cvt is filled in by SDL_ConvertAudio, so a file that is already float has to use its
    // original length.
    const std::size_t bytes = cvt.needed ? std::size_t(cvt.len_cvt) : std::size_t(length);
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    // Drops a partial last frame, as FromSamples asserts whole ones: 7 stereo values become 6.
    samples.resize(samples.size() - samples.size() % std::size_t(wav.channels));
    return FromSamples(std::filesystem::path(file).stem().string(), std::move(samples), wav.freq,
                       wav.channels);
}

void AudioClip::SetClipFolder(std::string folder) {
    Library& lib = Clips();
    lib.folder = std::move(folder);
    // Cached clips, failures included, belong to the old folder. Handles that already hold data
    // keep their samples.
    lib.clips.clear();
}

AudioClip AudioClip::FromPath(const std::string& path) {
    Library& lib = Clips();
    if (auto at = lib.clips.find(path); at != lib.clips.end()) return at->second;
    AudioClip clip;
    if (path == "synth:bubble") {
        clip = AudioSynth::BubblePop();
    } else if (path == "synth:explosion") {
        clip = AudioSynth::Explosion();
    } else if (path == "synth:click") {
        // The three known names must be tested before the general "synth:" prefix, which catches
        // misspelt ones and keeps them from being looked up as files.
        clip = AudioSynth::Click();
    } else if (path.rfind("synth:", 0) == 0) {
        log::Errorf("{}: no such synthesised clip (there are synth:bubble, synth:explosion and synth:click)",
                    path);
    } else if (!StaysInside(path)) {
        log::Errorf("{}: audio clip paths are relative to the clip folder and stay inside it", path);
    } else {
        const std::string file = (std::filesystem::path(lib.folder) / path).generic_string();
        auto loaded = LoadWav(file);
        if (loaded) {
            clip = std::move(*loaded);
        } else {
            log::Error(loaded.message());
        }
    }
    clip.path_ = path;
    // Failures are stored too, so a bad path logs its error once and later lookups return the
    // empty clip without touching the disk.
    lib.clips.emplace(path, clip);
    return clip;
}

const AudioClip& AudioClip::Resolve() const {
    // Unresolved handles with the same path end up sharing one Data. After a failed load data_
    // stays null, so each later call repeats the lookup and finds the cached empty clip.
    if (!data_ && !path_.empty()) data_ = FromPath(path_).data_;
    return *this;
}

const std::string& AudioClip::name() const {
    static const std::string none;
    Resolve();
    return data_ ? data_->name : none;
}
int AudioClip::sampleRate() const {
    return Resolve().data_ ? data_->sampleRate : 0;
}
int AudioClip::channels() const {
    return Resolve().data_ ? data_->channels : 0;
}
std::size_t AudioClip::frameCount() const {
    // A frame is one value per channel: 88200 stereo values are 44100 frames, one second at 44.1
    // kHz.
    return Resolve().data_ ? data_->samples.size() / std::size_t(data_->channels) : 0;
}
float AudioClip::durationSeconds() const {
    return Resolve().data_ ? float(frameCount()) / float(data_->sampleRate) : 0.0f;
}
std::span<const float> AudioClip::samples() const {
    return Resolve().data_ ? std::span<const float>(data_->samples) : std::span<const float>{};
}
std::uint64_t AudioClip::id() const {
    return Resolve().data_ ? data_->id : 0;
}

}  // namespace engine
