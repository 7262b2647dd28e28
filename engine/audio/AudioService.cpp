/*
 * Stands between the scene's sounds and the backend that plays them, scaling volumes by the master
 * volume on the way. The backend is picked once, at construction, then advanced at the end of each
 * frame in unscaled time and silenced on quit.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <string>

#include "engine/audio/SdlMixerBackend.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

AudioBackendKind defaultKind = AudioBackendKind::Device;

// Never returns null, so the service's methods use backend_ unchecked.
std::unique_ptr<AudioBackend> OpenDefault() {
    if (defaultKind == AudioBackendKind::Null) return std::make_unique<NullAudioBackend>();
    std::string error;
    if (auto device = SdlMixerBackend::Open(error)) return device;
    log::Warningf("No audio device ({}); the game runs without sound", error);
    return std::make_unique<NullAudioBackend>();
}

}  // namespace

AudioService::AudioService() : backend_(OpenDefault()) {}
AudioService::AudioService(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}
AudioService::~AudioService() = default;

void AudioService::SetDefaultBackend(AudioBackendKind kind) {
    // Read only when a service is constructed, so services that already exist keep their backend.
    defaultKind = kind;
}
AudioBackendKind AudioService::DefaultBackend() {
    return defaultKind;
}

void AudioService::EndFrame() {
    backend_->Update(Time::UnscaledDeltaTime());
}

void AudioService::OnQuit() {
    backend_->StopAll();
}

void AudioService::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

VoiceId AudioService::Play(const AudioClip& clip, PlayRequest request) {
    // Clamps before scaling: a request of 1.5 under a master volume of 0.5 plays at 0.5, not 0.75.
    request.volume = std::clamp(request.volume, 0.0f, 1.0f) * masterVolume_;
    return backend_->Play(clip, request);
}

void AudioService::SetVoiceVolume(VoiceId voice, float volume) {
    backend_->SetVolume(voice, std::clamp(volume, 0.0f, 1.0f) * masterVolume_);
}

}  // namespace engine
