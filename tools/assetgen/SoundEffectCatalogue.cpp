#include "SoundEffectCatalogue.h"

#include "Decimator.h"
#include "Noise.h"
#include "PlistNode.h"
#include "TableReader.h"
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

namespace {

// "a@b" into a and b.
std::pair<std::string, std::string> splitAt(const std::string& text)
{
    const std::size_t at = text.find('@');
    if (at == std::string::npos) throw std::runtime_error("expected value@value: " + text);
    return {text.substr(0, at), text.substr(at + 1)};
}

std::string lowerCase(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

SoundEffectCatalogue SoundEffectCatalogue::load(const std::string& path)
{
    SoundEffectCatalogue cat;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() < 5)
            throw std::runtime_error(row.where() + ": expected key, wave, start, duration, freq");
        Voice v;
        v.wave = waveFromName(row.fields[1]);
        v.start = std::stod(row.fields[2]);
        v.duration = std::stod(row.fields[3]);
        const std::string& freq = row.fields[4];
        const std::size_t arrow = freq.find('>');
        v.freqStart = std::stod(freq.substr(0, arrow));
        v.freqEnd = arrow == std::string::npos ? v.freqStart : std::stod(freq.substr(arrow + 1));
        // Seeded by key and line, not by path, so every checkout makes the same noise.
        v.seed = noise::hash(row.fields[0] + ":" + std::to_string(row.line));
        // Bright waves are rounded off unless the row asks otherwise: a raw
        // square at full level is the harshest sound a speaker can make.
        if (v.wave == Wave::Pulse || v.wave == Wave::Saw) v.lowpass = kBrightWaveLowpass;
        int repeats = 1;
        double interval = 0;
        for (std::size_t i = 5; i < row.fields.size(); ++i) {
            const std::string& f = row.fields[i];
            const std::size_t eq = f.find('=');
            if (eq == std::string::npos) throw std::runtime_error(row.where() + ": option without '=': " + f);
            const std::string key = f.substr(0, eq), value = f.substr(eq + 1);
            if (key == "duty")
                v.duty = std::stod(value);
            else if (key == "vol")
                v.volume = std::stod(value);
            else if (key == "attack")
                v.attack = std::stod(value);
            else if (key == "release")
                v.release = std::stod(value);
            else if (key == "lp")
                v.lowpass = std::stod(value);
            else if (key == "rms")
                cat.loudness_[row.fields[0]] = std::stod(value);
            else if (key == "decay")
                v.decay = value == "1";
            else if (key == "vib") {
                const auto [depth, rate] = splitAt(value);
                v.vibratoDepth = std::stod(depth);
                v.vibratoRate = std::stod(rate);
            } else if (key == "arp") {
                const auto [steps, step] = splitAt(value);
                v.arpeggioStep = std::stod(step);
                std::string spaced = steps;
                std::replace(spaced.begin(), spaced.end(), ',', ' ');
                for (const std::string& s : TableReader::splitFields(spaced))
                    v.arpeggio.push_back(std::stoi(s));
            } else if (key == "rep") {
                const auto [count, every] = splitAt(value);
                repeats = std::stoi(count);
                interval = std::stod(every);
            } else {
                throw std::runtime_error(row.where() + ": unknown option " + key);
            }
        }
        for (int r = 0; r < repeats; ++r) {
            Voice copy = v;
            copy.start = v.start + double(r) * interval;
            copy.seed = v.seed + std::uint32_t(r);
            cat.effects_[row.fields[0]].push_back(copy);
        }
    }
    return cat;
}

std::vector<float> SoundEffectCatalogue::render(const std::string& key) const
{
    const auto it = effects_.find(key);
    if (it == effects_.end()) throw std::runtime_error("no sound for " + key);
    // Rendered at a multiple of the file's rate and filtered down: the high
    // pitches, sweeps and sharp edges of chip sounds (and the knee below)
    // make overtones above the file's Nyquist frequency, which would fold
    // back as false, inharmonic tones.
    const int rate = kSampleRate * kOversampling;
    const Synth synth(rate);
    std::vector<float> buffer;
    for (const Voice& v : it->second)
        synth.add(buffer, v);
    buffer.resize(buffer.size() + std::size_t(rate / 100), 0.0f);
    Synth::removeDc(buffer);
    // Levelled by loudness, not by peak, so a short square tap is not louder
    // than an explosion; the peak stays under -1 dBFS.
    const auto level = loudness_.find(key);
    Synth::levelRms(buffer, level == loudness_.end() ? kDefaultRmsDb : level->second, kPeak);
    buffer = Decimator::decimate(buffer, kOversampling);
    Synth::removeDc(buffer); // the knee may leave a trace of offset
    // The filter's ripple may lift a peak a little past the knee's.
    float peak = 0.0f;
    for (const float s : buffer)
        peak = std::max(peak, std::abs(s));
    if (peak > kPeak) Synth::normalise(buffer, kPeak);
    Synth::fadeEnds(buffer, kSampleRate / 500);
    return buffer;
}

std::vector<std::string> SoundEffectCatalogue::keys() const
{
    std::vector<std::string> out;
    for (const auto& entry : effects_)
        out.push_back(entry.first);
    return out;
}

void SoundEffectCatalogue::write(const std::string& sceneTablePath, const std::string& outDir) const
{
    for (const auto& entry : effects_)
        WavFile::write(outDir + "/" + lowerCase(entry.first) + ".wav", render(entry.first), kSampleRate);
    PlistNode root = PlistNode::dictionary();
    std::set<std::string> listed;
    for (const TableRow& row : TableReader::read(sceneTablePath)) {
        PlistNode& scene = root.add(row.fields[0], PlistNode::dictionary());
        for (std::size_t i = 1; i < row.fields.size(); ++i) {
            const std::string& key = row.fields[i];
            if (effects_.count(key) == 0) throw std::runtime_error(row.where() + ": " + key + " has no sound");
            scene.add(key, PlistNode::string(lowerCase(key) + ".wav"));
            listed.insert(key);
        }
    }
    // The logo sound is played by file name, outside the catalogue.
    for (const auto& entry : effects_)
        if (entry.first != "SFX_LOGO" && listed.count(entry.first) == 0)
            throw std::runtime_error(entry.first + " is in no scene of " + sceneTablePath);
    root.writeFile(outDir + "/soundeffects.plist");
}
