// Paints the icon table (assets/icons.txt) and writes every icon as a PNG
// file of its own into the asset folder. Icon painters may borrow any frame
// of the picture table; borrowed frames are painted as the sheet paints them.
#pragma once

#include <string>

class IconWriter {
  public:
    // Throws std::runtime_error naming the table row when an icon fails.
    static void writeAll(const std::string& dataDir, const std::string& fontPath, const std::string& outDir);
};
