#pragma once
// Tags: the project's object tags by name, so code compares against constants, not typed text.
#include <string_view>

class Tags {
public:
    static constexpr std::string_view Untagged = "Untagged";
    static constexpr std::string_view Respawn = "Respawn";
    static constexpr std::string_view Finish = "Finish";
    static constexpr std::string_view EditorOnly = "EditorOnly";
    static constexpr std::string_view MainCamera = "MainCamera";
    static constexpr std::string_view Player = "Player";
    static constexpr std::string_view GameController = "GameController";
    static constexpr std::string_view Ball = "Ball";
    static constexpr std::string_view Blob = "Blob";
    static constexpr std::string_view Thorn = "Thorn";
    static constexpr std::string_view Bomb = "Bomb";
};
