#pragma once
// AudioSource: a component that plays clips through the scene's AudioService. Play() runs the
// source's own clip (restarting it); PlayOneShot() starts a separate voice every call, so that
// pops and blasts overlap. Disabling or destroying the source silences everything it started.
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource final : public Behaviour {
    JELLY_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    // A copy plays nothing yet; it keeps the settings.
    AudioSource(const AudioSource& o)
        : Behaviour(o),
          clip_(o.clip_),
          volume_(o.volume_),
          pitch_(o.pitch_),
          loop_(o.loop_),
          mute_(o.mute_),
          playOnAwake_(o.playOnAwake_) {}

    void Reflect(FieldVisitor& v) override {
        Field(v, "_clip", clip_);
        Field(v, "_volume", volume_);
        Field(v, "_pitch", pitch_);
        Field(v, "_loop", loop_);
        Field(v, "_mute", mute_);
        Field(v, "_playOnAwake", playOnAwake_);
    }

    const AudioClip& clip() const { return clip_; }
    void SetClip(AudioClip clip) { clip_ = std::move(clip); }
    // 0 to 1; changes the sounds already playing too.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // Playback speed of sounds started from now on (2 is an octave up).
    float pitch() const { return pitch_; }
    void SetPitch(float pitch) { pitch_ = pitch; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Muted sounds still play, silently.
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the source's clip, stopping its previous Play.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Whether the clip started by Play still sounds.
    bool isPlaying() const;
    // Plays `clip` once on a voice of its own at volume × volumeScale; earlier ones go on.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

    AudioClip clip_;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;

    VoiceId voice_ = 0;
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
