// What the audio operations of GameManager keep between calls: the music
// fade in progress, the ship's shot sound that the next effect cuts off, the
// effect catalogue and which effects are loaded, and the tracks started in
// this run. The member initialisers are the values of a fresh run.
#pragma once

#include "data/PlistValue.h"

#include <string>

struct AudioState {
    float fadeElapsed = 0;      // seconds
    float fadeFrom = 0;         // volume 0..1
    float fadeTo = 0;           // volume 0..1
    float fadeDuration = 0;     // seconds
    unsigned weaponSoundId = 0; // 0 = none
    // The catalogue as read, once, from its file; null until it is found.
    eng::PlistValue listOfSoundEffectFiles;
    // Null until first used.
    eng::PlistValue soundEffectsState;
    // Empty until a track has been started.
    std::string previousTrackName;
    std::string currentTrackName;
};
