#pragma once
// The jelly population of one level copy: counts its jellies, takes each popped one out of play
// with the bubble sound, moves the progress bar, asks for the Skip button from 70 % on, and
// reports the win when none is left or when the player presses Skip.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class JellyController;
class UIController;

class JelliesManager final : public engine::Behaviour {
    JELLY_COMPONENT(JelliesManager)
public:
    // Progress from which the Skip button is offered (compared in double precision).
    static constexpr double kSkipButtonThreshold = 0.7;

    void Reflect(engine::FieldVisitor& v) override;

    // The jellies still in play.
    std::vector<engine::Ref<JellyController>>& Jellies() { return _jellies; }
    void SetJellies(std::vector<engine::Ref<JellyController>> jellies) { _jellies = std::move(jellies); }

    // Reports the win to the outcome detector with the progress now; it decides if it counts.
    void OnWin();

    // popped ÷ initial, in single precision, as last computed.
    float GetProgress() const { return progress; }
    int initialCount() const { return _jellyInitialCount; }

protected:
    void Awake() override;

private:
    void OnJellyDestroy(JellyController& jelly);
    void OnSkipPressed();
    float ComputeProgress() const;

    engine::AudioClip _bubbleSound;
    std::vector<engine::Ref<JellyController>> _jellies;
    engine::Ref<UIController> _uIController;
    int _jellyInitialCount = 0;
    float progress = 0;
    bool _isShipButtonShown = false;
};
