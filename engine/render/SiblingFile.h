// Pictures named inside a data file (a sheet's texture, a font's pages) are
// looked up beside that file first, then by their bare name.
#pragma once

#include "render/Texture.h"

#include <string>

namespace eng {

// The texture `name` as seen from the data file `dataFile` (both names as
// given to FileUtils); null when neither place has a readable picture.
Texture* textureBeside(const std::string& dataFile, const std::string& name);

} // namespace eng
