// The sound effects (assets/sounds.txt): each row is one voice of an
// effect; rows of the same key are mixed.
//   KEY  wave  start  duration  freq[>freq]  option=value...
// Options: duty, vol, attack, release, decay=1, vib=depth@rate,
// arp=a,b,c@step, rep=count@interval, lp=low-pass Hz (pulse and saw rows
// default to kBrightWaveLowpass), and rms=dBFS, the loudness of the whole
// effect (any of its rows; default kDefaultRmsDb). Each effect is rendered
// at four times its rate, has its DC removed, is levelled to its loudness
// (its peak kept under -1 dBFS), is filtered down to its rate (so nothing
// aliases) and is written as <key in lower case>.wav (16-bit mono). The scene table
// (assets/soundeffects.txt, rows "scene KEY KEY...") becomes
// soundeffects.plist.
#pragma once

#include "Synth.h"

#include <map>
#include <string>
#include <vector>

class SoundEffectCatalogue {
  public:
    static constexpr int kSampleRate = 22050;
    // Rendered at this multiple of kSampleRate, then filtered down to it.
    static constexpr int kOversampling = 4;
    static constexpr float kPeak = 0.89f; // -1 dBFS
    static constexpr double kDefaultRmsDb = -18.0;
    static constexpr double kBrightWaveLowpass = 5000.0;

    // Throws std::runtime_error on a malformed row.
    static SoundEffectCatalogue load(const std::string& path);

    [[nodiscard]] std::vector<float> render(const std::string& key) const;
    // Writes every effect and the scene catalogue; throws when the scene
    // table names an effect without sound or leaves a game effect out.
    void write(const std::string& sceneTablePath, const std::string& outDir) const;
    [[nodiscard]] std::vector<std::string> keys() const;

  private:
    std::map<std::string, std::vector<Voice>> effects_;
    std::map<std::string, double> loudness_; // dBFS RMS per key that sets its own
};
