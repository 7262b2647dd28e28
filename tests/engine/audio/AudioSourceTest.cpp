/*
 * Drives an AudioSource inside a hand-stepped Scene and reads back what reached a
 * NullAudioBackend, which keeps a history of plays and a count of voices still sounding. In these
 * scene tests time moves through Step, so a clip's end is a matter of frames and not of real
 * waiting. The last test leaves the scene aside: it opens an SDL device under a chosen driver
 * name, then has the service fall back to the null backend.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"

namespace engine {
namespace {

class AudioSourceTest : public ::testing::Test {
protected:
    // The service goes into the scene before the source that plays through it. Both pointers are
    // borrowed, as the scene owns what they point to. Time is static state, so it is reset here
    // and again in the destructor to keep one test's clock out of the next.
    AudioSourceTest() {
        Time::Reset();
        audio = &scene.AddService(std::make_unique<AudioService>(std::make_unique<NullAudioBackend>()));
        source = &scene.CreateGameObject("GameManager").AddComponent<AudioSource>();
    }
    ~AudioSourceTest() override { Time::Reset(); }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.Frame(1.0f / 60.0f);
    }
    NullAudioBackend& backend() { return *audio->nullBackend(); }

    Scene scene;
    AudioService* audio = nullptr;
    AudioSource* source = nullptr;
};

// The game's use: pops and blasts through one source, each a one-shot that overlaps the others.
TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsWithItsClip) {
    const AudioClip pop = AudioSynth::BubblePop();
    const AudioClip blast = AudioSynth::Explosion();
    source->SetVolume(0.5f);

    source->PlayOneShot(pop);
    Step(2);
    source->PlayOneShot(pop, 0.8f);
    source->PlayOneShot(blast);
    EXPECT_EQ(backend().activeVoiceCount(), 3) << "a new one-shot never cuts an earlier one";

    // Fatal on a mismatch, because the lines below index into the list.
    ASSERT_EQ(backend().played().size(), 3u);
    EXPECT_EQ(backend().played()[0].clip, "bubble pop");
    EXPECT_FLOAT_EQ(backend().played()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(backend().played()[1].volume, 0.4f) << "source volume times the one-shot's scale";
    EXPECT_EQ(backend().played()[2].clip, "explosion");
    EXPECT_FLOAT_EQ(backend().played()[1].startTime - backend().played()[0].startTime, 2.0f / 60.0f);

    Step(9);  // 0.18 s after the first pop, 0.15 s after the second (each 0.16 s long)
    EXPECT_EQ(backend().activeVoiceCount(), 2);
    // Now 11 frames, about 0.183 s, after the second pop, which is past its 0.16 s.
    Step(2);
    EXPECT_EQ(backend().activeVoiceCount(), 1) << "only the explosion is left";
    Step(90);
    EXPECT_EQ(backend().activeVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayRestartsTheSourcesOwnClipAndStopSilencesEverything) {
    source->SetClip(AudioSynth::Explosion());
    source->SetLoop(true);
    source->Play();
    source->Play();
    source->PlayOneShot(AudioSynth::Click());
    EXPECT_EQ(backend().activeVoiceCount(), 2) << "the second Play replaced the first";
    // 200 frames are about 3.3 s. The one-shot test sees the same clip end within 101 frames, so
    // only the loop can keep it playing.
    Step(200);
    EXPECT_TRUE(source->isPlaying()) << "a loop outlasts its clip";

    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend().activeVoiceCount(), 0);

    source->SetPitch(2);
    source->SetLoop(false);
    source->Play();
    // The history still holds the earlier plays, so the newest entry is the one to check.
    EXPECT_FLOAT_EQ(backend().played().back().pitch, 2);
    // No frame is stepped after Play, so the silence comes from the deactivation and not from the
    // clip running out.
    source->gameObject().SetActive(false);
    EXPECT_EQ(backend().activeVoiceCount(), 0) << "a disabled source falls silent";
}

TEST_F(AudioSourceTest, MutedAndEmptyPlays) {
    source->SetMute(true);
    source->PlayOneShot(AudioSynth::Click());
    ASSERT_EQ(backend().played().size(), 1u);
    EXPECT_EQ(backend().played()[0].volume, 0) << "muted sounds play silently";

    source->PlayOneShot(AudioClip{});
    source->Play();  // no clip set
    EXPECT_EQ(backend().played().size(), 1u) << "an empty clip plays nothing";
}

// A source as a scene file sets it up: the clip named by its path, played on first use.
TEST_F(AudioSourceTest, ASourceLoadsFromAFileWithItsClipByPath) {
    ComponentRegistry registry;
    // The library builds components by type name through this registry, so the audio types go in
    // before the text is loaded.
    RegisterAudioComponents(registry);
    AssetLibrary library("assets", registry);
    const LoadResult loaded = library.LoadText(
        R"({"objects": [{"name": "Manager", "components": [{"type": "AudioSource",
             "fields": {"_clip": {"path": "synth:explosion"}, "_volume": 0.25, "_playOnAwake": true}}]}]})",
        "audio.json", scene);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    // No frame has run yet: the play happened during the load. The fixture's own source has no
    // clip, so the single entry belongs to the loaded one.
    ASSERT_EQ(backend().played().size(), 1u) << "played on awake";
    EXPECT_EQ(backend().played()[0].clip, "explosion");
    EXPECT_FLOAT_EQ(backend().played()[0].volume, 0.25f);
}

// Opening the device under SDL's dummy driver (as CI runs) and failing softly without one.
TEST(AudioDevice, OpensUnderTheDummyDriverAndFallsBackWithoutADevice) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::string error;
        auto device = SdlMixerBackend::Open(error);
        ASSERT_TRUE(device) << error;
        const AudioClip pop = AudioSynth::BubblePop();
        const VoiceId a = device->Play(pop, {});
        const VoiceId b = device->Play(pop, {0.5f, 1.5f, false});
        EXPECT_NE(a, 0u);
        EXPECT_NE(b, 0u);
        EXPECT_NE(a, b);
        EXPECT_TRUE(device->IsPlaying(a));
        EXPECT_TRUE(device->IsPlaying(b));
        // Stopping one voice must leave the other alone, although both play the same clip.
        device->Stop(a);
        EXPECT_FALSE(device->IsPlaying(a));
        EXPECT_TRUE(device->IsPlaying(b));
    }

    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    log::Capture capture;
    // The order matters: the driver name, the log capture and the default backend must all be in
    // place before the service is constructed, since that is when it tries the device and warns.
    AudioService::SetDefaultBackend(AudioBackendKind::Device);
    AudioService service;
    EXPECT_NE(service.nullBackend(), nullptr);
    EXPECT_TRUE(capture.Contains("No audio device")) << "one warning, then silence";
    EXPECT_EQ(capture.Lines().size(), 1u);
    // The variable belongs to the whole process, so the dummy driver is put back for whatever
    // opens audio next.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

}  // namespace
}  // namespace engine
