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

void PlayReport::Started() {
    startedAt_ = engine::Time::TimeSinceStart();
}

void PlayReport::Decided(int levelIndex, bool won) {
    (won ? won_ : lost_) += 1;
    const float seconds = engine::Time::TimeSinceStart() - startedAt_;
    // fmt, not the stream: the line must not follow the player's regional number format.
    out_ << fmt::format("level {}: {} after {:.1f} s\n", levelIndex + 1, won ? "won" : "lost", seconds);
    out_.flush();
}

void PlayReport::WriteSummary(int frames) {
    out_ << fmt::format("summary: won={} lost={} frames={}\n", won_, lost_, frames);
    out_.flush();
}
