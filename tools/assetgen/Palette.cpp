/*
 * Reads the palette table row by row into two maps, one for single colours and one for ramps. A
 * ramp row copies colours already looked up by name, so a colour must stand above the ramps that
 * use it.
 */
#include "Palette.h"

#include "TableReader.h"

#include <stdexcept>

namespace {

Rgba parseHex(const std::string& text)
{
    if (text.size() != 6) throw std::runtime_error("palette: colour must be six hex digits: " + text);
    // For "ff8040" the shifts give ff, ff80 and ff8040, and the 8-bit casts keep the low byte of
    // each: ff, 80, 40. Alpha is fixed at opaque.
    const unsigned long v = std::stoul(text, nullptr, 16);
    return {std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v), 255};
}

} // namespace

Palette Palette::load(const std::string& path)
{
    Palette p;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() < 2) throw std::runtime_error(row.where() + ": expected a name and a value");
        if (row.fields[0] == "ramp") {
            std::vector<Rgba> ramp;
            for (std::size_t i = 2; i < row.fields.size(); ++i)
                ramp.push_back(p[row.fields[i]]);
            if (ramp.empty()) throw std::runtime_error(row.where() + ": empty ramp");
            p.ramps_[row.fields[1]] = ramp;
        } else {
            p.colours_[row.fields[0]] = parseHex(row.fields[1]);
        }
    }
    return p;
}

Rgba Palette::operator[](const std::string& name) const
{
    const auto it = colours_.find(name);
    if (it == colours_.end()) throw std::out_of_range("palette has no colour " + name);
    return it->second;
}

const std::vector<Rgba>& Palette::ramp(const std::string& name) const
{
    const auto it = ramps_.find(name);
    if (it == ramps_.end()) throw std::out_of_range("palette has no ramp " + name);
    return it->second;
}
