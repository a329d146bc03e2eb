/*
 * Turns the rows of the music table into checked track recipes, then renders and encodes them in
 * parallel. Loading stops at the first bad row, so writing starts only from a complete table. Each
 * recipe keeps its table position, which is put before any error its job raises.
 */
#include "MusicComposer.h"

#include "Arranger.h"
#include "OggFile.h"
#include "TableReader.h"

#include <algorithm>
#include <future>
#include <stdexcept>

namespace {

// "1,5,6,4" into its numbers.
std::vector<int> degrees(std::string text)
{
    // The whole list is one field of the row; spaces in place of commas let the table's own
    // splitter divide it.
    std::replace(text.begin(), text.end(), ',', ' ');
    std::vector<int> out;
    for (const std::string& c : TableReader::splitFields(text))
        out.push_back(std::stoi(c));
    return out;
}

} // namespace

MusicComposer MusicComposer::load(const std::string& path)
{
    MusicComposer m;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() != 13) throw std::runtime_error(row.where() + ": expected 13 fields");
        TrackRecipe t;
        t.file = row.fields[0];
        t.tempo = std::stod(row.fields[1]);
        t.bars = std::stoi(row.fields[2]);
        t.scale = row.fields[3];
        t.root = std::stoi(row.fields[4]);
        t.chords = degrees(row.fields[5]);
        // An empty chordsB marks a track of one section, and the check on even bars below relies
        // on that.
        if (row.fields[6] != "-") t.chordsB = degrees(row.fields[6]);
        t.lead = row.fields[7];
        t.bass = row.fields[8];
        t.harmony = row.fields[9];
        t.drums = row.fields[10];
        t.seed = unsigned(std::stoul(row.fields[11]));
        // Any word other than "loop" gives a track that does not loop.
        t.loop = row.fields[12] == "loop";
        t.where = row.where();
        if (t.chords.empty() || t.bars <= 0 || t.tempo <= 0) throw std::runtime_error(row.where() + ": empty track");
        if (!t.chordsB.empty() && t.bars % 2 != 0)
            throw std::runtime_error(row.where() + ": a track of two sections needs an even number of bars");
        m.tracks_.push_back(std::move(t));
    }
    return m;
}

void MusicComposer::writeAll(const std::string& outDir) const
{
    std::vector<std::future<void>> jobs;
    // Jobs hold references to the recipes and outDir, so both must outlive them. They run at the
    // same time, so rendering and encoding must share no unguarded state.
    for (const TrackRecipe& t : tracks_)
        jobs.push_back(std::async(std::launch::async, [&t, &outDir] {
            try {
                const StereoSound sound = Arranger::render(t);
                OggFile::write(outDir + "/" + t.file + ".ogg", {sound.left, sound.right}, Arranger::kSampleRate,
                               kQuality);
            } catch (const std::exception& e) {
                throw std::runtime_error(t.where + ": " + e.what());
            }
        }));
    // Rethrows the first failure in table order. The futures left over wait for their threads when
    // destroyed, so no job outlives this call.
    for (auto& j : jobs)
        j.get();
}
