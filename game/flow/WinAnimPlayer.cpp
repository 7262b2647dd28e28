/*
 * Starts or stops the assigned win particle sources together, skipping empty slots.
 */
#include "game/flow/WinAnimPlayer.h"

void WinAnimPlayer::Play() {
    for (auto& source : _threeSources)
        if (source) source->Play(true);
}

void WinAnimPlayer::Stop() {
    for (auto& source : _threeSources)
        if (source) source->Stop(true);
}
