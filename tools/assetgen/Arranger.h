// Composes one track from its recipe: a melody built from seeded motifs over
// the chord progression (phrases of four bars: A, B, A varied, cadence;
// every eight bars the motifs return varied, so nothing repeats note for
// note before the loop does), a bass line, a chord part and drums. A track of two sections plays its
// second half over the second progression with motifs of its own, a step
// higher. The parts are placed across a stereo field (the lead left of
// centre with a soft echo to the right, the chords and hats to the right).
// A looping track is rendered into buffers of exactly its length with every
// note's tail and echo wrapped round to the start, so the loop has no gap
// and no click.
#pragma once

#include "TrackRecipe.h"

#include <vector>

struct StereoSound {
    std::vector<float> left, right;
};

class Arranger {
  public:
    static constexpr int kSampleRate = 44100;

    // Throws std::runtime_error for an unknown scale, instrument or groove.
    static StereoSound render(const TrackRecipe& recipe);
};
