// Reads the generator's text tables: one row per line, fields separated by
// white space, "#" starts a comment, a field in "double quotes" may hold
// spaces. Rows keep their file and line for error messages.
#pragma once

#include <string>
#include <vector>

struct TableRow {
    std::string file;
    int line = 0;
    std::vector<std::string> fields;

    [[nodiscard]] std::string where() const { return file + ":" + std::to_string(line); }
};

class TableReader {
  public:
    // Throws std::runtime_error when the file cannot be opened.
    static std::vector<TableRow> read(const std::string& path);
    static std::vector<std::string> splitFields(const std::string& line);
};
