#pragma once
// MainPlayerProgressHandler: the player's progress bar, whichever the scene has switched on: the
// single-player bar when its object's own flag is on, else the player's bar of the race display.
// The choice is made once, on creation.
//
// In a scene or prefab file:
//   {
//     "type": "MainPlayerProgressHandler",
//     "fields": {
//       "_defaultProgressController": {"ref": "..."},
//       "_multiplayerProgressController": {"ref": "..."},
//       "_currentProgressController": {"ref": "..."}
//     }
//   }
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "kit/ui/IProgressBar.h"
#include "kit/ui/LevelProgressController.h"

class MainPlayerProgressHandler final : public engine::Behaviour, public IProgressBar {
    JELLY_COMPONENT(MainPlayerProgressHandler)
public:
    void Reflect(engine::FieldVisitor& v) override {
        engine::Field(v, "_defaultProgressController", _defaultProgressController);
        engine::Field(v, "_multiplayerProgressController", _multiplayerProgressController);
        engine::Field(v, "_currentProgressController", _currentProgressController);
    }

    void Reset() override { _currentProgressController->Reset(); }
    float GetProgress() override { return _currentProgressController->GetProgress(); }
    void SetProgress(float progress, bool isWithAnimation) override {
        _currentProgressController->SetProgress(progress, isWithAnimation);
    }

    // The bar in use (read-only: chosen on creation).
    LevelProgressController* current() const { return _currentProgressController.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<LevelProgressController> _defaultProgressController;
    engine::Ref<LevelProgressController> _multiplayerProgressController;
    engine::Ref<LevelProgressController> _currentProgressController;
};
