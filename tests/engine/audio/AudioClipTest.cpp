/*
 * Measures the synthesised sounds by their samples and checks how clips are loaded from WAV files
 * and from paths. Peak and ZeroCrossings reduce samples to a loudness and a rough pitch that can
 * be compared. WriteWav makes the input files in the temporary folder, and the tests delete them
 * at their end. The clip folder is shared state, so the test that moves it also sets it to "."
 * when done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// The range is half open and cut to the clip's length, so the default `to` means up to the end. An
// empty range gives 0.
float Peak(std::span<const float> s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    float top = 0;
    for (std::size_t i = from; i < std::min(to, s.size()); ++i) top = std::max(top, std::abs(s[i]));
    return top;
}

// Counts changes of sign, with zero taken as positive: -0.1, 0, 0.1 is one crossing. A steady tone
// crosses twice a period, so more crossings in equal windows mean a higher pitch. `to` is not cut
// to the length and must not exceed it.
int ZeroCrossings(std::span<const float> s, std::size_t from, std::size_t to) {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

TEST(AudioSynth, SoundsAreAudibleUnclippedClickFreeAndRepeatable) {
    struct Case {
        AudioClip clip;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {AudioSynth::BubblePop(), 0.1f, 0.25f},
        {AudioSynth::Explosion(), 0.8f, 2.0f},
        {AudioSynth::Click(), 0.01f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.name());
        const auto s = c.clip.samples();
        EXPECT_EQ(c.clip.sampleRate(), 44100);
        EXPECT_EQ(c.clip.channels(), 1);
        EXPECT_GE(c.clip.durationSeconds(), c.minSeconds);
        EXPECT_LE(c.clip.durationSeconds(), c.maxSeconds);
        EXPECT_GT(Peak(s), 0.5f);
        EXPECT_LE(Peak(s), 0.95f);
        // A sound that starts or ends away from zero jumps from or to silence, which is heard as a
        // click.
        EXPECT_LT(std::abs(s.front()), 0.01f);
        EXPECT_LT(std::abs(s.back()), 0.01f);
    }
    const AudioClip again = AudioSynth::Explosion();
    // cases[1] is the explosion, so the order of the table matters here.
    EXPECT_TRUE(std::equal(again.samples().begin(), again.samples().end(), cases[1].clip.samples().begin()));
    EXPECT_NE(again.id(), cases[1].clip.id()) << "each synthesis is a clip of its own";
}

TEST(AudioSynth, TheBubbleRisesInPitchAndTheExplosionDecays) {
    const AudioClip pop = AudioSynth::BubblePop();
    const auto p = pop.samples();
    // 10 ms at 44100 samples a second. The last window ends at 70 ms, within the 0.1 s the pop is
    // required to last.
    const std::size_t ms10 = 441;
    // 10 ms windows after the noisy onset: the later one crosses zero more often.
    EXPECT_GT(ZeroCrossings(p, 6 * ms10, 7 * ms10), ZeroCrossings(p, 2 * ms10, 3 * ms10) * 3 / 2);

    const AudioClip blast = AudioSynth::Explosion();
    const auto e = blast.samples();
    // The first quarter must peak at over three times the loudest sample of the whole second half.
    EXPECT_GT(Peak(e, 0, e.size() / 4), 3 * Peak(e, e.size() / 2));
}

// A 16-bit PCM WAV file, written by hand so the test depends on nothing but the format.
void WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int rate, int channels) {
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more of header plus the data. Six samples
    // are 12 bytes, giving 48.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    // Bytes per second, then bytes per frame: 22050 Hz in stereo gives 88200 and 4.
    u32(std::uint32_t(rate * channels * 2));
    u16(std::uint16_t(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

TEST(AudioClip, LoadsWavFilesAndNamesTheFileWhenItCannot) {
    const std::string dir = ::testing::TempDir();
    // Six interleaved samples in two channels make three frames. A 16-bit sample is scaled by
    // 32768, so 16384 reads as 0.5.
    WriteWav(dir + "tone.wav", {0, 16384, -16384, 32767, 100, -100}, 22050, 2);
    auto clip = AudioClip::LoadWav(dir + "tone.wav");
    ASSERT_TRUE(clip.ok()) << clip.message();
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->sampleRate(), 22050);
    EXPECT_EQ(clip->frameCount(), 3u);
    ASSERT_EQ(clip->samples().size(), 6u);
    EXPECT_FLOAT_EQ(clip->samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->samples()[2], -0.5f);

    {
        // The inner block closes the stream, so the bytes are in the file before LoadWav opens it.
        std::ofstream bad(dir + "bad.wav", std::ios::binary);
        bad << "RIFF nonsense";
    }
    auto broken = AudioClip::LoadWav(dir + "bad.wav");
    ASSERT_FALSE(broken.ok());
    // rfind from position 0 can match only at the start, so the message must begin with the file's
    // path.
    EXPECT_EQ(broken.message().rfind(dir + "bad.wav: cannot load the audio clip", 0), 0u) << broken.message();
    std::remove((dir + "tone.wav").c_str());
    std::remove((dir + "bad.wav").c_str());
}

// Fields name clips by path; the clip loads on first use and is shared afterwards.
TEST(AudioClip, PathsResolveToSynthesisedOrFileClipsInsideTheClipFolder) {
    const std::string dir = ::testing::TempDir();
    WriteWav(dir + "beep.wav", {0, 1000, 0, -1000}, 8000, 1);
    AudioClip::SetClipFolder(dir);

    struct Holder {
        AudioClip clip;
    };
    Holder a, b;
    a.clip = AudioClip::FromPath("synth:bubble");
    EXPECT_EQ(a.clip.name(), "bubble pop");
    EXPECT_EQ(a.clip.id(), AudioClip::FromPath("synth:bubble").id()) << "loaded once";

    b.clip = AudioClip::FromPath("beep.wav");
    EXPECT_EQ(b.clip.frameCount(), 4u);

    // Started after the good paths, so the count below is of failures alone: one line for each of
    // the four.
    log::Capture capture;
    for (const char* bad : {"../beep.wav", "/etc/passwd", "synth:trumpet", "missing.wav"}) {
        SCOPED_TRACE(bad);
        AudioClip clip = AudioClip::FromPath(bad);
        EXPECT_FALSE(clip);
        EXPECT_TRUE(capture.Contains(bad));
    }
    EXPECT_EQ(capture.Lines().size(), 4u);
    // The failed path is remembered: asking again still gives an empty clip, but the count of
    // lines stays at 4.
    EXPECT_FALSE(AudioClip::FromPath("missing.wav")) << "a failure is reported once";
    EXPECT_EQ(capture.Lines().size(), 4u);

    AudioClip::SetClipFolder(".");
    std::remove((dir + "beep.wav").c_str());
}

}  // namespace
}  // namespace engine
