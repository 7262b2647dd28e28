/*
 * Turns calls from game code into changes on the scene objects bound in Reflect, and clicks into
 * events or a haptics change. Awake prepares the state the rest relies on: the toggle with its
 * icons, and the Skip button's resting place, to which later slides return. Both delayed popups
 * send the Skip button away first, wait, and then open their panel. The Next and Replay handlers
 * close both panels before raising their events, so subscribers run with the popups already
 * switched off.
 */
#include "kit/ui/UIController.h"

#include "engine/platform/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "kit/feedback/VibrationManager.h"

void UIController::Reflect(engine::FieldVisitor& v) {
    using engine::Field;
    Field(v, "_levelProgressController", _levelProgressController, engine::kRequired);
    Field(v, "_levelText", _levelText, engine::kRequired);
    Field(v, "_hudPanel", _hudPanel);
    Field(v, "_levelUpPanel", _levelUpPanel, engine::kRequired);
    Field(v, "_gameOverPanel", _gameOverPanel, engine::kRequired);
    Field(v, "_tutorialPanel", _tutorialPanel, engine::kRequired);
    Field(v, "_hapticBtn", _hapticBtn, engine::kRequired);
    Field(v, "_hapticOn", _hapticOn, engine::kRequired);
    Field(v, "_hapticOff", _hapticOff, engine::kRequired);
    Field(v, "_skipButton", _skipButton, engine::kRequired);
    Field(v, "_skipButtonPosition", _skipButtonPosition, engine::kRequired);
    Field(v, "_tutorialText", _tutorialText, engine::kRequired);
    Field(v, "_gameOverPopupShowDelay", _gameOverPopupShowDelay);
    Field(v, "_levelUpPopupShowDelay", _levelUpPopupShowDelay);
}

void UIController::Awake() {
    Singleton::Awake();

    // Set before the handler is attached, so the stored state reaches no handler of ours.
    const int stored = engine::SettingsStore::Global().GetInt(VibrationManager::IsVibrationOn, 1);
    engine::Toggle& toggle = *_hapticBtn;
    // Only a stored 1 counts as on; a stored 2, for example, starts the toggle off.
    toggle.SetIsOnWithoutNotify(stored == 1);
    toggle.onValueChanged.Subscribe(this, &UIController::OnHapticBtnClicked);
    // Icons and library follow the stored choice; an odd stored value is rewritten as 0.
    ChangeHapticState(toggle.isOn());

    // Has to be read before the first slide: taken later, a shown or half-way position would
    // become the hidden one.
    _skipButtonInitialPosition = _skipButton->anchoredPosition();
}

void UIController::ShowTutorial() {
    _tutorialPanel->SetActive(true);
}

void UIController::HideTutorial() {
    _tutorialPanel->SetActive(false);
}

void UIController::SetLevel(int levelIndex) {
    _levelText->SetLevelIndex(levelIndex);
    // ShowSkipButton(true) hides this text and sliding the button out does not bring it back, so
    // setting a level does.
    _tutorialText->SetActive(true);
}

void UIController::SetLevelProgress(float progress) {
    _levelProgressController->SetProgress(progress, false);
}

void UIController::ShowLevelUp() {
    StartRoutine(DelayedShowLevelUp());
}

void UIController::ShowGameOver() {
    StartRoutine(DelayedShowGameOver());
}

void UIController::ShowSkipButton(bool isShown) {
    if (isShown) {
        _tutorialText->SetActive(false);
        SlideSkipButton(_skipButtonPosition->anchoredPosition());
    } else {
        SlideSkipButton(_skipButtonInitialPosition);
    }
}

void UIController::SlideSkipButton(engine::Vec2 to) {
    // The getter and setter keep this raw pointer for the whole slide, so the button must outlive
    // the tween; SetLink ties the two together.
    engine::RectTransform* button = _skipButton.Get();
    engine::tween::Tweens::Of(scene())
        .To([button] { return button->anchoredPosition(); },
            [button](engine::Vec2 p) { button->SetAnchoredPosition(p); }, to, kSkipButtonSlideDuration)
        .SetEase(engine::tween::Ease::Linear)
        .SetTarget(button)
        .SetLink(*button);
}

void UIController::OnNextLevelBtnClick() {
    DisableAllPopups();
    NextLevelBtnClickedEvent.Invoke();
}

void UIController::OnReplayBtnClick() {
    DisableAllPopups();
    ReplayBtnClickedEvent.Invoke();
}

void UIController::OnSkipBtnClick() {
    SkipBtnClickedEvent.Invoke();
}

void UIController::ChangeHapticState(bool isOn) {
    _hapticOn->SetActive(isOn);
    _hapticOff->SetActive(!isOn);
    VibrationManager::OnHapticStateChanged(isOn);
}

void UIController::OnHapticBtnClicked(bool isOn) {
    ChangeHapticState(isOn);
    // The library is switched first: turning haptics on is confirmed, turning them off is silent.
    VibrationManager::Haptic(HapticKind::SoftImpact);
}

void UIController::DisableAllPopups() {
    _gameOverPanel->SetActive(false);
    _levelUpPanel->SetActive(false);
}

engine::Routine UIController::DelayedShowGameOver() {
    // With the default 0.1 s delay the panel opens while the 0.5 s slide is still under way.
    ShowSkipButton(false);
    co_await engine::WaitForSeconds{_gameOverPopupShowDelay};
    _gameOverPanel->SetActive(true);
}

engine::Routine UIController::DelayedShowLevelUp() {
    ShowSkipButton(false);
    co_await engine::WaitForSeconds{_levelUpPopupShowDelay};
    // A game-over popup may have opened during the wait. With the default delays and both started
    // together, it appears at 0.1 s and is replaced here at 2 s.
    _gameOverPanel->SetActive(false);
    _levelUpPanel->SetActive(true);
}
