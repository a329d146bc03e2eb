// Where music and effects sit in the mix. Both kinds of file are made loud
// on their own (music peaks near -2 dBFS, effects at -18 dBFS RMS with peaks
// near -1 dBFS), so at full volume each backend plays them below unity:
// several effects over the music then still leave headroom, and the output
// limiter only catches the rare pile-up. The volumes the game sets (0..1)
// scale these levels.
#pragma once

namespace eng {

struct MixLevels {
    static constexpr float kMusic = 0.6f;   // -4.4 dB
    static constexpr float kEffects = 0.7f; // -3.1 dB
    // The output never goes past this: -1.5 dBFS, under the -1 dBFS that
    // leaves room for a device's own conversion.
    static constexpr float kCeiling = 0.84f;
};

} // namespace eng
