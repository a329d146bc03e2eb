// Encodes float sound of one or more channels as an Ogg Vorbis file
// (libvorbis, VBR).
#pragma once

#include <string>
#include <vector>

class OggFile {
  public:
    // channels: one buffer per channel (left first), all of one length.
    // quality: libvorbis VBR quality, -0.1 .. 1. Throws std::runtime_error
    // when the channels differ in length, or encoding or writing fails.
    static void write(const std::string& path, const std::vector<std::vector<float>>& channels, int sampleRate,
                      float quality);
};
