/*
 * Links clicks, collectibles and counters: a click becomes a ray, the collectible it hits is told
 * to collect itself, and the finished event leads back to Landed. The score grows on that event,
 * not on the click.
 */
#include "kit/ui/ScoreHudDemo.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/RaycastHit.h"
#include "kit/utils/NumberUtils.h"

void ScoreHudDemo::Start() {
    std::vector<CollectibleHUDCollector*> collectibles;
    scene().FindObjectsOfType(collectibles);
    for (CollectibleHUDCollector* c : collectibles) {
        // Copied into the handler, so Landed gets the kind without reading the collectible again.
        const ScoreType type = c->type;
        c->CollectedFinishedEvent.Subscribe(*this, [this, type] { Landed(type); });
    }
    // The 5 matches ScoreType's values 0 to 4 and the size of `_scores`; a new kind means changing
    // all three.
    for (int t = 0; t < 5; ++t) _scoreGroup->SetScoreText(static_cast<ScoreType>(t), "0");
}

void ScoreHudDemo::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || engine::Input::IsPointerOverUI()) return;
    const engine::Vec3 pointer = engine::Input::mousePosition();
    ClickAt({pointer.x, pointer.y});
}

bool ScoreHudDemo::ClickAt(engine::Vec2 screen) {
    const engine::Ray ray = _camera->ScreenPointToRay({screen.x, screen.y, 0});
    engine::RaycastHit hit;
    if (!engine::Physics3D::Raycast(ray.origin, ray.direction, 1000, engine::Physics3D::kDefaultRaycastLayers,
                                    hit))
        return false;
    // Searches upward from the collider's object, so the collider may sit on a child of the
    // collectible.
    CollectibleHUDCollector* collectible =
        hit.collider ? hit.collider->gameObject().GetComponentInParent<CollectibleHUDCollector>() : nullptr;
    if (!collectible) return false;
    collectible->Collect();
    return true;
}

void ScoreHudDemo::Landed(ScoreType type) {
    double& score = _scores[static_cast<std::size_t>(type)];
    // Coins come by the thousand, so the minified form shows.
    score += type == ScoreType::Coin ? 1250 : 1;
    _scoreGroup->SetScoreText(type, AmbrelGames::Tools::Extensions::NumberUtils::DToStrMinified(score));
}
