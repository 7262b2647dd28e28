#pragma once
// AudioClip: a handle to a sound's samples. Copies share the samples; a default handle holds
// no sound. Samples are float, -1 to 1, interleaved by channel (mono or stereo).
//
// As a component field a clip is named by a path and loaded on first use:
//   "_bubbleSound": {"path": "synth:bubble"}          a clip the game synthesises
//   "_music": {"path": "sounds/theme.wav"}            a WAV file under the clip folder
// Built-in names: "synth:bubble", "synth:explosion", "synth:click".
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/platform/Status.h"

namespace engine {

class AudioClip {
public:
    AudioClip() = default;

    // A clip made in code; `samples` holds frames × channels values.
    static AudioClip FromSamples(std::string name, std::vector<float> samples, int sampleRate,
                                 int channels = 1);
    // Any WAV SDL reads (PCM 8/16/32-bit, float, ADPCM), mono or stereo.
    static StatusOr<AudioClip> LoadWav(const std::string& file);
    // A clip by the path a field names (see above); cached. A path that cannot be loaded gives
    // an empty clip and one error line naming the file.
    static AudioClip FromPath(const std::string& path);
    // The folder that clip paths are relative to ("assets" for the game).
    static void SetClipFolder(std::string folder);

    // Loads the named clip now when the handle holds only a path.
    const AudioClip& Resolve() const;

    explicit operator bool() const { return Resolve().data_ != nullptr; }
    const std::string& name() const;
    const std::string& path() const { return path_; }
    int sampleRate() const;
    int channels() const;
    std::size_t frameCount() const;
    float durationSeconds() const;
    std::span<const float> samples() const;
    // Same id for every copy of one loaded sound (backends cache converted data by it).
    std::uint64_t id() const;

    void Reflect(FieldVisitor& v) { Field(v, "path", path_); }

private:
    struct Data {
        std::string name;
        std::vector<float> samples;
        int sampleRate = 44100;
        int channels = 1;
        std::uint64_t id = 0;
    };

    mutable std::shared_ptr<const Data> data_;
    std::string path_;
};

}  // namespace engine
