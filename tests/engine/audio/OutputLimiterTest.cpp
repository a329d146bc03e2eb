/*
 * Feeds synthetic sound through OutputLimiter and checks that it comes out late, never above the
 * ceiling and otherwise as little changed as possible. Signals are interleaved floats processed in
 * place, mostly stereo, and cut into buffers as a playback thread would deliver them. The limiter
 * keeps its delayed samples and its gain between calls, so one object has to see a signal's
 * buffers in order, and a new signal gets a new limiter. Comparisons with the input shift it by
 * lookaheadFrames().
 */
#include "audio/OutputLimiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using eng::OutputLimiter;

constexpr int kRate = 44100;
constexpr float kCeiling = 0.84f;

// Interleaved stereo: a sine of `amplitude` on both sides, the right one a
// quarter turn later, so the two peak at different frames.
std::vector<float> sine(double seconds, double amplitude, double hz = 440)
{
    const std::size_t frames = std::size_t(seconds * kRate);
    std::vector<float> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const double phase = 2 * 3.141592653589793 * hz * double(i) / kRate;
        out[2 * i] = float(amplitude * std::sin(phase));
        out[2 * i + 1] = float(amplitude * std::cos(phase));
    }
    return out;
}

// The start is given in frames, so it is doubled to index the interleaved stereo samples.
float peakOf(const std::vector<float>& s, std::size_t fromFrame = 0)
{
    float peak = 0;
    for (std::size_t i = fromFrame * 2; i < s.size(); ++i)
        peak = std::max(peak, std::abs(s[i]));
    return peak;
}

// In buffers of `frames`, as the audio thread hands them over.
void processInBuffers(OutputLimiter& limiter, std::vector<float>& s, std::size_t frames)
{
    // Positions count stereo frames, half the number of samples; the last buffer is shorter when
    // the length does not divide evenly.
    for (std::size_t at = 0; at < s.size() / 2; at += frames)
        limiter.process(s.data() + at * 2, std::min(frames, s.size() / 2 - at));
}

TEST(OutputLimiter, QuietSoundPassesUnchangedButLate)
{
    OutputLimiter limiter(kRate, 2, kCeiling);
    const std::vector<float> in = sine(0.2, 0.5);
    // Keeps the input apart, because the limiter overwrites the buffer it is given.
    std::vector<float> out = in;
    processInBuffers(limiter, out, 1024);
    const std::size_t late = limiter.lookaheadFrames();
    EXPECT_GT(late, 0u);
    // 44100 / 200 is 220 frames, or about 5 ms.
    EXPECT_LT(late, std::size_t(kRate / 200)) << "a few milliseconds at most";
    for (std::size_t i = 0; i < late * 2; ++i)
        ASSERT_EQ(out[i], 0.0f) << i;
    for (std::size_t i = late * 2; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], in[i - late * 2]) << i;
}

TEST(OutputLimiter, NoSampleLeavesAboveTheCeiling)
{
    struct Case {
        const char* what;
        std::vector<float> signal;
    };
    std::vector<float> click(2 * 4000, 0.0f);
    // Even indices are left samples and odd ones right: this is frame 2000 on the left, and the
    // next line is frame 2001 on the right.
    click[2 * 2000] = 3.0f; // one sample far over, in the left channel only
    click[2 * 2001 + 1] = -2.0f;
    std::vector<float> burst = sine(0.3, 0.3);
    for (std::size_t i = 2 * 4410; i < 2 * 6615; ++i)
        burst[i] *= 6.0f; // 50 ms of +5 dBFS in the middle of something quiet
    const std::vector<Case> cases = {
        {"a loud sine", sine(0.5, 2.0)},
        {"a low loud sine", sine(0.5, 1.5, 40)},
        {"single samples far over", click},
        {"a loud burst in quiet", burst},
    };
    for (const Case& c : cases) {
        // The ceiling must hold for any split. With buffers of one frame, a peak is never in the
        // same call as the samples before it, so the gain can only drop in time if the limiter
        // looks ahead across calls.
        for (const std::size_t buffer : {std::size_t(1), std::size_t(64), std::size_t(1024)}) {
            OutputLimiter limiter(kRate, 2, kCeiling);
            std::vector<float> out = c.signal;
            processInBuffers(limiter, out, buffer);
            EXPECT_LE(peakOf(out), kCeiling) << c.what << ", buffers of " << buffer;
        }
    }
}

TEST(OutputLimiter, LoudSoundIsTurnedDownNotSquared)
{
    // A sine twice the ceiling comes out as a sine at the ceiling: the gain
    // settles instead of cutting off the tops, which would leave a flat run.
    OutputLimiter limiter(kRate, 2, kCeiling);
    const std::vector<float> in = sine(1.0, 2.0 * kCeiling);
    std::vector<float> out = in;
    processInBuffers(limiter, out, 512);
    // Half a second is left for the gain to settle before anything is measured.
    const std::size_t late = limiter.lookaheadFrames(), settled = kRate / 2;
    EXPECT_NEAR(peakOf(out, settled), kCeiling, 0.01f);
    std::size_t atCeiling = 0;
    for (std::size_t i = settled * 2; i < out.size(); ++i)
        atCeiling += std::abs(out[i]) >= kCeiling - 1e-6f ? 1 : 0;
    // Counts samples that sit at the ceiling. Plain clipping of a sine twice as high would hold
    // about two thirds of the 44100 samples there; a scaled sine touches it only at its crests.
    EXPECT_LT(atCeiling, 100u) << "clipped flat instead of turned down";
    // Compares the waveform itself: the delayed input at half its level, because the input peaks
    // at twice the ceiling.
    for (std::size_t i = settled * 2; i < out.size(); ++i)
        ASSERT_NEAR(out[i], in[i - late * 2] * 0.5f, 0.02f) << i;
}

TEST(OutputLimiter, GainRecoversAfterAPeak)
{
    OutputLimiter limiter(kRate, 2, kCeiling);
    std::vector<float> hit(2 * 200, 0.0f);
    hit[2 * 100] = 4.0f;
    limiter.process(hit.data(), 200);
    // A peak of 4 needs a gain of 0.84 / 4 = 0.21, and the 99 frames after it are too few for the
    // gain to climb back to one half.
    EXPECT_LT(limiter.gain(), 0.5f);
    std::vector<float> quiet = sine(0.5, 0.3);
    limiter.process(quiet.data(), quiet.size() / 2);
    EXPECT_GT(limiter.gain(), 0.99f) << "released within half a second";
    // Measured from a quarter of a second on; by then the quiet sine is back at nearly its own
    // level.
    EXPECT_NEAR(peakOf(quiet, kRate / 4), 0.3f, 0.005f);
}

TEST(OutputLimiter, MonoAndEmptyBuffersWork)
{
    OutputLimiter limiter(kRate, 1, kCeiling);
    // A null pointer is accepted together with a count of zero frames.
    limiter.process(nullptr, 0);
    std::vector<float> mono(1000, 1.5f);
    // With one channel a frame is a single sample, so the vector's size is the frame count.
    limiter.process(mono.data(), mono.size());
    for (const float s : mono)
        EXPECT_LE(std::abs(s), kCeiling);
}

} // namespace
