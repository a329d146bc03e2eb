/*
 * Turns a track recipe into a finished stereo sound, in two stages. A composer first writes lead,
 * bass and chord parts as lists of notes on a sixteenth grid, thinking in scale indices and
 * converting to MIDI pitches as it stores each note. The renderer then plays those lists through
 * the synth on separate threads, adds drums from text patterns, and pans everything into one mix
 * that is levelled at the end. The buffers share one length, which mixing relies on, and a looping
 * track has no tail, so its end meets its start.
 */
#include "Arranger.h"

#include "Noise.h"
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <map>
#include <stdexcept>

namespace {

constexpr int kSteps = 16; // sixteenth notes per bar

// Semitone offsets from the tonic. Each scale has seven notes, which inChord and the octave jumps
// of 7 indices count on. The table is static, so the returned reference stays valid while a
// Composer holds it.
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

// MIDI 69 is 440 Hz and twelve semitones double the frequency, so 57 gives 220 Hz and 33 gives 55
// Hz.
double hz(int midi) { return 440.0 * std::pow(2.0, double(midi - 69) / 12.0); }

struct Note {
    int step;   // from the start of the track, in sixteenths
    int length; // in sixteenths
    int pitch;  // MIDI
};

class Composer {
  public:
    // Keeps references, so the recipe must outlive the composer. Only melody() draws from the
    // generator; bass() and harmony() follow from the chords alone.
    Composer(const TrackRecipe& recipe)
        : recipe_(recipe), scale_(scaleOf(recipe.scale)), rng_(noise::hash(recipe.seed * 7919u + 13u))
    {
    }

    // MIDI pitch of scale index i (0 = tonic; 7 = the octave above).
    [[nodiscard]] int degree(int i) const
    {
        const int n = int(scale_.size());
        // Rounds down for negative indices too, where plain division would round towards zero.
        // With seven notes, i = -1 gives octave -1 and scale note 6, the one just below the tonic;
        // i = 9 gives octave 1 and scale note 2.
        const int octave = (i >= 0 ? i / n : (i - n + 1) / n);
        return recipe_.root + 12 * octave + scale_[std::size_t(i - octave * n)];
    }
    [[nodiscard]] bool twoSections() const { return !recipe_.chordsB.empty(); }
    [[nodiscard]] int sectionLength() const { return twoSections() ? recipe_.bars / 2 : recipe_.bars; }
    // Anything past the first section counts as the second. With 9 bars in two sections of 4, bar
    // 8 gives 8 / 4 = 2 and still belongs to section 1.
    [[nodiscard]] int section(int bar) const { return bar / sectionLength() > 0 ? 1 : 0; }
    [[nodiscard]] int chordRoot(int bar) const
    {
        // Recipes number chords from 1, scale indices start at 0. The progression repeats within a
        // section and starts afresh with the next: with chords 1 6 4 5, bar 5 takes entry 1, the
        // 6, and returns 5.
        const std::vector<int>& chords = section(bar) == 1 ? recipe_.chordsB : recipe_.chords;
        return chords[std::size_t(bar % sectionLength()) % chords.size()] - 1;
    }
    [[nodiscard]] bool inChord(int index, int bar) const
    {
        // The second remainder keeps the result in 0..6 when the index lies below the root: index
        // 4 over root 5 gives -1, then 6, which is no chord tone. Distances 0, 2 and 4 are root,
        // third and fifth in whatever octave.
        const int d = ((index - chordRoot(bar)) % 7 + 7) % 7;
        return d == 0 || d == 2 || d == 4;
    }

    // The rhythms of a motif bar, in sixteenths; the sixth ends a phrase.
    inline static const std::vector<std::vector<int>> kRhythms = {
        {0, 4, 8, 12},        {0, 6, 8, 12, 14}, {0, 2, 4, 8, 10, 12}, {0, 4, 6, 8, 12},
        {0, 3, 6, 8, 11, 14}, {0, 8, 12},        {0, 2, 4, 6, 8, 12},  {0, 4, 8, 10, 12, 14},
    };
    // Three motif bars: the rhythm of each and the steps between its notes,
    // in scale degrees.
    struct Motifs {
        // These point into the static kRhythms, so copying a Motifs is cheap and the copies stay
        // valid.
        const std::vector<int>*a, *b, *c;
        std::vector<int> contourA, contourB, contourC;
    };

