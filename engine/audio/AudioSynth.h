#pragma once
// The game's own sounds, synthesised from code so that they need no files. Every call gives
// the same samples (fixed noise seeds); 44.1 kHz mono.
#include "engine/audio/AudioClip.h"

namespace engine {

class AudioSynth {
public:
    static constexpr int kSampleRate = 44100;

    // A short, pitch-rising sine blip with a breath of noise at its start: a jelly popping.
    // About 0.16 s.
    static AudioClip BubblePop();
    // A burst of low-passed noise that darkens as it decays, over a falling low thump. About 1.3 s.
    static AudioClip Explosion();
    // A tiny bright tick for buttons. About 25 ms.
    static AudioClip Click();
};

}  // namespace engine
