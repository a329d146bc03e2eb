// Composes one track from its recipe: a melody built from seeded motifs over
// the chord progression (phrases of four bars: A, B, A varied, cadence), a
// bass line, a chord part and drums. A looping track is rendered into a
// buffer of exactly its length with every note's tail wrapped round to the
// start, so the loop has no gap and no click.
#pragma once

#include "TrackRecipe.h"

#include <vector>

class Arranger {
  public:
    static constexpr int kSampleRate = 32000;

    // Throws std::runtime_error for an unknown scale, instrument or groove.
    static std::vector<float> render(const TrackRecipe& recipe);
};
