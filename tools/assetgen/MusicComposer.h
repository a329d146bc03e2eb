// The music table (assets/music.txt): one row per track,
//   file tempo bars scale root chords chordsB lead bass harmony drums seed loop|once
// with chords as comma-separated scale degrees; chordsB, the second
// section's progression, is "-" for a track of one section. Every track is
// composed by the Arranger and written as <file>.ogg (stereo).
#pragma once

#include "TrackRecipe.h"

#include <string>
#include <vector>

class MusicComposer {
  public:
    // libvorbis quality, about 65 kbit/s for these stereo tracks. The browser
    // downloads every track before play: at 0.1 the minute-long boss tracks
    // added 0.9 MB, at this level the whole music (14.5 minutes) takes the
    // 7.1 MB it took with the short ones.
    static constexpr float kQuality = 0.05f;

    // Throws std::runtime_error on a malformed row.
    static MusicComposer load(const std::string& path);
    // Composes and encodes every track, several at once.
    void writeAll(const std::string& outDir) const;
    [[nodiscard]] const std::vector<TrackRecipe>& tracks() const { return tracks_; }

  private:
    std::vector<TrackRecipe> tracks_;
};
