// Chip-style sound synthesis: band-limited pulse and saw waves (polyBLEP),
// triangle, sine and sample-and-hold noise, with pitch sweeps, vibrato,
// arpeggios, envelopes with smooth (raised-cosine) edges and an optional
// two-pole low-pass per voice. Every wave is centred on zero (a pulse of any
// width has no DC). All sound is mono float in -1..1.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Wave { Pulse, Triangle, Saw, Sine, Noise };

// Throws std::runtime_error for an unknown name.
Wave waveFromName(const std::string& name);

// One voice playing for `duration` seconds from `start`.
struct Voice {
    Wave wave = Wave::Pulse;
    double start = 0, duration = 0.1;
    double freqStart = 440, freqEnd = 440; // Hz; exponential sweep; for noise the hold rate
    double duty = 0.5;                     // pulse width
    double volume = 0.5;
    double attack = 0.003, release = 0.02;    // seconds
    bool decay = false;                       // exponential fall over the duration instead of a flat hold
    double vibratoDepth = 0, vibratoRate = 0; // semitones, Hz
    std::vector<int> arpeggio;                // semitone offsets stepped through
    double arpeggioStep = 0.05;               // seconds per arpeggio step
    std::uint32_t seed = 1;                   // noise
    double lowpass = 0;                       // Hz; 0 leaves the wave unfiltered
};

class Synth {
  public:
    explicit Synth(int sampleRate) : rate_(sampleRate) {}
    [[nodiscard]] int sampleRate() const { return rate_; }

    // Adds the voice into buffer (grown as needed). With wrap > 0 the buffer
    // is a loop of wrap samples and the voice's tail continues at its start.
    void add(std::vector<float>& buffer, const Voice& v, std::size_t wrap = 0) const;

    // Scales the buffer so that its peak is `peak` (no change when silent).
    static void normalise(std::vector<float>& buffer, float peak);
    // Scales the buffer so that its RMS is `rmsDb` dBFS, never past a peak
    // of `peak`: peaks in the way are rounded off by a soft knee (at most
    // 12 dB of them), so the loudness can still be reached. No change when
    // silent.
    static void levelRms(std::vector<float>& buffer, double rmsDb, float peak);
    // Subtracts the mean, so the sound has no DC offset.
    static void removeDc(std::vector<float>& buffer);
    [[nodiscard]] static double rmsDb(const std::vector<float>& buffer);
    // Short linear fades at both ends against clicks.
    static void fadeEnds(std::vector<float>& buffer, int samples);

  private:
    int rate_;
};
