// One music track of the music table: tempo, length, key, chord
// progression (and that of a second section), the instrument of each part
// and the drum groove.
#pragma once

#include <string>
#include <vector>

struct TrackRecipe {
    std::string file;   // stem; written as <file>.ogg
    double tempo = 120; // beats per minute, four beats a bar
    int bars = 16;
    std::string scale = "major";
    int root = 60;           // MIDI note of the key's tonic
    std::vector<int> chords; // scale degrees 1..7, one per bar, cycled
    // The second section's progression; empty: the track has one section.
    // With two, the first half of the bars is the first section.
    std::vector<int> chordsB;
    std::string lead = "pulse25";
    std::string bass = "drive";
    std::string harmony = "arp";
    std::string drums = "rock";
    unsigned seed = 1;
    bool loop = true; // false: played once, ends with a tail
    std::string where;
};
