/*
 * Mixes synthesised voices into a float buffer and then conditions the result. For each sample,
 * add works out the pitch, steps a phase from 0 to 1, shapes the wave from it, filters it and
 * applies the envelope. Voices are summed without a limit, so levelling belongs after the last
 * one. The levelling and clean-up functions work in place on the whole buffer and keep no state.
 */
#include "Synth.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Removes the step discontinuity of a naive wave around phase 0 (polyBLEP).
double polyBlep(double t, double dt)
{
    // Just after the step the result climbs from -1 to 0 over one sample's phase, and just before
    // it from 0 to 1. A jump from -1 to 1 thus meets at 0 from both sides. With dt = 0 neither
    // branch runs, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// 0 -> 0 and 1 -> 1 along half a cosine.
double smoothEdge(double t) { return 0.5 - 0.5 * std::cos(3.141592653589793 * t); }

} // namespace

Wave waveFromName(const std::string& name)
{
    if (name == "pulse" || name == "square") return Wave::Pulse;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    if (name == "sine") return Wave::Sine;
    if (name == "noise") return Wave::Noise;
    throw std::runtime_error("unknown wave " + name);
}

// With wrap set the buffer is not resized, so the caller must supply at least wrap samples.
void Synth::add(std::vector<float>& buffer, const Voice& v, std::size_t wrap) const
{
    const double rate = double(rate_);
    const std::size_t first = std::size_t(std::max(0.0, v.start) * rate);
    const std::size_t hold = std::size_t(v.duration * rate);
    const std::size_t count = hold + std::size_t(v.release * rate);
    if (wrap == 0 && buffer.size() < first + count) buffer.resize(first + count, 0.0f);
    // Sweeps and decays advance by a constant factor per sample.
    const double sweep = hold > 0 ? std::pow(v.freqEnd / v.freqStart, 1.0 / double(hold)) : 1.0;
    // The level reaches e^-4 at the end of the hold, about 0.018 or -35 dB.
    const double fall = v.decay ? std::exp(-4.0 / std::max(1.0, double(hold))) : 1.0;
    std::vector<double> arp;
    for (const int semis : v.arpeggio)
        arp.push_back(std::pow(2.0, double(semis) / 12.0));
    const std::size_t attack = std::max<std::size_t>(1, std::size_t(v.attack * rate));
    // At least one sample, because i is divided by it below.
    const std::size_t arpStep = std::max<std::size_t>(1, std::size_t(v.arpeggioStep * rate));
    double phase = 0.0, held = 0.0, base = v.freqStart, level = 1.0;
    const double filter = v.lowpass > 0.0 ? 1.0 - std::exp(-kTwoPi * v.lowpass / rate) : 0.0;
    double low1 = 0.0, low2 = 0.0, vibrato = 1.0;
    Rng rng(v.seed);
    for (std::size_t i = 0; i < count; ++i) {
        double f = base;
        // Sample 0 plays freqStart; the release stays at freqEnd.
        if (i < hold) base *= sweep;
        if (!arp.empty()) f *= arp[(i / arpStep) % arp.size()];
        // Vibrato moves slowly: its factor is worked out every 32 samples.
        if (v.vibratoDepth > 0 && i % 32 == 0)
            vibrato = std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * double(i) / rate) / 12.0);
        f *= vibrato;
        // Capped at half a cycle per sample, so one subtraction is enough to bring the phase back
        // below 1.
        const double dt = std::min(0.5, f / rate);
        const double before = phase;
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        double s = 0.0;
        switch (v.wave) {
        // With a duty of 0.25 the levels become 1.5 and -0.5, which average zero over a cycle.
        case Wave::Pulse: {
            // A pulse of width d averages 2d - 1: take that off so narrow
            // pulses do not push the mix off centre.
            s = (phase < v.duty ? 1.0 : -1.0) - (2.0 * v.duty - 1.0);
            s += polyBlep(phase, dt);
            // Moves the falling edge to phase 0 so that the same correction fits, with its sign
            // turned.
            double shifted = phase - v.duty;
            if (shifted < 0) shifted += 1.0;
            s -= polyBlep(shifted, dt);
            break;
        }
        case Wave::Saw:
            s = 2.0 * phase - 1.0 - polyBlep(phase, dt);
            break;
        case Wave::Triangle:
            s = 1.0 - 4.0 * std::abs(phase - 0.5);
            break;
        case Wave::Sine:
            s = std::sin(kTwoPi * phase);
            break;
        case Wave::Noise:
            // A phase lower than before means a cycle has ended, so a new random value is drawn at
            // the voice's frequency.
            if (phase < before || i == 0) held = rng.unit() * 2.0 - 1.0;
            s = held;
            break;
        }
        if (filter > 0.0) {
            low1 += filter * (s - low1);
            low2 += filter * (low1 - low2);
            s = low2;
        }
        // Raised-cosine edges: no corner in the envelope, so no click.
        double env = level;
        if (i < attack) env *= smoothEdge(double(i) / double(attack));
        if (i < hold)
            level *= fall;
        else
            env *= smoothEdge(1.0 - double(i - hold) / double(count - hold));
        // With wrap 1000 and first 900, sample 150 lands at 50.
        const std::size_t at = wrap > 0 ? (first + i) % wrap : first + i;
        buffer[at] += float(s * env * v.volume);
    }
}

