/*
 * Turns the tables in the data folder into the game's assets by handing each job to a loader or
 * writer class and passing it paths. run() makes the output folders first, starts the stages at
 * once, waits for them, then adds up the result. The stages share nothing here but the read-only
 * paths_: each loads its own copy of the tables it needs, so none waits for another's result. A
 * new stage must keep to that and write files no other stage writes.
 */
#include "AssetGenerator.h"

#include "AnimationCatalogue.h"
#include "BitmapFontWriter.h"
#include "ContactSheet.h"
#include "FontReview.h"
#include "IconWriter.h"
#include "LetterFontWriter.h"
#include "MusicComposer.h"
#include "PainterRegistry.h"
#include "SkyReview.h"
#include "SoundEffectCatalogue.h"
#include "SpriteSheetBuilder.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The pictures that carry words, for the review of the lettering.
std::vector<PaintedPicture> wordPictures(const std::vector<PaintedPicture>& painted, const PictureCatalogue& catalogue)
{
    // Both language stages can get here at the same time; the language guarantees a static local
    // is initialised once, and after that the set is only read.
    static const std::set<std::string> kWordPainters = {"text", "button", "caption", "logo", "studio-logo"};
    std::vector<PaintedPicture> out;
    for (const PaintedPicture& p : painted) {
        // A painted picture with no recipe in the catalogue is left out, not treated as an error.
        const PictureRecipe* recipe = catalogue.find(p.name);
        if (recipe != nullptr && kWordPainters.count(recipe->painter) != 0) out.push_back(p);
    }
    return out;
}

} // namespace

void AssetGenerator::buildSheet(const std::string& language) const
{
    const Palette palette = Palette::load(paths_.data + "/palette.txt");
    const PictureCatalogue pictures = PictureCatalogue::load(paths_.data + "/pictures.txt");
    const DigitGlyphs digits = DigitGlyphs::load(paths_.data + "/digits.txt");
    const PixelFont font(paths_.font, 8);
    const TextCatalogue text = TextCatalogue::load(paths_.data + "/text_" + language + ".txt");
    const PainterRegistry painters = PainterRegistry::standard();
    const SpriteSheetBuilder builder(pictures, painters, palette, font, digits);
    // Painted once, then reused for the sheet and the review pictures, so reviewers see what was
    // shipped.
    const std::vector<PaintedPicture> painted = builder.paintAll(language, text);
    SpriteSheetBuilder::writeSheet(painted, language, paths_.out);
    ContactSheet::write(painted, font, paths_.review + "/contact_sheet_" + language + ".png");
    ContactSheet::write(wordPictures(painted, pictures), font, paths_.review + "/text_pictures_" + language + ".png");
    // These file names carry no language, so only one of the two concurrent sheet stages may write
    // them.
    if (language == "en") {
        SkyReview::write(painted, paths_.review + "/area_skies.png");
        SkyReview::writePowerUps(painted, paths_.review + "/power_ups_on_skies.png");
        SkyReview::writeGameOver(painted, paths_.review + "/game_over.png");
        FontReview::write(font, paths_.review + "/font_glyphs.png");
    }
}

void AssetGenerator::buildAnimations() const
{
    const PictureCatalogue pictures = PictureCatalogue::load(paths_.data + "/pictures.txt");
    AnimationCatalogue::load(paths_.data + "/animations.txt").write(paths_.out, pictures);
}

void AssetGenerator::buildFonts() const
{
    const Palette palette = Palette::load(paths_.data + "/palette.txt");
    const DigitGlyphs digits = DigitGlyphs::load(paths_.data + "/digits.txt");
    BitmapFontWriter::writeAll(paths_.data + "/fonts.txt", digits, palette, paths_.out);
    LetterFontWriter::writeAll(PixelFont(paths_.font, 8), palette, paths_.out);
}

void AssetGenerator::buildSounds() const
{
    SoundEffectCatalogue::load(paths_.data + "/sounds.txt").write(paths_.data + "/soundeffects.txt", paths_.out);
}

void AssetGenerator::buildMusic() const { MusicComposer::load(paths_.data + "/music.txt").writeAll(paths_.out); }

void AssetGenerator::run() const
{
    const auto start = std::chrono::steady_clock::now();
    fs::create_directories(paths_.out);
    fs::create_directories(paths_.review);
    std::vector<std::function<void()>> stages = {
        [this] { buildSheet("en"); }, [this] { buildSheet("ja"); }, [this] { buildAnimations(); },
        [this] { buildFonts(); },     [this] { buildSounds(); },    [this] { buildMusic(); },
    };
    stages.push_back([this] { IconWriter::writeAll(paths_.data, paths_.font, paths_.out); });
    std::vector<std::future<void>> running;
    for (auto& stage : stages)
        running.push_back(std::async(std::launch::async, stage));
    for (auto& r : running)
        r.get();
    std::uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(paths_.out))
        if (entry.is_regular_file()) total += entry.file_size();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Megabytes are decimal: 2,500,000 bytes prints as 2.5.
    std::printf("astro-assetgen: %.1f MB of assets in %.1f s\n", double(total) / 1e6, seconds);
}
