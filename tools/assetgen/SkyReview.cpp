/*
 * Composes pictures that are already painted into sheets for looking over and saves them as PNG
 * files. Each entry point builds a name index over the given pictures, fetches what it needs by
 * file name, draws it onto an Image and hands that to PngFile::write. The two sky sheets share one
 * backdrop helper, so both show the middle of an area's sky. A name that is not found throws
 * before anything is written.
 */
#include "SkyReview.h"

#include "PngFile.h"
#include "manager/AreaTable.h"

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Holds pointers into the caller's vector, not copies, so that vector must outlive the index and
// stay unchanged meanwhile. If a name occurs twice, the later picture wins.
class PictureIndex {
  public:
    explicit PictureIndex(const std::vector<PaintedPicture>& pictures)
    {
        for (const PaintedPicture& p : pictures)
            byName_[p.name] = &p.image;
    }
    [[nodiscard]] const Image& find(const std::string& name) const
    {
        const auto it = byName_.find(name);
        if (it == byName_.end()) throw std::runtime_error("the sky review needs " + name);
        return *it->second;
    }

  private:
    std::map<std::string, const Image*> byName_;
};

// The middle w x h of an area's sky as play shows it: doubled, near stars over it.
Image skyView(const PictureIndex& index, int area, int w, int h)
{
    // Doubled before the crop, so a w x h view covers only half that width and height of the
    // painted sky; the stars below are cropped at their own size.
    const Image sky = index.find("Space-BG-" + std::to_string(area) + ".png").scaled(2);
    Image view = sky.cropped((sky.width() - w) / 2, (sky.height() - h) / 2, w, h);
    const Image& stars = index.find("Space-BG2.png");
    view.blit(stars.cropped((stars.width() - w) / 2, (stars.height() - h) / 2, w, h), 0, 0);
    return view;
}

} // namespace

void SkyReview::write(const std::vector<PaintedPicture>& pictures, const std::string& path)
{
    const PictureIndex index(pictures);
    // The explicit return type matters: without it the lambda would return a copy of each picture.
    const auto find = [&](const std::string& name) -> const Image& { return index.find(name); };
    // The 342 x 200 play field from the middle of each backdrop.
    constexpr int kW = 342, kH = 200, kGap = 4, kPerRow = 4;
    // Rounds up, so a last row that is only partly filled still gets its space: 8 areas give (8 +
    // 3) / 4 = 2 rows.
    constexpr int kRows = (AreaTable::kCount + kPerRow - 1) / kPerRow;
    Image sheet(kPerRow * (kW + kGap) + kGap, kRows * (kH + kGap) + kGap, {40, 40, 40, 255});
    for (int area = 1; area <= AreaTable::kCount; ++area) {
        Image view = skyView(index, area, kW, kH);
        // Areas count from 1 but the table's rows from 0, hence the - 1.
        view.blitCentred(find(std::string(AreaTable::kRows[area - 1].pictureStem) + "-1.png"), float(kW) / 2,
                         float(kH) / 2);
        // Area 5 lands in column 0 of row 1, at x = 4, y = 208.
        const int col = (area - 1) % kPerRow, row = (area - 1) / kPerRow;
        sheet.blit(view, kGap + col * (kW + kGap), kGap + row * (kH + kGap));
    }
    PngFile::write(path, sheet);
}

void SkyReview::writePowerUps(const std::vector<PaintedPicture>& pictures, const std::string& path)
{
    const PictureIndex index(pictures);
    static const char* const kKinds[] = {"Shields", "Fuel", "Autofire", "1UP"};
    constexpr int kCell = 20, kW = 8 * kCell + 4, kH = 24, kScale = 3;
    Image sheet(kW, AreaTable::kCount * kH, {40, 40, 40, 255});
    for (int area = 1; area <= AreaTable::kCount; ++area) {
        Image view = skyView(index, area, kW, kH);
        for (int kind = 0; kind < 4; ++kind)
            for (int frame = 0; frame < 2; ++frame) {
                const std::string name = std::string("Power-Up-") + kKinds[kind] + "-" + std::to_string(frame) + ".png";
                // The two frames of a kind stand side by side: kind 2, frame 1 is cell 5, at x = 4
                // + 5 * 20 = 104.
                view.blit(index.find(name), 4 + (kind * 2 + frame) * kCell, 4);
            }
        sheet.blit(view, 0, (area - 1) * kH);
    }
    PngFile::write(path, sheet.scaled(kScale));
}

void SkyReview::writeGameOver(const std::vector<PaintedPicture>& pictures, const std::string& path)
{
    const PictureIndex index(pictures);
    // A copy, because the index hands out const pictures and the words are drawn onto this one.
    Image view = index.find("GameOver-BG.png");
    // The words stand 34 points above the picture's centre on the screen.
    view.blitCentred(index.find("Text-GameOver.png"), float(view.width()) / 2, float(view.height()) / 2 - 34);
    // Enlarged only after composing, so the offset above counts in unscaled pixels.
    PngFile::write(path, view.scaled(3));
}
