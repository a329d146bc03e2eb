#include "SkyReview.h"

#include "PngFile.h"

#include <map>
#include <stdexcept>

void SkyReview::write(const std::vector<PaintedPicture>& pictures, const std::string& path)
{
    std::map<std::string, const Image*> byName;
    for (const PaintedPicture& p : pictures)
        byName[p.name] = &p.image;
    const auto find = [&](const std::string& name) -> const Image& {
        const auto it = byName.find(name);
        if (it == byName.end()) throw std::runtime_error("the sky review needs " + name);
        return *it->second;
    };
    // The 342 x 200 play field from the middle of each backdrop.
    constexpr int kW = 342, kH = 200, kGap = 4, kPerRow = 4;
    static const char* const kPlanets[] = {"Moon-1.png",   "Mars-1.png",   "Asteroid-Belt-1.png", "Jupiter-1.png",
                                           "Saturn-1.png", "Uranus-1.png", "Neptune-1.png",       "Beyond-1.png"};
    Image sheet(kPerRow * (kW + kGap) + kGap, 2 * (kH + kGap) + kGap, {40, 40, 40, 255});
    for (int area = 1; area <= 8; ++area) {
        const Image sky = find("Space-BG-" + std::to_string(area) + ".png").scaled(2);
        Image view = sky.cropped((sky.width() - kW) / 2, (sky.height() - kH) / 2, kW, kH);
        const Image& stars = find("Space-BG2.png");
        view.blit(stars.cropped((stars.width() - kW) / 2, (stars.height() - kH) / 2, kW, kH), 0, 0);
        view.blitCentred(find(kPlanets[area - 1]), float(kW) / 2, float(kH) / 2);
        const int col = (area - 1) % kPerRow, row = (area - 1) / kPerRow;
        sheet.blit(view, kGap + col * (kW + kGap), kGap + row * (kH + kGap));
    }
    PngFile::write(path, sheet);
}
