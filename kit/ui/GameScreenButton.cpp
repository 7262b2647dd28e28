/*
 * Forwards clicks of the Button on the same object to the screen operation chosen by the action;
 * without a Button, only a direct call to Press has an effect.
 */
#include "kit/ui/GameScreenButton.h"

#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "kit/ui/UIController.h"

void GameScreenButton::Awake() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        engine::log::Warning("GameScreenButton on '" + name() + "' has no Button beside it");
        return;
    }
    button->onClick.Subscribe(*this, [this] { Press(); });
}

void GameScreenButton::Press() {
    // Looked up at each press, so the screen need not exist when the button awakes; without one
    // the press does nothing.
    UIController* screen = UIController::Instance();
    if (!screen) return;
    switch (_action) {
        case GameScreenButtonAction::NextLevel:
            screen->OnNextLevelBtnClick();
            break;
        case GameScreenButtonAction::Replay:
            screen->OnReplayBtnClick();
            break;
        case GameScreenButtonAction::Skip:
            screen->OnSkipBtnClick();
            break;
    }
}
