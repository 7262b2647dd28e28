/*
 * Keeps track of the voices a source has started, one for its own clip and a list for one-shots,
 * so that volume changes and stopping can reach them through the scene's service. Starting a sound
 * may create that service; the other calls only look for an existing one.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioService.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioSource::OnEnable() {
    // Runs at each enable, so a source switched off and on again starts its clip anew.
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    // Without a service nothing plays yet; never open a device just to change a volume.
    AudioService* audio = scene().FindService<AudioService>();
    if (!audio) return;
    audio->SetVoiceVolume(voice_, EffectiveVolume(1));
    // Each one-shot keeps its own scale: at volume 0.5, one started with scale 0.5 goes to 0.25.
    for (const OneShot& s : oneShots_) audio->SetVoiceVolume(s.voice, EffectiveVolume(s.volumeScale));
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again so that playing voices pick up the mute; volume_ survives
    // for unmuting.
    SetVolume(volume_);
}

void AudioSource::Play() {
    AudioService& audio = scene().Service<AudioService>();
    audio.Stop(voice_);
    voice_ = audio.Play(clip_, PlayRequest{EffectiveVolume(1), pitch_, loop_});
}

void AudioSource::Stop() {
    // Also runs while the scene is torn down: find the service, never make one.
    if (AudioService* audio = scene().FindService<AudioService>()) {
        audio->Stop(voice_);
        for (const OneShot& s : oneShots_) audio->Stop(s.voice);
    }
    voice_ = 0;
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    const AudioService* audio = scene().FindService<AudioService>();
    return voice_ != 0 && audio && audio->IsPlaying(voice_);
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioService& audio = scene().Service<AudioService>();
    // Forgets finished one-shots first, so the list doesn't grow with every sound ever played.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.IsPlaying(s.voice); });
    const VoiceId voice = audio.Play(clip, PlayRequest{EffectiveVolume(volumeScale), pitch_, false});
    if (voice) oneShots_.push_back(OneShot{voice, volumeScale});
}

}  // namespace engine
