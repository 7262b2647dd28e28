#include "app/PlayReport.h"

#include <ostream>

#include <spdlog/fmt/fmt.h>

#include "engine/core/Time.h"
#include "game/flow/GameManager.h"

PlayReport::PlayReport(std::ostream& out) : out_(out) {}

void PlayReport::Attach(GameManager& game) {
    // The manager lives as long as the scene, which the app ends before the report.
    game.LevelStartEvent.Subscribe([this](int) { Started(); });
    game.LevelCompletedEvent.Subscribe([this](int index) { Decided(index, true); });
    game.LevelFailEvent.Subscribe([this](int index) { Decided(index, false); });
}

// Both ends on the physics clock: a level is decided inside a physics step as often as not, and
// the frame clock drifts from the physics clock over a long run (both single precision).
void PlayReport::Started() {
    startedAt_ = engine::Time::FixedTime();
}

void PlayReport::Decided(int levelIndex, bool won) {
    (won ? won_ : lost_) += 1;
    const float seconds = engine::Time::FixedTime() - startedAt_;
    // fmt, not the stream: the line must not follow the player's regional number format.
    out_ << fmt::format("level {}: {} after {:.1f} s\n", levelIndex + 1, won ? "won" : "lost", seconds);
    out_.flush();
}

void PlayReport::WriteSummary(int frames) {
    out_ << fmt::format("summary: won={} lost={} frames={}\n", won_, lost_, frames);
    out_.flush();
}
