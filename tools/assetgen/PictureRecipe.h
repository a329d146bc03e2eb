// One picture of the sprite sheets as the picture table describes it: its
// frame name, size, the painter that draws it and that painter's settings.
// Families ("Fuel-{i}.png" over 0..27) expand into one recipe per value.
#pragma once

#include <map>
#include <string>

struct PictureRecipe {
    std::string name;
    int width = 0, height = 0;
    std::string painter;
    std::map<std::string, std::string> params;
    // The family value ({i} in the name) and the family's range; 0 for single pictures.
    int index = 0, first = 0, last = 0;
    std::string where; // table file and line

    [[nodiscard]] bool has(const std::string& key) const { return params.count(key) != 0; }
    // Throws std::runtime_error naming the table row when the key is missing.
    [[nodiscard]] const std::string& param(const std::string& key) const;
    [[nodiscard]] std::string param(const std::string& key, const std::string& fallback) const;
    [[nodiscard]] int intParam(const std::string& key, int fallback) const;
    [[nodiscard]] float floatParam(const std::string& key, float fallback) const;
    // Position of index within the family, 0..1 (0 for single pictures).
    [[nodiscard]] float progress() const { return last > first ? float(index - first) / float(last - first) : 0.0f; }
};
