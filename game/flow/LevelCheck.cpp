/*
 * Holds a built level template to the level contract and returns the first breach as a fault, so a
 * file with several mistakes shows them one at a time. The checks run from the root inwards: the
 * environment and its board come first because the thorn check at the end measures against that
 * board. Two helpers climb parent links, one to test whether an object lies inside another, the
 * other to spell an object's JSON path for the message.
 */
#include "game/flow/LevelCheck.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/flow/LevelEnvironent.h"
#include "game/jelly/JelliesManager.h"
#include "game/jelly/JellyController.h"
#include "game/jelly/ThornController.h"

namespace {

// The JSON path of an object of the template: each object in a file makes exactly one object
// (an instance of a prefab makes its root), so the position among its parent's children is its
// index in the parent's "children".
std::string PathOf(const engine::GameObject& object, const engine::GameObject& root) {
    // The climb stops at root, so object must be root itself or lie below it. The second child of
    // root's first child gives "/objects/0/children/0/children/1".
    if (&object == &root) return "/objects/0";
    const engine::Transform* parent = object.transform().parent();
    const auto siblings = parent->children();
    std::size_t index = 0;
    while (index < siblings.size() && siblings[index] != &object.transform()) ++index;
    return PathOf(parent->gameObject(), root) + "/children/" + std::to_string(index);
}

// The walk starts at the object itself, so an object counts as inside itself: a board on the root
// passes, and so does a thorn on the board's own object.
bool IsInside(const engine::GameObject& object, const engine::GameObject& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (t == &ancestor.transform()) return true;
    return false;
}

engine::FieldFault Fault(const std::string& file, const std::string& path, std::string_view fault) {
    // The path goes into the text and the field stays empty; the flag tells
    // LevelManager::CheckTemplate that the text already names its file, so it adds no second
    // prefix.
    return {{}, file + ": " + path + ": " + std::string(fault), true};
}

}  // namespace

engine::FieldFault CheckLevelTemplate(const engine::GameObject& root, const std::string& file) {
    const auto* environment = root.GetComponent<LevelEnvironent>();
    if (!environment)
        return Fault(file, "/objects/0/components",
                     "a level's root needs a LevelEnvironent that names its board: add "
                     "{\"type\": \"LevelEnvironent\", \"fields\": {\"rotationTarget\": {\"ref\": \"<board id>\"}}}");
    const engine::Rigidbody2D* board = environment->rotationTarget.Get();
    if (!board)
        return Fault(file, "/objects/0",
                     "the LevelEnvironent names no board: set its rotationTarget to {\"ref\": \"<board id>\"}, "
                     "the object with the board's Rigidbody2D");
    // A reference may resolve to a body outside this template, so being set is not enough.
    if (!IsInside(board->gameObject(), root))
        return Fault(file, "/objects/0",
                     "the LevelEnvironent's rotationTarget is not a board of this level: point it at a "
                     "Rigidbody2D inside the level");
    if (!root.GetComponent<JelliesManager>())
        return Fault(file, "/objects/0/components",
                     "a level's root needs a JelliesManager to count its jellies: add {\"type\": \"JelliesManager\"}");
    std::vector<JellyController*> jellies;
    root.GetComponentsInChildren(jellies, true);
    if (jellies.empty())
        return Fault(file, "/objects/0",
                     "the level has no jelly, so it could never be won: add at least one "
                     "{\"prefab\": \"prefabs/jelly.json\"} under the level's root");
    std::vector<ThornController*> thorns;
    root.GetComponentsInChildren(thorns, true);
    for (const ThornController* thorn : thorns) {
        if (IsInside(thorn->gameObject(), board->gameObject())) continue;
        return Fault(file, PathOf(thorn->gameObject(), root),
                     "a thorn must ride on the board: move it among the children of the board's object");
    }
    // An empty fault tests false in CheckTemplate's if, which lets the level go on.
    return {};
}
