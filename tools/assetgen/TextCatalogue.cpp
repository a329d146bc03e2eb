/*
 * Loads a two-column table into a map from key to text, which get then searches; a repeated key
 * keeps its last text.
 */
#include "TextCatalogue.h"

#include "TableReader.h"

#include <stdexcept>

TextCatalogue TextCatalogue::load(const std::string& path)
{
    TextCatalogue cat;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() != 2) throw std::runtime_error(row.where() + ": expected a key and one quoted text");
        std::string text = row.fields[1];
        // The backslash and n become one real newline, the character at which textart::lines
        // splits.
        for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
            text.replace(at, 2, "\n");
        cat.texts_[row.fields[0]] = text;
    }
    return cat;
}

const std::string& TextCatalogue::get(const std::string& key) const
{
    const auto it = texts_.find(key);
    if (it == texts_.end()) throw std::runtime_error("no text for key " + key);
    // The reference points into the map, so it lasts no longer than the catalogue.
    return it->second;
}
