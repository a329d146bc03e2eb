/*
 * Renders a track recipe to audio samples. A Composer turns the recipe into notes for melody, bass
 * and harmony on a grid of sixteenths, and the renderer converts steps to seconds and hands each
 * note to the synth as a voice. Drums skip the note stage and are read from pattern strings on the
 * same grid. All parts go into one buffer, which is scaled at the end. Random choices come from
 * seeds in the recipe, so the same recipe gives the same tune.
 */
#include "Arranger.h"

#include "Noise.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace {

constexpr int kSteps = 16; // sixteenth notes per bar

// Semitone offsets of the seven scale steps above the tonic. The table is static, so the returned
// reference stays valid and the Composer can keep it.
const std::vector<int>& scaleOf(const std::string& name)
{
    static const std::map<std::string, std::vector<int>> kScales = {
        {"major", {0, 2, 4, 5, 7, 9, 11}},    {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}},   {"phrygian", {0, 1, 3, 5, 7, 8, 10}},
        {"harmonic", {0, 2, 3, 5, 7, 8, 11}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    };
    const auto it = kScales.find(name);
    if (it == kScales.end()) throw std::runtime_error("unknown scale " + name);
    return it->second;
}

// MIDI note 69 is 440 Hz and twelve notes double the frequency, so 81 gives 880 Hz.
double hz(int midi) { return 440.0 * std::pow(2.0, double(midi - 69) / 12.0); }

struct Note {
    int step;   // from the start of the track, in sixteenths
    int length; // in sixteenths
    int pitch;  // MIDI
};

// Keeps a reference to the recipe, which must outlive it. melody() draws random numbers and so
// gives another tune when called twice; bass() and harmony() draw none and follow the chords
// alone.
class Composer {
  public:
    Composer(const TrackRecipe& recipe)
        : recipe_(recipe), scale_(scaleOf(recipe.scale)), rng_(noise::hash(recipe.seed * 7919u + 13u))
    {
    }

