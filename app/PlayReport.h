#pragma once
// The game's report on standard output, for players' scripts and tests: one line for every level
// won or lost, "level <n>: won after <s> s" (n as the player sees it, s the simulated seconds since
// that level started), and "summary: won=<w> lost=<l> frames=<f>" at exit.
#include <iosfwd>

class GameManager;

class PlayReport {
public:
    explicit PlayReport(std::ostream& out);
    PlayReport(const PlayReport&) = delete;
    PlayReport& operator=(const PlayReport&) = delete;

    // Listens to the game's level events; the manager must not outlive this report.
    void Attach(GameManager& game);

    int won() const { return won_; }
    int lost() const { return lost_; }
    int decided() const { return won_ + lost_; }

    void WriteSummary(int frames);

private:
    void Started();
    void Decided(int levelIndex, bool won);

    std::ostream& out_;
    float startedAt_ = 0;  // Time::FixedTime when the level in play started
    int won_ = 0;
    int lost_ = 0;
};
