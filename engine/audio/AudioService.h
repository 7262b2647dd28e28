#pragma once
// AudioService: the scene's sound output. It opens the SDL_mixer device on creation and falls
// back to the null backend, with one warning, when there is no device; tests and headless runs
// choose the null backend outright:
//
//   AudioService::SetDefaultBackend(AudioBackendKind::Null);   // before the scene makes it
//   scene.Service<AudioService>().nullBackend()->played();     // what was played
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/SceneService.h"

namespace engine {

enum class AudioBackendKind { Device, Null };

class AudioService final : public SceneService {
public:
    AudioService();  // the default backend kind
    explicit AudioService(std::unique_ptr<AudioBackend> backend);
    ~AudioService() override;

    // The kind new services open; Device unless told otherwise. Process-wide.
    static void SetDefaultBackend(AudioBackendKind kind);
    static AudioBackendKind DefaultBackend();

    void EndFrame() override;
    void OnQuit() override;

    // Volume applied to every sound, 0 to 1.
    float masterVolume() const { return masterVolume_; }
    void SetMasterVolume(float volume);
    void SetPaused(bool paused) { backend_->SetPaused(paused); }

    VoiceId Play(const AudioClip& clip, PlayRequest request);
    void Stop(VoiceId voice) { backend_->Stop(voice); }
    bool IsPlaying(VoiceId voice) const { return backend_->IsPlaying(voice); }
    void SetVoiceVolume(VoiceId voice, float volume);

    AudioBackend& backend() { return *backend_; }
    // The backend when it is the null one, else null.
    NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

private:
    std::unique_ptr<AudioBackend> backend_;
    float masterVolume_ = 1;
};

}  // namespace engine