    // MIDI pitch of scale index i (0 = tonic; 7 = the octave above).
    [[nodiscard]] int degree(int i) const
    {
        const int n = int(scale_.size());
        // Division rounds towards zero, so negative indices are shifted first to round down. With
        // seven steps, i = -1 gives octave -1 and scale step 6, the note just below the tonic; i =
        // 9 gives octave 1 and step 2.
        const int octave = (i >= 0 ? i / n : (i - n + 1) / n);
        return recipe_.root + 12 * octave + scale_[std::size_t(i - octave * n)];
    }
    // Chords are numbered from 1 in the recipe and repeat when the track has more bars. There must
    // be at least one, or the remainder divides by zero.
    [[nodiscard]] int chordRoot(int bar) const { return recipe_.chords[std::size_t(bar) % recipe_.chords.size()] - 1; }
    [[nodiscard]] bool inChord(int index, int bar) const
    {
        // The second remainder makes a negative distance positive. Distances 0, 2 and 4 are the
        // root, third and fifth in any octave: index 9 over root 0 leaves 2 and belongs to the
        // chord.
        const int d = ((index - chordRoot(bar)) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    }

    std::vector<Note> melody()
    {
        // Each row lists the steps of a bar on which a note starts; a note reaches at most to the
        // next start or the end of the bar.
        static const std::vector<std::vector<int>> kRhythms = {
            {0, 4, 8, 12},        {0, 6, 8, 12, 14}, {0, 2, 4, 8, 10, 12}, {0, 4, 6, 8, 12},
            {0, 3, 6, 8, 11, 14}, {0, 8, 12},        {0, 2, 4, 6, 8, 12},  {0, 4, 8, 10, 12, 14},
        };
        // Two motif bars per track; phrases reuse them, so themes recur.
        const std::vector<int>& a = kRhythms[rng_.next() % kRhythms.size()];
        const std::vector<int>& b = kRhythms[rng_.next() % kRhythms.size()];
        const std::vector<int>& c = kRhythms[rng_.next() % kRhythms.size()];
        std::vector<int> contourA, contourB, contourC;
        // Eight values are enough for the longest rhythm, which has six notes. The order of the
        // draws is part of the tune: moving or adding one changes the melody of existing recipes.
        for (std::size_t i = 0; i < 8; ++i) {
            contourA.push_back(rng_.range(-2, 2));
            contourB.push_back(rng_.range(-2, 2));
            contourC.push_back(rng_.range(-3, 3));
        }
        std::vector<Note> notes;
        int index = 9; // the scale index of the last note, near the lead register
        for (int bar = 0; bar < recipe_.bars; ++bar) {
            const int inPhrase = bar % 4;
            const bool lastBar = bar == recipe_.bars - 1;
            // Bars run in phrases of four, and every second phrase ends in a cadence: bars 7, 15
            // and so on, counted from 0.
            const bool cadence = inPhrase == 3 && (bar / 4) % 2 == 1;
            // A phrase uses the rhythms in the order a, b, a, c. A cadence replaces c with the
            // sparse row {0, 8, 12} but keeps the contour of c.
            const std::vector<int>& rhythm = cadence ? kRhythms[5] : inPhrase == 1 ? b : inPhrase == 3 ? c : a;
            const std::vector<int>& contour = inPhrase == 1 ? contourB : inPhrase == 3 ? contourC : contourA;
            for (std::size_t k = 0; k < rhythm.size(); ++k) {
                const int step = rhythm[k];
                const int next = k + 1 < rhythm.size() ? rhythm[k + 1] : kSteps;
                // The contour is a step from the previous note, not a fixed height. The third bar
                // of every second phrase is lifted by one more scale step, so the repeat is not
                // exact.
                int target = index + contour[k % contour.size()] + (inPhrase == 2 && bar / 4 % 2 == 1 ? 1 : 0);
                if (step % 8 == 0 || cadence) {
                    // Strong beats land on a chord tone, the nearest one.
                    int best = target;
                    // Tries upwards before downwards at each distance, so a tie goes up: target 8
                    // over root 0 becomes 9, not 7. Chord tones are at most three steps apart, so
                    // one is found within the range.
                    for (int d = 0; d < 4; ++d) {
                        if (inChord(target + d, bar)) {
                            best = target + d;
                            break;
                        }
                        if (inChord(target - d, bar)) {
                            best = target - d;
                            break;
                        }
                    }
                    target = best;
                }
                // Closes the cadence on the root of its chord, an octave up, whatever the contour
                // asked for.
                if (cadence && k + 1 == rhythm.size()) target = chordRoot(bar) + 7;
                // The result carries over to the next note, so the limits also keep the chain of
                // random steps from drifting out of the lead register.
                index = std::clamp(target, 5, 15);
                // Notes off the quarter beat end one step early, but last at least one: step 6
                // before 8 gets 1, step 4 before 8 gets its full 4. The last note of the track is
                // held to the end of the bar.
                const int len = lastBar && k + 1 == rhythm.size() ? next - step
                                                                  : std::max(1, next - step - (step % 4 == 0 ? 0 : 1));
                notes.push_back({bar * kSteps + step, len, degree(index)});
            }
        }
        return notes;
    }

    std::vector<Note> bass() const
    {
        std::vector<Note> notes;
        for (int bar = 0; bar < recipe_.bars; ++bar) {
            // Both are two octaves below the written chord. The fifth is four scale steps above
            // the root, so it follows the scale and is not a fixed interval.
            const int r = degree(chordRoot(bar)) - 24, fifth = degree(chordRoot(bar) + 4) - 24;
            const int at = bar * kSteps;
            // Eighth notes on the root, with the octave on steps 6 and 14 to lead into the next
            // half bar.
            if (recipe_.bass == "drive")
                for (int s = 0; s < kSteps; s += 2)
                    notes.push_back({at + s, 2, s % 8 == 6 ? r + 12 : r});
            else if (recipe_.bass == "walk")
                for (int s = 0; s < 4; ++s)
                    notes.push_back({at + s * 4, 4, s == 0 ? r : s == 1 ? fifth : s == 2 ? r + 12 : fifth});
            else if (recipe_.bass == "pulse")
                for (int s = 0; s < kSteps; s += 8)
                    notes.push_back({at + s, 6, r}), notes.push_back({at + s + 6, 2, r + 12});
            else if (recipe_.bass == "gallop")
                for (int s = 0; s < kSteps; s += 4)
                    notes.push_back({at + s, 2, r}), notes.push_back({at + s + 2, 1, r}),
                        notes.push_back({at + s + 3, 1, r + 12});
            else if (recipe_.bass == "slow")
                notes.push_back({at, kSteps, r});
            else
                throw std::runtime_error("unknown bass line " + recipe_.bass);
        }
        return notes;
    }

    std::vector<Note> harmony() const
    {
        std::vector<Note> notes;
        // Has to come before the loop, where a name that matches no pattern throws.
        if (recipe_.harmony == "none") return notes;
        for (int bar = 0; bar < recipe_.bars; ++bar) {
            const int c = chordRoot(bar);
            // The chord is stacked in scale steps, so the scale decides whether it sounds major or
            // minor. Pads and stabs play it an octave lower than the arpeggio, which goes up and
            // back: tones 0, 1, 2, 1 in each beat.
            const int tones[3] = {degree(c), degree(c + 2), degree(c + 4)};
            if (recipe_.harmony == "arp")
                for (int s = 0; s < kSteps; ++s)
                    notes.push_back({bar * kSteps + s, 1, tones[(s % 4 == 3 ? 1 : s % 4 % 3)]});
            else if (recipe_.harmony == "pad")
                for (const int t : tones)
                    notes.push_back({bar * kSteps, kSteps, t - 12});
            else if (recipe_.harmony == "stabs")
                for (const int s : {2, 6, 10, 14})
                    for (const int t : tones)
                        notes.push_back({bar * kSteps + s, 1, t - 12});
            else
                throw std::runtime_error("unknown harmony " + recipe_.harmony);
        }
        return notes;
    }

  private:
    const TrackRecipe& recipe_;
    const std::vector<int>& scale_;
    Rng rng_;
};

// Filled by position in the table below and for the bass in render(), so a new field or another
// order has to be carried into both places.
struct Instrument {
    Wave wave;
    double duty, volume, attack, release;
    bool decay;
    double vibrato;
};

Instrument instrument(const std::string& name)
{
    if (name == "pulse12") return {Wave::Pulse, 0.125, 0.16, 0.004, 0.04, false, 0.15};
    if (name == "pulse25") return {Wave::Pulse, 0.25, 0.18, 0.004, 0.05, false, 0.15};
    if (name == "pulse50") return {Wave::Pulse, 0.5, 0.15, 0.004, 0.05, false, 0.12};
    if (name == "triangle") return {Wave::Triangle, 0.5, 0.34, 0.01, 0.08, false, 0.2};
    if (name == "saw") return {Wave::Saw, 0.5, 0.15, 0.006, 0.06, false, 0.1};
    if (name == "bell") return {Wave::Sine, 0.5, 0.32, 0.002, 0.2, true, 0.0};
    throw std::runtime_error("unknown instrument " + name);
}

} // namespace

