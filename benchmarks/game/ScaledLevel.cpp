/*
 * Generates a closed-box level as JSON inside a copy of the game's assets, then turns that level's
 * board while the game runs. The writer sizes the box from the jelly count, stacks the jellies in
 * rows from the floor up, and rewrites the main scene so that its level list holds the new level
 * alone. The spinner meets this output only through the loaded scene: the level's `rotationTarget`
 * refers to the board's body by id, and the spinner reads that field once the level exists.
 */
#include "benchmarks/game/ScaledLevel.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/flow/LevelEnvironent.h"

namespace bench {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* kSkins[] = {"pink", "yellow", "green", "blue", "orange", "purple", "cyan"};
constexpr float kSpacing = 1.1f;  // between jelly centres at scale 0.8, as the authored levels have
constexpr float kWall = 0.6f;

json Wall(const std::string& name, float x, float y, float w, float h) {
    return {{"name", name},
            {"transform", {{"position", {x, y, 0}}}},
            {"components", json::array({{{"type", "BoxCollider2D"}, {"fields", {{"_size", {w, h}}}}}})}};
}

// Every component of type `type` in a scene file, wherever it sits.
void ForEachComponent(json& object, const std::string& type, const auto& fn) {
    // Tested first because indexing a missing key of a non-const json object would insert it.
    if (object.contains("components"))
        for (json& c : object["components"])
            if (c.value("type", "") == type) fn(c);
    if (object.contains("children"))
        for (json& child : object["children"]) ForEachComponent(child, type, fn);
}

}  // namespace

fs::path WriteScaledLevel(const fs::path& folder, int jellies) {
    // `folder` has to exist already, and a second call on it throws, since existing files are not
    // overwritten.
    fs::copy(fs::path(JELLY_SOURCE_DIR) / "assets", folder / "assets", fs::copy_options::recursive);
    // For 40 jellies: sqrt(24) is 4.9, so 5 columns, and 8 rows after rounding up. The box is then
    // 5.9 wide and 18.6 high, twice the height of the pile plus 1.
    const int columns = std::max(3, static_cast<int>(std::ceil(std::sqrt(jellies * 0.6))));
    const int rows = (jellies + columns - 1) / columns;
    const float width = columns * kSpacing + 0.4f;
    const float height = 2.0f * rows * kSpacing + 1.0f;

    // Each wall's centre lies half a thickness outside the box, so the inner faces fall on the
    // computed width and height. Floor and roof are two thicknesses longer to close the corners.
    json walls = json::array();
    walls.push_back(Wall("Floor", 0, -height / 2 - kWall / 2, width + 2 * kWall, kWall));
    walls.push_back(Wall("Roof", 0, height / 2 + kWall / 2, width + 2 * kWall, kWall));
    walls.push_back(Wall("Left", -width / 2 - kWall / 2, 0, kWall, height));
    walls.push_back(Wall("Right", width / 2 + kWall / 2, 0, kWall, height));
    json board = {
        {"id", "board"},
        {"name", "Board"},
        {"components",
         json::array(
             {{{"type", "Rigidbody2D"}, {"id", "boardBody"}, {"fields", {{"_bodyType", "Kinematic"}}}}})},
        {"children", walls}};
    json pile = json::array();
    for (int i = 0; i < jellies; ++i) {
        const float x = -width / 2 + 0.2f + kSpacing * (0.5f + static_cast<float>(i % columns));
        const float y = -height / 2 + kSpacing * (0.5f + static_cast<float>(i / columns));
        pile.push_back({{"prefab", std::string("prefabs/skins/jelly_") + kSkins[i % 7] + ".json"},
                        {"id", "jelly" + std::to_string(i + 1)},
                        {"overrides",
                         {{"name", "Jelly " + std::to_string(i + 1)},
                          {"transform", {{"position", {x, y, 0}}, {"scale", {0.8, 0.8, 1}}}}}}});
    }
    // The pile is the board's sibling, not its child, so turning the board does not carry the
    // jellies along through their transforms.
    json level = {
        {"objects",
         json::array(
             {{{"id", "level"},
               {"name", "Scaled level"},
               {"components", json::array({{{"type", "LevelEnvironent"},
                                            {"fields", {{"rotationTarget", {{"ref", "boardBody"}}}}}},
                                           {{"type", "JelliesManager"},
                                            {"fields", {{"_bubbleSound", {{"path", "synth:bubble"}}}}}}})},
               {"children", json::array({board, {{"name", "Jellies"}, {"children", pile}}})}}})}};
    std::ofstream(folder / "assets/levels/scaled.json") << level.dump(1);

    const fs::path mainScene = folder / "assets/scenes/main.json";
    json scene = json::parse(std::ifstream(mainScene));
    bool listed = false;
    for (json& object : scene["objects"])
        ForEachComponent(object, "LevelDataProvider", [&](json& c) {
            c["fields"]["_levelData"]["items"] =
                json::array({{{"levelTemplate", {{"asset", "levels/scaled.json"}}}}});
            listed = true;
        });
    if (!listed) throw std::runtime_error("the main scene has no LevelDataProvider");
    std::ofstream(mainScene) << scene.dump(1);
    return mainScene;
}

void BoardSpinner::Simulate(float dt) {
    if (!board_) {
        // Looked up once the level is in: a search every step would be measured with the game.
        if (LevelEnvironent* level = scene_.FindObjectOfType<LevelEnvironent>())
            board_ = level->rotationTarget;
    }
    // Nothing turns until the level is found. At the default speed a step of 1/60 s adds 3
    // degrees.
    if (engine::Rigidbody2D* board = board_.Get())
        board->MoveRotation(board->rotation() + degreesPerSecond * dt);
}

}  // namespace bench
