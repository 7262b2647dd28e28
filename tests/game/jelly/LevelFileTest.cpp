// A level written as a file, the way the scenes and levels of the game are authored: every jelly
// component takes its fields from JSON, the template is built once into the library, and the game
// plays a copy of it.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SoftBody2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/serialize/AssetLibrary.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/flow/GameFlowComponents.h"
#include "game/jelly/EyesController.h"
#include "game/jelly/GameJellyComponents.h"
#include "game/jelly/WinTextController.h"

namespace jellytest {
namespace {

// Each "ref" names an object by its "id", while the test looks objects up by "name", so the two
// must be kept apart when editing: "board" is the id and "Board" the name. One id can serve fields
// that want different components: "jelly" fills both _mesh and _jellieViewController. The thorn's
// _textFlier is null on purpose, so its "+1" has to come from elsewhere in the scene.
constexpr const char* kLevel = R"({ "objects": [
  { "id": "level", "name": "Level",
    "components": [
      { "type": "LevelEnvironent", "fields": { "rotationTarget": { "ref": "board" } } },
      { "type": "JelliesManager", "fields": { "_bubbleSound": { "path": "synth:bubble" } } } ],
    "children": [
      { "id": "board", "name": "Board",
        "components": [ { "type": "Rigidbody2D", "fields": { "_bodyType": "Kinematic" } } ],
        "children": [
          { "id": "thorn", "name": "Thorn", "tag": "Thorn", "transform": { "position": [0, -4, 0] },
            "components": [
              { "type": "BoxCollider2D", "fields": { "_size": [1, 0.4] } },
              { "type": "ThornController", "fields": {
                  "_explosionSound": { "path": "synth:explosion" },
                  "_exp": { "ref": "thornExp" }, "_view": { "ref": "thornView" }, "_textFlier": null } } ],
            "children": [
              { "id": "thornView", "name": "View" },
              { "id": "thornExp", "name": "Blast",
                "components": [ { "type": "ParticleSystem", "fields": { "_playOnAwake": false } } ] } ] },
          { "id": "border", "name": "Border",
            "components": [ { "type": "BorderController", "fields": {
                "_view": { "ref": "borderView" }, "_borderType": "Horizontal", "_length": 8, "_thickness": 0.5 } } ],
            "children": [ { "id": "borderView", "name": "BorderView" } ] } ] },
      { "id": "jelly", "name": "Jelly", "tag": "Blob", "transform": { "position": [0, 2, 0] },
        "components": [
          { "type": "SoftBody2D", "fields": { "_radius": 0.5 } },
          { "type": "MeshRenderer" },
          { "type": "JellieViewController", "fields": {
              "_sprites": [ { "asset": "test-skin-a" } ], "_splashes": [ { "asset": "test-splash" } ],
              "_colors": [ "#ff00ff" ], "_mesh": { "ref": "jelly" } } },
          { "type": "JellyController", "fields": { "_jellieViewController": { "ref": "jelly" } } } ] },
      { "id": "eye", "name": "Eye", "transform": { "position": [3, 4, 1] },
        "components": [ { "type": "EyesController", "fields": {
            "_eye": { "ref": "eyeBall" }, "_jelliesManager": { "ref": "level" },
            "_lookToTargetFactor": 0.5, "_moveTowardsTargetFactor": 0.02, "_lookVector": [0, 0, -1] } } ],
        "children": [ { "id": "eyeBall", "name": "EyeBall" } ] },
      { "id": "praise", "name": "Praise",
        "components": [
          { "type": "TextLabel" },
          { "type": "WinTextController", "fields": {
              "_winText": { "ref": "praise" }, "_orderInLayer": 3, "_winTexts": [ "Yummy!" ] } } ] } ] } ] })";

TEST_F(JellyGameTest, ALevelFileIsPlayedLikeAnyLevel) {
    // Each component type named in the text needs an entry here before LoadText runs. The six
    // engine types are added one by one; the game's own types come from the two Register calls.
    engine::ComponentRegistry registry;
    registry.Add<engine::Rigidbody2D>();
    registry.Add<engine::BoxCollider2D>();
    registry.Add<engine::SoftBody2D>();
    registry.Add<engine::MeshRenderer>();
    registry.Add<engine::ParticleSystem>();
    registry.Add<engine::TextLabel>();
    RegisterGameFlowComponents(registry);
    RegisterGameJellyComponents(registry);
    engine::AssetLibrary assets(JELLY_SOURCE_DIR "/assets", registry);
    const engine::LoadResult loaded = assets.LoadText(kLevel, "levels/test.json", library);
    // Stops the test with the loader's message, because root() is dereferenced next.
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    GameObject& level = *loaded.root();
    // Checked on the template, before a frame has run or a copy exists. A horizontal border takes
    // its length on x and its thickness on y and z, so _length 8 and _thickness 0.5 give (8, 0.5,
    // 0.5).
    EXPECT_EQ(level.transform().Find("Board/Border/BorderView")->localScale(), Vec3(8, 0.5f, 0.5f))
        << "sized when its fields were loaded";
    // Only a pointer to the template is handed over; the object itself stays in the library, apart
    // from the level being played.
    provider->levelData().Add(LevelData{&level.transform()});

    Step();
    StartPlay();
    // From here on the objects come from the played copy, since touching the template's jelly
    // would not move the game on.
    const LevelParts copy = Loaded();
    ASSERT_EQ(copy.jellies.size(), 1u);
    auto* praise = copy.root->transform().Find("Praise")->gameObject().GetComponent<engine::TextLabel>();
    // The label has no fields of its own in the text, so the 3 is _orderInLayer, passed on by
    // WinTextController through its _winText reference.
    EXPECT_EQ(praise->sortingOrder(), 3);
    EXPECT_EQ(rotation->RotationTarget()->gameObject().name(), "Board");

    engine::log::Capture log;
    // The contact is reported directly, without a physics step, and the pop, the bubble and the
    // win all follow within this call, so the checks need no further frame. The win also depends
    // on StartPlay above: pops before the first press do not win.
    Touch(*copy.jellies[0], *copy.thorns[0]);
    EXPECT_TRUE(log.Contains("Add jelly"));
    EXPECT_TRUE(detector->IsGameWon()) << "its only jelly popped";
    EXPECT_EQ(PlayedCount(kBubble), 1);
    // Thorn and border are the board's two authored children; the flier is the third.
    EXPECT_EQ(copy.thorns[0]->transform().parent()->childCount(), 3) << "the scene's flier maker made the +1";
}

}  // namespace
}  // namespace jellytest
