// The sound effects (assets/sounds.txt): each row is one voice of an
// effect; rows of the same key are mixed.
//   KEY  wave  start  duration  freq[>freq]  option=value...
// Options: duty, vol, attack, release, decay=1, vib=depth@rate,
// arp=a,b,c@step, rep=count@interval, seed. Each effect is normalised and
// written as <key in lower case>.wav (16-bit mono). The scene table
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

    // Throws std::runtime_error on a malformed row.
    static SoundEffectCatalogue load(const std::string& path);

    [[nodiscard]] std::vector<float> render(const std::string& key) const;
    // Writes every effect and the scene catalogue; throws when the scene
    // table names an effect without sound or leaves a game effect out.
    void write(const std::string& sceneTablePath, const std::string& outDir) const;
    [[nodiscard]] std::vector<std::string> keys() const;

  private:
    std::map<std::string, std::vector<Voice>> effects_;
};
