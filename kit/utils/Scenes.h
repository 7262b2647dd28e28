#pragma once
// Scenes: the project's scenes by build index.
class Scenes {
public:
    static constexpr int MainScene = 0;
};
