// Painters by name: the picture table names the painter of each picture,
// and each painter family registers its painters here.
#pragma once

#include "Image.h"
#include "PaintContext.h"
#include "PictureRecipe.h"

#include <functional>
#include <map>
#include <string>

using Painter = std::function<void(Image& canvas, const PictureRecipe& recipe, const PaintContext& ctx)>;

class PainterRegistry {
  public:
    // Every painter family of the generator, registered.
    static PainterRegistry standard();

    void add(const std::string& name, Painter painter);
    // Throws std::runtime_error for an unknown painter.
    [[nodiscard]] const Painter& get(const std::string& name) const;

  private:
    std::map<std::string, Painter> painters_;
};
