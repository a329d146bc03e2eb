/*
 * Turns the rows of a text table into track recipes, then renders and encodes each track in its
 * own thread. load() fills the list and writeAll() only reads it, so the jobs share no changing
 * state. Errors carry the table position of their row.
 */
#include "MusicComposer.h"

#include "Arranger.h"
#include "OggFile.h"
#include "TableReader.h"

#include <algorithm>
#include <future>
#include <stdexcept>

MusicComposer MusicComposer::load(const std::string& path)
{
    MusicComposer m;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() != 12) throw std::runtime_error(row.where() + ": expected 12 fields");
        TrackRecipe t;
        t.file = row.fields[0];
        t.tempo = std::stod(row.fields[1]);
        t.bars = std::stoi(row.fields[2]);
        t.scale = row.fields[3];
        t.root = std::stoi(row.fields[4]);
        std::string chords = row.fields[5];
        // With commas turned into spaces, splitFields yields one entry per chord: "0,3,4" gives
        // three.
        std::replace(chords.begin(), chords.end(), ',', ' ');
        for (const std::string& c : TableReader::splitFields(chords))
            t.chords.push_back(std::stoi(c));
        t.lead = row.fields[6];
        t.bass = row.fields[7];
        t.harmony = row.fields[8];
        t.drums = row.fields[9];
        t.seed = unsigned(std::stoul(row.fields[10]));
        t.loop = row.fields[11] == "loop";
        t.where = row.where();
        if (t.chords.empty() || t.bars <= 0 || t.tempo <= 0) throw std::runtime_error(row.where() + ": empty track");
        m.tracks_.push_back(std::move(t));
    }
    return m;
}

void MusicComposer::writeAll(const std::string& outDir) const
{
    std::vector<std::future<void>> jobs;
    // The references stay valid because futures from std::async wait in their destructors, even
    // when an exception leaves this function.
    for (const TrackRecipe& t : tracks_)
        jobs.push_back(std::async(std::launch::async, [&t, &outDir] {
            try {
                OggFile::write(outDir + "/" + t.file + ".ogg", Arranger::render(t), Arranger::kSampleRate, kQuality);
            } catch (const std::exception& e) {
                throw std::runtime_error(t.where + ": " + e.what());
            }
        }));
    // get() rethrows a job's error, so the first failing track in table order is reported.
    for (auto& j : jobs)
        j.get();
}
