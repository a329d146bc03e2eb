// Writes mono 16-bit PCM WAV files; samples are clamped to -1..1.
#pragma once

#include <string>
#include <vector>

class WavFile {
  public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::string& path, const std::vector<float>& samples, int sampleRate);
};
