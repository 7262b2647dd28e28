#include "game/jelly/JelliesManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelCompleteDetector.h"
#include "game/flow/LevelManager.h"
#include "game/jelly/JellyController.h"
#include "kit/ui/UIController.h"

using engine::Field;

void JelliesManager::Reflect(engine::FieldVisitor& v) {
    Field(v, "_bubbleSound", _bubbleSound);
    Field(v, "_jellies", _jellies);
    Field(v, "progress", progress);
    engine::InScene<UIController>(v);
    engine::InScene<GameManager>(v);
    engine::InScene<LevelManager>(v);
    engine::InScene<LevelCompleteDetector>(v);
}

void JelliesManager::Awake() {
    std::vector<JellyController*> found;
    gameObject().GetComponentsInChildren(found);
    for (JellyController* jelly : found) {
        _jellies.emplace_back(jelly);
        jelly->JellyDestroyEvent.Subscribe(this, &JelliesManager::OnJellyDestroy);
    }
    _uIController = UIController::Instance();
    _jellyInitialCount = static_cast<int>(_jellies.size());
    // Owner-bound: the subscription ends with this level copy.
    _uIController->SkipBtnClickedEvent.Subscribe(*this, [this] { OnSkipPressed(); });
}

float JelliesManager::ComputeProgress() const {
    // A level without jellies has made no progress (rather than 0 ÷ 0).
    if (_jellyInitialCount == 0) return 0.0f;
    const int popped = _jellyInitialCount - static_cast<int>(_jellies.size());
    return static_cast<float>(popped) / static_cast<float>(_jellyInitialCount);
}

void JelliesManager::OnJellyDestroy(JellyController& jelly) {
    const auto it =
        std::find_if(_jellies.begin(), _jellies.end(),
                     [&jelly](const engine::Ref<JellyController>& j) { return j.Get() == &jelly; });
    if (it != _jellies.end()) _jellies.erase(it);

    GameManager::Instance()->PlayAudio(_bubbleSound);
    scene().Destroy(jelly.gameObject());

    progress = ComputeProgress();
    _uIController->SetLevelProgress(progress);
    // Widened, not rounded: 7 of 10 in single precision is just below 0.7, so the button comes
    // with the 8th pop.
    if (!_isShipButtonShown && static_cast<double>(progress) >= kSkipButtonThreshold) {
        _isShipButtonShown = true;
        LevelManager::Instance()->ShowSkipButton();
    }
    if (_jellies.empty()) OnWin();
}

void JelliesManager::OnWin() {
    progress = ComputeProgress();
    LevelCompleteDetector::Instance()->OnProgressUpdated(progress);
}

void JelliesManager::OnSkipPressed() {
    // A level copy on its way out (Next or Replay earlier in this frame) is not the loaded
    // level: only the new one answers the press.
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        if (t->gameObject().IsDestroyPending()) return;
    OnWin();
}
