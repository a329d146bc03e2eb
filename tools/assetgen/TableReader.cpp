/*
 * Turns a text table into rows by passing each line to splitFields and keeping the lines that
 * yield at least one field.
 */
#include "TableReader.h"

#include <fstream>
#include <stdexcept>

std::vector<std::string> TableReader::splitFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        // A # starts a comment only where a field would begin, so a#b stays one field.
        if (i >= line.size() || line[i] == '#') break;
        std::string field;
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string::npos) throw std::runtime_error("unterminated quote in: " + line);
            // The quotes are dropped, and an empty pair still gives an (empty) field.
            field = line.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                field += line[i++];
        }
        fields.push_back(field);
    }
    return fields;
}

std::vector<TableRow> TableReader::read(const std::string& path)
{
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<TableRow> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number matches the file.
        ++number;
        TableRow row{path, number, splitFields(line)};
        if (!row.fields.empty()) rows.push_back(std::move(row));
    }
    return rows;
}
