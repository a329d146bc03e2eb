/*
 * Turns the picture table into one sprite sheet per language, in two steps: paintAll makes the
 * images and writeSheet packs and saves them. Painters run on demand and may ask the context for
 * other pictures, so a picture is painted when it is first wanted and reused after that. The two
 * steps share no state except the vector of painted pictures, whose order ties each image to its
 * place on the sheet.
 */
#include "SpriteSheetBuilder.h"

#include "PlistNode.h"
#include "PngFile.h"
#include "SheetPacker.h"

#include <map>
#include <set>
#include <stdexcept>

std::vector<PaintedPicture> SpriteSheetBuilder::paintAll(const std::string& language, const TextCatalogue& text) const
{
    std::map<std::string, Image> done;
    // Names whose painter is still running; meeting one again means a picture needs itself.
    std::set<std::string> painting;
    std::function<const Image&(const std::string&)> picture;
    PaintContext ctx{palette_, font_, text, digits_, language, {}};
    picture = [&](const std::string& name) -> const Image& {
        const auto found = done.find(name);
        if (found != done.end()) return found->second;
        const PictureRecipe* recipe = pictures_.find(name);
        if (recipe == nullptr) throw std::runtime_error("a painter asked for the unknown picture " + name);
        if (!painting.insert(name).second)
            throw std::runtime_error("pictures depend on each other in a circle: " + name);
        Image canvas(recipe->width, recipe->height);
        try {
            // The painter may call back into picture through ctx. References handed out earlier
            // stay valid meanwhile, because a std::map does not move its elements on insert.
            painters_.get(recipe->painter)(canvas, *recipe, ctx);
        } catch (const std::exception& e) {
            // Nested failures collect one prefix per level, so the message shows the chain from
            // the outer picture to the inner one.
            throw std::runtime_error(recipe->where + ": " + name + ": " + e.what());
        }
        // Collision tests read the alpha of every frame: only pictures that
        // are never collided (glows, shines) may keep soft edges.
        if (recipe->param("soft", "0") != "1") canvas.hardenAlpha();
        int bx = 0, by = 0, bw = 0, bh = 0;
        // Measured after hardening, so a picture that loses all its pixels there also counts as
        // empty.
        canvas.opaqueBounds(bx, by, bw, bh);
        if (bw == 0) throw std::runtime_error(recipe->where + ": " + name + " was painted empty");
        painting.erase(name);
        return done.emplace(name, std::move(canvas)).first->second;
    };
    // Set late because the lambda and the context need each other. The copy still refers to the
    // same local maps, so ctx must not outlive this call.
    ctx.picture = picture;
    std::vector<PaintedPicture> out;
    for (const PictureRecipe& recipe : pictures_.pictures())
        out.push_back({recipe.name, picture(recipe.name)});
    return out;
}

void SpriteSheetBuilder::writeSheet(const std::vector<PaintedPicture>& pictures, const std::string& language,
                                    const std::string& outDir)
{
    std::vector<PackedRect> sizes;
    for (const PaintedPicture& p : pictures)
        sizes.push_back({0, 0, p.image.width(), p.image.height()});
    std::vector<PackedRect> placed;
    int w = 0, h = 0;
    if (!SheetPacker(kMaxSheetSize, 1).pack(sizes, placed, w, h))
        throw std::runtime_error("the frames do not fit into one " + std::to_string(kMaxSheetSize) + " pixel sheet");
    Image sheet(w, h);
    const std::string texture = "sprites_" + language + ".png";
    PlistNode root = PlistNode::dictionary();
    PlistNode& frames = root.add("frames", PlistNode::dictionary());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // placed[i] must belong to pictures[i], so the packer has to keep the input order.
        sheet.blit(pictures[i].image, placed[i].x, placed[i].y);
        PlistNode& f = frames.add(pictures[i].name, PlistNode::dictionary());
        f.add("x", PlistNode::integer(placed[i].x));
        f.add("y", PlistNode::integer(placed[i].y));
        f.add("w", PlistNode::integer(placed[i].w));
        f.add("h", PlistNode::integer(placed[i].h));
    }
    root.add("metadata", PlistNode::dictionary()).add("textureFileName", PlistNode::string(texture));
    PngFile::write(outDir + "/" + texture, sheet);
    root.writeFile(outDir + "/sprites_" + language + ".plist");
}
