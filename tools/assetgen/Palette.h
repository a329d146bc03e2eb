// The game's limited palette: named colours and named ramps (dark to
// light), read from the palette table. Every painter takes its colours
// from here, so the whole set shares one look.
#pragma once

#include "Rgba.h"

#include <map>
#include <string>
#include <vector>

class Palette {
  public:
    // Throws std::runtime_error when the table cannot be read or is malformed.
    static Palette load(const std::string& path);

    // Throws std::out_of_range for an unknown name: a typo is a generation error.
    [[nodiscard]] Rgba operator[](const std::string& name) const;
    [[nodiscard]] const std::vector<Rgba>& ramp(const std::string& name) const;

  private:
    std::map<std::string, Rgba> colours_;
    std::map<std::string, std::vector<Rgba>> ramps_;
};