void Synth::normalise(std::vector<float>& buffer, float peak)
{
    float max = 0.0f;
    for (const float s : buffer)
        max = std::max(max, std::abs(s));
    // Silence has no peak to divide by.
    if (max <= 0.0f) return;
    const float k = peak / max;
    for (float& s : buffer)
        s *= k;
}

double Synth::rmsDb(const std::vector<float>& buffer)
{
    // The same value that the 1e-20 floor below gives for silence.
    if (buffer.empty()) return -200.0;
    double sum = 0.0;
    for (const float s : buffer)
        sum += double(s) * double(s);
    return 10.0 * std::log10(std::max(1e-20, sum / double(buffer.size())));
}

void Synth::levelRms(std::vector<float>& buffer, double rmsDb, float peak)
{
    float max = 0.0f;
    for (const float s : buffer)
        max = std::max(max, std::abs(s));
    if (max <= 0.0f) return;
    // A short loud crack (the start of an explosion) would hold the whole
    // sound down: peaks are rounded off by a soft knee instead, by at most
    // 12 dB, and the gain is found again for what the knee leaves.
    const float knee = 0.7f * peak;
    // With peak 1 the knee is 0.7, and an input of 1.0 comes out near 0.93. The curve leaves the
    // knee at slope 1 and does not pass peak.
    const auto shape = [&](double x) {
        const double a = std::abs(x);
        if (a <= knee) return float(x);
        const double over = double(peak - knee) * std::tanh((a - knee) / double(peak - knee));
        return float(std::copysign(double(knee) + over, x));
    };
    // Each pass shapes the untouched source again, so the rounding does not build up.
    const std::vector<float> source = buffer;
    // Four times the gain that would just bring the loudest sample to peak. When this limit holds,
    // the result stays quieter than asked.
    const double limit = 4.0 * double(peak / max);
    double gain = std::min(std::pow(10.0, (rmsDb - Synth::rmsDb(buffer)) / 20.0), limit);
    for (int pass = 0; pass < 4; ++pass) {
        for (std::size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = shape(double(source[i]) * gain);
        gain = std::min(gain * std::pow(10.0, (rmsDb - Synth::rmsDb(buffer)) / 20.0), limit);
    }
    // The last pass ended by changing the gain, so it is applied once more.
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = shape(double(source[i]) * gain);
}

// The shift can raise the peak on one side, so a level set earlier may no longer hold.
void Synth::removeDc(std::vector<float>& buffer)
{
    if (buffer.empty()) return;
    double sum = 0.0;
    for (const float s : buffer)
        sum += double(s);
    const float mean = float(sum / double(buffer.size()));
    for (float& s : buffer)
        s -= mean;
}

void Synth::fadeEnds(std::vector<float>& buffer, int samples)
{
    // At most half the buffer, so the two fades never overlap.
    const std::size_t n = std::min(buffer.size() / 2, std::size_t(samples));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = float(i) / float(n);
        buffer[i] *= k;
        buffer[buffer.size() - 1 - i] *= k;
    }
}
