// The picture table (assets/pictures.txt): every frame of the sprite
// sheets with its size and painter. Row format:
//   name  range  WxH  painter  key=value...
// where name may hold {i}, range is "-" or "first..last" or
// "first..last/step", and a value may be quoted.
#pragma once

#include "PictureRecipe.h"

#include <string>
#include <vector>

class PictureCatalogue {
  public:
    // Throws std::runtime_error on a malformed row or a repeated name.
    static PictureCatalogue load(const std::string& path);

    [[nodiscard]] const std::vector<PictureRecipe>& pictures() const { return pictures_; }
    // Null when no picture has that name.
    [[nodiscard]] const PictureRecipe* find(const std::string& name) const;

  private:
    std::vector<PictureRecipe> pictures_;
};
