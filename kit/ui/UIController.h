#pragma once
// UIController: the game screen. It shows and hides the tutorial, writes the level number,
// forwards level progress to the bar, slides the Skip button in and out and opens the level-up
// and game-over popups after a delay; the Next, Replay and Skip buttons become its three events
// and the haptics toggle a stored on/off choice. Reached as UIController::Instance().
//
// In a scene or prefab file:
//   {
//     "type": "UIController",
//     "fields": {
//       "_levelProgressController": {"ref": "..."},
//       "_levelText": {"ref": "..."},
//       "_hudPanel": {"ref": "..."},
//       "_levelUpPanel": {"ref": "..."},
//       "_gameOverPanel": {"ref": "..."},
//       "_tutorialPanel": {"ref": "..."},
//       "_hapticBtn": {"ref": "..."},
//       "_hapticOn": {"ref": "..."},
//       "_hapticOff": {"ref": "..."},
//       "_skipButton": {"ref": "..."},
//       "_skipButtonPosition": {"ref": "..."},
//       "_tutorialText": {"ref": "..."}
//     }
//   }
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Singleton.h"
#include "engine/math/Types.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "kit/ui/LevelText.h"
#include "kit/ui/MainPlayerProgressHandler.h"

class UIController final : public engine::Singleton<UIController> {
    JELLY_COMPONENT(UIController)
public:
    static constexpr float kSkipButtonSlideDuration = 0.5f;

    engine::Event<> ReplayBtnClickedEvent;
    engine::Event<> NextLevelBtnClickedEvent;
    engine::Event<> SkipBtnClickedEvent;

    void Reflect(engine::FieldVisitor& v) override;

    void ShowTutorial();
    void HideTutorial();
    // Writes the number as given (the game passes index + 1) and shows the tutorial text again.
    void SetLevel(int levelIndex);
    // Jumps the bar to `progress` (0..1), without animation.
    void SetLevelProgress(float progress);
    // Each starts its own delayed popup and returns at once; none is ever cancelled.
    void ShowLevelUp();
    void ShowGameOver();
    // Starts a 0.5 s slide to the shown or the hidden place; a slide still running is not stopped.
    void ShowSkipButton(bool isShown);
    // Closes both popups, then raises the event.
    void OnNextLevelBtnClick();
    void OnReplayBtnClick();
    // Raises SkipBtnClickedEvent only.
    void OnSkipBtnClick();
    // Accepted and ignored.
    void SetTimeScale(float timeScale) { (void)timeScale; }
    void Reset() {}

protected:
    // After the base registers the instance: the toggle takes the stored haptics choice, then the
    // Skip button's hidden place is captured.
    void Awake() override;

private:
    void ChangeHapticState(bool isOn);
    void OnHapticBtnClicked(bool isOn);
    void DisableAllPopups();
    engine::Routine DelayedShowGameOver();
    engine::Routine DelayedShowLevelUp();
    void SlideSkipButton(engine::Vec2 to);

    engine::Ref<MainPlayerProgressHandler> _levelProgressController;
    engine::Ref<LevelText> _levelText;
    // Left as the scene sets it.
    engine::Ref<engine::GameObject> _hudPanel;
    engine::Ref<engine::GameObject> _levelUpPanel;
    engine::Ref<engine::GameObject> _gameOverPanel;
    engine::Ref<engine::GameObject> _tutorialPanel;
    engine::Ref<engine::Toggle> _hapticBtn;
    engine::Ref<engine::GameObject> _hapticOn;
    engine::Ref<engine::GameObject> _hapticOff;
    // Moved by its anchored position; never deactivated.
    engine::Ref<engine::RectTransform> _skipButton;
    // Where the Skip button sits while shown, read at each slide-in.
    engine::Ref<engine::RectTransform> _skipButtonPosition;
    engine::Ref<engine::GameObject> _tutorialText;
    // Seconds of scaled game time.
    float _gameOverPopupShowDelay = 0.1f;
    float _levelUpPopupShowDelay = 2.0f;
    // The hidden place, as the scene put the button; captured on creation.
    engine::Vec2 _skipButtonInitialPosition{0, 0};
};
