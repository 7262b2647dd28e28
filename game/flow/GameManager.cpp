#include "game/flow/GameManager.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextContent.h"
#include "game/flow/LevelManager.h"
#include "game/jelly/RotationHandler.h"
#include "kit/ui/UIController.h"

void GameManager::Reflect(engine::FieldVisitor& v) {
    engine::Field(v, "_winSubtitle", _winSubtitle);
    engine::InScene<UIController>(v);
    engine::InScene<LevelManager>(v);
    engine::Companion<engine::AudioSource>(v);
}

void GameManager::Start() {
    engine::Time::SetTargetFrameRate(60);
    _uiController = UIController::Instance();
    _levelManager = LevelManager::Instance();

    _uiController->NextLevelBtnClickedEvent.Subscribe(this, &GameManager::OnLoadNextLevel);
    _uiController->ReplayBtnClickedEvent.Subscribe(this, &GameManager::OnReplay);
    _levelManager->LevelProgressUpdateEvent.Subscribe(this, &GameManager::OnLevelProgressUpdate);
    _levelManager->LevelUpEvent.Subscribe(this, &GameManager::OnLevelUp);
    _levelManager->LevelFailedEvent.Subscribe(this, &GameManager::OnGameOver);
    _levelManager->SkipButtonShowEvent.Subscribe(this, &GameManager::OnSkipButtonShow);

    // The tutorial teaches the drag: once a drag has turned the board (or a player who came
    // before the stored flag is past the first level) it is not shown again.
    _isTutorialDone = engine::SettingsStore::Global().GetInt(TutorialDoneKey, 0) == 1 ||
                      _levelManager->CurrentLevelIndex() > 0;
    if (!_isTutorialDone) {
        if (auto* handler = scene().FindObjectOfType<RotationHandler>())
            handler->DragTurnedEvent.Subscribe(this, &GameManager::OnDragTurned);
    }

    _levelManager->LoadCurrentLevel();
    if (_isTutorialDone) {
        _uiController->HideTutorial();
    } else {
        _uiController->ShowTutorial();
    }
    _uiController->SetLevel(_levelManager->GetCurrentLevel());
    _audioSource = GetComponent<engine::AudioSource>();
}

void GameManager::Update() {
    // Held, not merely pressed: a finger resting on the screen from launch also starts play.
    if (engine::Time::FrameCount() > 30 && engine::Input::GetMouseButton(0)) {
        SetEnabled(false);  // once per run; later levels start from Next and Replay
        _uiController->HideTutorial();
        OnGameStart();
    }
}

void GameManager::PlayAudio(const engine::AudioClip& clip) { _audioSource->PlayOneShot(clip); }

void GameManager::OnGameStart() {
    _isGameStarted = true;
    _uiController->SetLevel(_levelManager->GetCurrentLevel());
    LevelStartEvent(_levelManager->CurrentLevelIndex());
}

void GameManager::OnLoadNextLevel() {
    _levelManager->LoadNextLevel();
    _lastProgress = 0;
    _uiController->SetLevelProgress(0);
    OnGameStart();
}

void GameManager::OnReplay() {
    LevelRestartEvent(_levelManager->CurrentLevelIndex());
    _levelManager->LoadCurrentLevel();
    _lastProgress = 0;
    _uiController->SetLevelProgress(0);
    OnGameStart();
}

void GameManager::OnLevelProgressUpdate(float completeRatio) {
    _lastProgress = completeRatio;
    _uiController->SetLevelProgress(completeRatio);
}

void GameManager::OnDragTurned() {
    if (_isTutorialDone) return;
    _isTutorialDone = true;
    engine::SettingsStore::Global().SetInt(TutorialDoneKey, 1);
    _uiController->HideTutorial();
}

void GameManager::OnLevelUp(int) {
    // The level manager stored the next index but has not advanced its own: the event names
    // the level just won.
    _isGameStarted = false;
    // The detector relayed the level's progress just before: below 1, Skip won it with jellies left.
    if (auto* subtitle = dynamic_cast<engine::TextContent*>(_winSubtitle.Get()))
        subtitle->SetText(_lastProgress >= 1.0f ? AllPoppedSubtitle : SkippedSubtitle);
    _uiController->ShowLevelUp();
    LevelCompletedEvent(_levelManager->CurrentLevelIndex());
}

void GameManager::OnGameOver() {
    // Cleared first, so LevelCompleteDetector already ignores further reports when the listeners
    // of LevelFailEvent run.
    _isGameStarted = false;
    _uiController->ShowGameOver();
    LevelFailEvent(_levelManager->CurrentLevelIndex());
}

void GameManager::OnSkipButtonShow(bool isShown) { _uiController->ShowSkipButton(isShown); }
