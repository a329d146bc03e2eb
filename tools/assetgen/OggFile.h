// Encodes mono float sound as an Ogg Vorbis file (libvorbis, VBR).
#pragma once

#include <string>
#include <vector>

class OggFile {
  public:
    // quality: libvorbis VBR quality, -0.1 .. 1. Throws std::runtime_error
    // when encoding or writing fails.
    static void write(const std::string& path, const std::vector<float>& samples, int sampleRate, float quality);
};