    // The motifs of a later period of a section: the first bar's shape moved
    // (sequenced up or down, a few steps redrawn), the second and fourth
    // bars given new rhythms half the time.
    Motifs varied(const Motifs& theme, int period)
    {
        static const int kShift[] = {2, -2, 1, -1};
        Motifs m = theme;
        // Contours hold steps from note to note, so shifting the first step carries the notes
        // after it along, until a strong beat pulls the line back to the chord. Periods 1 to 4
        // shift by 2, -2, 1 and -1.
        m.contourA.front() += kShift[(period - 1) % 4];
        for (std::vector<int>* contour : {&m.contourA, &m.contourB, &m.contourC})
            for (std::size_t i = 1; i < contour->size(); ++i)
                if (rng_.next() % 3 == 0) (*contour)[i] = rng_.range(-2, 2);
        if (rng_.next() % 2 == 0) m.b = &kRhythms[rng_.next() % kRhythms.size()];
        if (rng_.next() % 2 == 0) m.c = &kRhythms[rng_.next() % kRhythms.size()];
        return m;
    }

    std::vector<Note> melody()
    {
        // Three motif bars per section; phrases reuse them, so themes recur.
        // Every eight bars of a section (a statement and its answer) the
        // motifs come back varied: the first bar keeps its rhythm, so the
        // theme is heard again, but its notes move, and the other bars may
        // take new rhythms, so the music never repeats itself note for note
        // before the track loops.
        const int periods = (sectionLength() + 7) / 8;
        std::vector<Motifs> motifs[2];
        for (std::vector<Motifs>& section : motifs) {
            Motifs m;
            m.a = &kRhythms[rng_.next() % kRhythms.size()];
            m.b = &kRhythms[rng_.next() % kRhythms.size()];
            m.c = &kRhythms[rng_.next() % kRhythms.size()];
            // The longest rhythm has six notes, so eight steps cover any bar.
            for (std::size_t i = 0; i < 8; ++i) {
                m.contourA.push_back(rng_.range(-2, 2));
                m.contourB.push_back(rng_.range(-2, 2));
                m.contourC.push_back(rng_.range(-3, 3));
            }
            section.push_back(m);
            // Each variation starts from the first period, not from the previous one, so the
            // changes do not pile up and the theme stays recognisable.
            for (int period = 1; period < periods; ++period)
                section.push_back(varied(section.front(), period));
        }
        std::vector<Note> notes;
        int index = 9; // the scale index of the last note, near the lead register
        for (int bar = 0; bar < recipe_.bars; ++bar) {
            const Motifs& m = motifs[section(bar)][std::size_t((bar % sectionLength()) / 8)];
            const int lift = section(bar) * 2; // the second section sings higher
            const int inPhrase = bar % 4;
            const bool lastBar = bar == recipe_.bars - 1 || (bar + 1) % sectionLength() == 0;
            // A statement and its answer close on bars 7, 15 and so on, counted from 0. Bar 3 of a
            // phrase also closes when it ends the section or the track, as in a section of four
            // bars.
            const bool cadence = inPhrase == 3 && ((bar / 4) % 2 == 1 || lastBar);
            const std::vector<int>& rhythm = cadence ? kRhythms[5] : inPhrase == 1 ? *m.b : inPhrase == 3 ? *m.c : *m.a;
            const std::vector<int>& contour = inPhrase == 1 ? m.contourB : inPhrase == 3 ? m.contourC : m.contourA;
            for (std::size_t k = 0; k < rhythm.size(); ++k) {
                const int step = rhythm[k];
                const int next = k + 1 < rhythm.size() ? rhythm[k + 1] : kSteps;
                // The third bar of an answering phrase adds one extra step to each note, so it
                // climbs where the statement did not.
                int target = index + contour[k % contour.size()] + (inPhrase == 2 && bar / 4 % 2 == 1 ? 1 : 0);
                if (step % 8 == 0 || cadence) {
                    // Strong beats land on a chord tone, the nearest one.
                    int best = target;
                    // Tries upwards before downwards at each distance, so a tie goes up. Chord
                    // tones lie at most three indices apart, so the search ends by d = 1: over
                    // root 0, index 5 falls to 4 and index 6 rises to 7.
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
                // A phrase comes to rest on the chord's root an octave up. For chords 1 to 7 that
                // is index 7 to 13, inside the register of both sections, so the folding below
                // leaves it alone.
                if (cadence && k + 1 == rhythm.size()) target = chordRoot(bar) + 7;
                // A line that runs into the edge of the register turns back
                // instead of sticking on one note.
                const int low = 5 + lift, high = 15 + lift;
                // Mirrors the overshoot: with high = 15, a target of 17 becomes 13. The clamp
                // catches whatever a single reflection leaves outside.
                if (target > high) target = 2 * high - target;
                if (target < low) target = 2 * low - target;
                index = std::clamp(target, low, high);
                // The last note of a section rings to the end of its bar. Elsewhere a note off the
                // beat gives up one sixteenth as a breath: in the rhythm 0 3 6, the note at 0
                // lasts 3 and the one at 3 lasts 2. The minimum of 1 matters only if a rhythm with
                // adjacent steps is added.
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
            // Two octaves below the chord. The fifth is taken as a scale degree, not as seven
            // fixed semitones, so it stays in the key.
            const int r = degree(chordRoot(bar)) - 24, fifth = degree(chordRoot(bar) + 4) - 24;
            const int at = bar * kSteps;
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
        if (recipe_.harmony == "none") return notes;
        for (int bar = 0; bar < recipe_.bars; ++bar) {
            const int c = chordRoot(bar);
            // The triad is stacked by scale degrees, so the scale decides whether it is major or
            // minor. The arpeggio runs root, third, fifth, third; pads and stabs sit an octave
            // lower.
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

struct Instrument {
    Wave wave;
    double duty, volume, attack, release;
    bool decay;
    // Depth for notes of a quarter or longer; 0 turns vibrato off.
    double vibrato;
    double lowpass; // Hz; 0 for the soft waves
};

// Attacks of 6 ms or more and releases of 40 ms or more, with smooth edges:
// notes start and stop without a click.
Instrument instrument(const std::string& name)
{
    static const std::map<std::string, Instrument> kInstruments = {
        {"pulse12", {Wave::Pulse, 0.125, 0.16, 0.006, 0.05, false, 0.15, 6000}},
        {"pulse25", {Wave::Pulse, 0.25, 0.18, 0.006, 0.06, false, 0.15, 6500}},
        {"pulse50", {Wave::Pulse, 0.5, 0.15, 0.006, 0.06, false, 0.12, 6000}},
        {"triangle", {Wave::Triangle, 0.5, 0.34, 0.01, 0.08, false, 0.2, 0}},
        {"saw", {Wave::Saw, 0.5, 0.15, 0.008, 0.07, false, 0.1, 5000}},
        {"bell", {Wave::Sine, 0.5, 0.32, 0.006, 0.2, true, 0.0, 0}},
    };
    const auto it = kInstruments.find(name);
    if (it == kInstruments.end()) throw std::runtime_error("unknown instrument " + name);
    return it->second;
}

// Adds part into the stereo mix at pan -1 (left) .. 1 (right), constant power.
void pan(StereoSound& mix, const std::vector<float>& part, double where, double gain = 1.0)
{
    // Maps -1..1 to a quarter circle, where the squares of cosine and sine add up to 1. The factor
    // of root two makes the centre exactly 1 on both sides. Both sides of the mix must be at least
    // as long as the part.
    const double angle = (where + 1.0) * 0.7853981633974483;
    const float l = float(std::cos(angle) * gain * 1.4142135623730951);
    const float r = float(std::sin(angle) * gain * 1.4142135623730951);
    for (std::size_t i = 0; i < part.size(); ++i) {
        mix.left[i] += part[i] * l;
        mix.right[i] += part[i] * r;
    }
}

// part delayed by `delay` samples; a loop's echo wraps round to its start.
std::vector<float> echo(const std::vector<float>& part, std::size_t delay, bool loop)
{
    // Holds the delayed copy alone; the caller mixes the dry part itself. In a loop of 10 samples
    // with a delay of 3, sample 8 lands on 1. Without a loop, what runs past the end is dropped.
    std::vector<float> out(part.size(), 0.0f);
    for (std::size_t i = 0; i < part.size(); ++i) {
        const std::size_t to = i + delay;
        if (to < out.size())
            out[to] += part[i];
        else if (loop)
            out[to % out.size()] += part[i];
    }
    return out;
}

} // namespace

StereoSound Arranger::render(const TrackRecipe& recipe)
{
    const Synth synth(kSampleRate);
    // At tempo 120 a sixteenth lasts 0.125 s and a bar 2 s.
    const double stepSeconds = 60.0 / recipe.tempo / 4.0;
    // Rounded once for the whole track, so no error builds up from bar to bar.
    const std::size_t loopLength = std::size_t(std::llround(double(recipe.bars * kSteps) * stepSeconds * kSampleRate));
    // A track that does not loop gets two more seconds for its last notes and echo to die away.
    const std::size_t tail = recipe.loop ? 0 : std::size_t(2 * kSampleRate);
    const std::size_t length = loopLength + tail;
    const std::size_t wrap = recipe.loop ? loopLength : 0;
    Composer composer(recipe);

    const auto play = [&](const std::vector<Note>& notes, const Instrument& ins, double gain) {
        std::vector<float> part(length, 0.0f);
        for (const Note& n : notes) {
            Voice v;
            v.wave = ins.wave;
            v.duty = ins.duty;
            v.volume = ins.volume * gain;
            v.attack = ins.attack;
            v.release = ins.release;
            v.decay = ins.decay;
            v.lowpass = ins.lowpass;
            v.start = double(n.step) * stepSeconds;
            // Sounds for 92% of its steps, so repeated notes on one pitch stay apart.
            v.duration = double(n.length) * stepSeconds * 0.92;
            v.freqStart = v.freqEnd = hz(n.pitch);
            if (n.length >= 4 && ins.vibrato > 0) {
                v.vibratoDepth = ins.vibrato;
                v.vibratoRate = 5.5;
            }
            synth.add(part, v, wrap);
        }
        // Brings the part back to the common length, because pan writes to the mix at each index
        // the part has.
        part.resize(length, 0.0f);
        return part;
    };
    // The parts are rendered side by side: each owns its buffer until the mix.
    const std::vector<Note> melody = composer.melody(), bass = composer.bass(), harmony = composer.harmony();
    const Instrument lead = instrument(recipe.lead);
    const Instrument chords = instrument(recipe.harmony == "pad" ? "triangle" : "pulse12");
    // The tasks capture locals by reference. Their futures are declared after those locals and
    // wait when destroyed, so an exception further down cannot leave a task reading a dead object.
    std::future<std::vector<float>> leadPart = std::async(std::launch::async, [&] { return play(melody, lead, 1.0); });
    std::future<std::vector<float>> bassPart = std::async(std::launch::async, [&] {
        return play(bass, {Wave::Triangle, 0.5, 0.42, 0.006, 0.04, false, 0.0, 0}, 1.0);
    });
    std::future<std::vector<float>> chordPart =
        std::async(std::launch::async, [&] { return play(harmony, chords, recipe.harmony == "pad" ? 0.35 : 0.45); });

    // Drums: kick, snare and hat on a sixteenth grid, a fill every fourth bar.
    static const std::map<std::string, std::vector<std::string>> kGrooves = {
        {"rock", {"K...H.H.S...H.H.", "K...H.HKS...H.H."}},   {"four", {"K.H.K.H.KSH.K.H.", "K.H.K.H.KSH.K.HS"}},
        {"march", {"K...S...K...S.SS", "K...S...K.K.S..."}},  {"halftime", {"K.H.H.H.S.H.H.H.", "K.H.H.HKS.H.H.H."}},
        {"sparse", {"K.......H.......", "K.......H...H..."}}, {"fast", {"KHHKSHHHKHHKSHHH", "KHHKSHHHKHKKSHSS"}},
        {"none", {"................", "................"}},
    };
    const auto groove = kGrooves.find(recipe.drums);
    if (groove == kGrooves.end()) throw std::runtime_error("unknown drum groove " + recipe.drums);
    std::vector<float> drums(length, 0.0f), hats(length, 0.0f);
    // Counts up at each step, rests included, so each hit has its own noise and changing one hit
    // in a pattern leaves the noise of the others as it was.
    std::uint32_t noiseSeed = noise::hash(recipe.file);
    for (int bar = 0; bar < recipe.bars; ++bar) {
        // A copy, since the fill overwrites its last four steps: "K...H.HKS...H.H." becomes
        // "K...H.HKS...SSSS".
        std::string pattern = groove->second[std::size_t(bar % 2)];
        if (bar % 4 == 3 && recipe.drums != "none" && recipe.drums != "sparse") pattern.replace(12, 4, "SSSS");
        for (int s = 0; s < kSteps; ++s) {
            const double t = double(bar * kSteps + s) * stepSeconds;
            Voice v;
            v.start = t;
            v.seed = noiseSeed++;
            v.decay = true;
            v.attack = 0.0015;
            v.release = 0.015;
            if (pattern[std::size_t(s)] == 'K') {
                v.wave = Wave::Sine;
                v.duration = 0.14;
                v.freqStart = 160;
                v.freqEnd = 42;
                v.volume = 0.55;
                synth.add(drums, v, wrap);
            } else if (pattern[std::size_t(s)] == 'S') {
                v.wave = Wave::Noise;
                v.duration = 0.13;
                v.freqStart = 9000;
                v.freqEnd = 4000;
                v.volume = 0.26;
                v.lowpass = 9000;
                synth.add(drums, v, wrap);
                // The snare's body reuses the same voice, so start, duration and seed carry over,
                // and the noise layer's lowpass has to be cleared.
                v.wave = Wave::Triangle;
                v.freqStart = 220;
                v.freqEnd = 150;
                v.volume = 0.18;
                v.lowpass = 0;
                synth.add(drums, v, wrap);
            } else if (pattern[std::size_t(s)] == 'H') {
                v.wave = Wave::Noise;
                v.duration = 0.035;
                v.freqStart = v.freqEnd = 22000;
                v.volume = 0.08;
                // Hats have their own buffer so they can be panned apart from the kick and snare.
                synth.add(hats, v, wrap);
            }
        }
    }
    drums.resize(length, 0.0f);
    hats.resize(length, 0.0f);

    StereoSound mix{std::vector<float>(length, 0.0f), std::vector<float>(length, 0.0f)};
    // A future gives up its result once, and the lead is needed twice, dry and as an echo.
    const std::vector<float> leadSound = leadPart.get();
    pan(mix, leadSound, -0.25);
    // A dotted-eighth echo of the lead on the other side gives the mix room.
    pan(mix, echo(leadSound, std::size_t(3.0 * stepSeconds * kSampleRate), recipe.loop), 0.6, 0.22);
    pan(mix, bassPart.get(), 0.0);
    pan(mix, chordPart.get(), 0.35);
    pan(mix, drums, 0.05);
    pan(mix, hats, 0.45);

    // Done before the peak is measured, because removing an offset shifts the samples and with
    // them the peak.
    Synth::removeDc(mix.left);
    Synth::removeDc(mix.right);
    float peak = 0.0f;
    for (const std::vector<float>* side : {&mix.left, &mix.right})
        for (const float s : *side)
            peak = std::max(peak, std::abs(s));
    // One gain for both sides keeps the stereo balance: a peak of 1.6 halves everything to reach
    // 0.8. A silent mix is left as it is, which avoids dividing by zero.
    if (peak > 0.0f)
        for (std::vector<float>* side : {&mix.left, &mix.right})
            for (float& s : *side)
                s *= 0.8f / peak;
    // Fades 5 ms at each end. A loop is left out, since a fade would be heard as a dip each time
    // it comes round.
    if (!recipe.loop) {
        Synth::fadeEnds(mix.left, kSampleRate / 200);
        Synth::fadeEnds(mix.right, kSampleRate / 200);
    }
    return mix;
}
