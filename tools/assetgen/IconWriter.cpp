/*
 * Loads the tables once, then paints each icon on demand through a lookup that painters can call
 * again for the pictures they borrow. Finished pictures are kept by name, so a frame shared by
 * several icons is painted once.
 */
#include "IconWriter.h"

#include "DigitGlyphs.h"
#include "PainterRegistry.h"
#include "Palette.h"
#include "PictureCatalogue.h"
#include "PixelFont.h"
#include "PngFile.h"
#include "TextCatalogue.h"

#include <functional>
#include <map>
#include <stdexcept>

void IconWriter::writeAll(const std::string& dataDir, const std::string& fontPath, const std::string& outDir)
{
    const Palette palette = Palette::load(dataDir + "/palette.txt");
    const PictureCatalogue frames = PictureCatalogue::load(dataDir + "/pictures.txt");
    const PictureCatalogue icons = PictureCatalogue::load(dataDir + "/icons.txt");
    const DigitGlyphs digits = DigitGlyphs::load(dataDir + "/digits.txt");
    const PixelFont font(fontPath, 8);
    const TextCatalogue text = TextCatalogue::load(dataDir + "/text_en.txt");
    const PainterRegistry painters = PainterRegistry::standard();

    std::map<std::string, Image> done;
    PaintContext ctx{palette, font, text, digits, "en", {}};
    // Assigned after ctx exists because the lambda captures ctx itself. A picture enters done only
    // once painted, so recipes must not borrow in a circle.
    ctx.picture = [&](const std::string& name) -> const Image& {
        const auto found = done.find(name);
        if (found != done.end()) return found->second;
        // Icons are searched first and win over a frame of the same name.
        const PictureRecipe* recipe = icons.find(name);
        if (recipe == nullptr) recipe = frames.find(name);
        if (recipe == nullptr) throw std::runtime_error("an icon asked for the unknown picture " + name);
        Image canvas(recipe->width, recipe->height);
        try {
            painters.get(recipe->painter)(canvas, *recipe, ctx);
        } catch (const std::exception& e) {
            throw std::runtime_error(recipe->where + ": " + name + ": " + e.what());
        }
        if (recipe->param("soft", "0") != "1") canvas.hardenAlpha();
        // References into a std::map survive later insertions, so a painter may hold one picture
        // while asking for another.
        return done.emplace(name, std::move(canvas)).first->second;
    };
    for (const PictureRecipe& recipe : icons.pictures())
        PngFile::write(outDir + "/" + recipe.name, ctx.picture(recipe.name));
}