std::vector<float> Arranger::render(const TrackRecipe& recipe)
{
    const Synth synth(kSampleRate);
    // A beat is a quarter note, split into four steps: at tempo 120 a step lasts 0.125 seconds.
    const double stepSeconds = 60.0 / recipe.tempo / 4.0;
    // Rounded once for the whole track, so no error adds up over the steps. Eight bars at tempo
    // 120 are 128 steps, or 16 seconds.
    const std::size_t loopLength = std::size_t(std::llround(double(recipe.bars * kSteps) * stepSeconds * kSampleRate));
    // A track that ends gets two more seconds for its last notes to die away. A loop has no such
    // room, so its exact length is passed to the synth as the wrap point instead.
    const std::size_t tail = recipe.loop ? 0 : std::size_t(2 * kSampleRate);
    std::vector<float> buffer(loopLength + tail, 0.0f);
    const std::size_t wrap = recipe.loop ? loopLength : 0;
    Composer composer(recipe);

    const auto play = [&](const std::vector<Note>& notes, const Instrument& ins, double gain) {
        for (const Note& n : notes) {
            Voice v;
            v.wave = ins.wave;
            v.duty = ins.duty;
            v.volume = ins.volume * gain;
            v.attack = ins.attack;
            v.release = ins.release;
            v.decay = ins.decay;
            v.start = double(n.step) * stepSeconds;
            // Sounds for 92 percent of its slot, which sets repeated notes of the same pitch
            // apart.
            v.duration = double(n.length) * stepSeconds * 0.92;
            v.freqStart = v.freqEnd = hz(n.pitch);
            // Vibrato is kept for notes of a quarter or longer.
            if (n.length >= 4 && ins.vibrato > 0) {
                v.vibratoDepth = ins.vibrato;
                v.vibratoRate = 5.5;
            }
            synth.add(buffer, v, wrap);
        }
    };
    play(composer.melody(), instrument(recipe.lead), 1.0);
    play(composer.bass(), {Wave::Triangle, 0.5, 0.42, 0.004, 0.03, false, 0.0}, 1.0);
    // Pads use the softer triangle at lower gain; the other patterns share the narrow pulse. With
    // "none" the note list is empty and the choice has no effect.
    play(composer.harmony(), instrument(recipe.harmony == "pad" ? "triangle" : "pulse12"),
         recipe.harmony == "pad" ? 0.35 : 0.45);

    // Drums: kick, snare and hat on a sixteenth grid, a fill every fourth bar.
    static const std::map<std::string, std::vector<std::string>> kGrooves = {
        {"rock", {"K...H.H.S...H.H.", "K...H.HKS...H.H."}},   {"four", {"K.H.K.H.KSH.K.H.", "K.H.K.H.KSH.K.HS"}},
        {"march", {"K...S...K...S.SS", "K...S...K.K.S..."}},  {"halftime", {"K.H.H.H.S.H.H.H.", "K.H.H.HKS.H.H.H."}},
        {"sparse", {"K.......H.......", "K.......H...H..."}}, {"fast", {"KHHKSHHHKHHKSHHH", "KHHKSHHHKHKKSHSS"}},
        {"none", {"................", "................"}},
    };
    // Each groove has two bars of sixteen characters, one per step, which alternate. A dot matches
    // none of the branches below and leaves a rest.
    const auto groove = kGrooves.find(recipe.drums);
    if (groove == kGrooves.end()) throw std::runtime_error("unknown drum groove " + recipe.drums);
    std::uint32_t noiseSeed = noise::hash(recipe.file);
    for (int bar = 0; bar < recipe.bars; ++bar) {
        std::string pattern = groove->second[std::size_t(bar % 2)];
        // Works on a copy, so the table keeps its pattern. In bars 3, 7 and so on the last beat
        // becomes four snares: "K...H.HKS...H.H." turns into "K...H.HKS...SSSS".
        if (bar % 4 == 3 && recipe.drums != "none" && recipe.drums != "sparse") pattern.replace(12, 4, "SSSS");
        for (int s = 0; s < kSteps; ++s) {
            const double t = double(bar * kSteps + s) * stepSeconds;
            Voice v;
            v.start = t;
            // Counts on through rests too, so a hit's seed depends on its place in the track, and
            // changing one step of a groove leaves the noise of the others as it was.
            v.seed = noiseSeed++;
            v.decay = true;
            v.attack = 0.001;
            v.release = 0.01;
            if (pattern[std::size_t(s)] == 'K') {
                v.wave = Wave::Sine;
                v.duration = 0.14;
                v.freqStart = 160;
                v.freqEnd = 42;
                v.volume = 0.55;
                synth.add(buffer, v, wrap);
            } else if (pattern[std::size_t(s)] == 'S') {
                v.wave = Wave::Noise;
                v.duration = 0.13;
                v.freqStart = 9000;
                v.freqEnd = 4000;
                v.volume = 0.26;
                synth.add(buffer, v, wrap);
                // The snare is two voices. This one adds a falling tone under the noise and reuses
                // its start, length, envelope and seed, so only the fields that differ are set.
                v.wave = Wave::Triangle;
                v.freqStart = 220;
                v.freqEnd = 150;
                v.volume = 0.18;
                synth.add(buffer, v, wrap);
            } else if (pattern[std::size_t(s)] == 'H') {
                v.wave = Wave::Noise;
                v.duration = 0.035;
                v.freqStart = v.freqEnd = 15000;
                v.volume = 0.09;
                synth.add(buffer, v, wrap);
            }
        }
    }
    // The parts are mixed without regard to their sum, so the level is set once after the last
    // voice is in.
    Synth::normalise(buffer, 0.8f);
    // Fades over a two-hundredth of a second. A loop is left alone, because a fade would be heard
    // as a dip at each repeat.
    if (!recipe.loop) Synth::fadeEnds(buffer, kSampleRate / 200);
    return buffer;
}
