#include "ui/HUDLayout.h"

#include <cmath>

namespace {

// Points of fixed spacing in the row; the rest of the width is six gaps.
constexpr float kFixedSpacing = 210;
constexpr int kGaps = 6;

// Spacing after the shields caption and after the astronaut caption: a few
// screen widths need a point more or less to keep the row even.
struct CaptionSpacing {
    int width;
    float afterShields;
    float afterAstronaut;
};

constexpr CaptionSpacing kSpacings[] = {
    {240, 47, 31},
    {256, 47, 31},
    {286, 46, 30},
    {342, 46, 30},
};
constexpr CaptionSpacing kDefaultSpacing{0, 46, 31};

const CaptionSpacing& spacingFor(float width)
{
    const int w = int(width);
    for (const CaptionSpacing& s : kSpacings) {
        if (s.width == w) return s;
    }
    return kDefaultSpacing;
}

} // namespace

HUDLayout HUDLayout::forScreen(eng::Size screen, bool japanese)
{
    const float w = screen.width;
    const float y = screen.height - (japanese ? 13.0f : 11.0f);
    // Japanese signs and digits sit lower.
    const float signOffset = japanese ? -5.0f : 0.0f;
    const float digitOffset = japanese ? -2.0f : 0.0f;
    const float gap = std::floor((w - kFixedSpacing) / kGaps);
    const float x0 = std::floor(gap / 2) + std::floor((w - (kGaps * gap + kFixedSpacing)) / 2);
    const CaptionSpacing& spacing = spacingFor(w);
    const float x1 = x0 + 50 + gap;
    const float x2 = x1 + 29 + gap;
    const float x3 = x2 + spacing.afterShields + gap;
    const float x4 = x3 + spacing.afterAstronaut + gap;

    HUDLayout layout;
    layout.intruderSign = {w / 2, y - 10 + signOffset};
    layout.scoreCaption = {x0, y};
    layout.scoreLabel = {x0, y - 8 + digitOffset};
    layout.fuelCaption = {x1, y};
    layout.fuelGauge = {x1, y - 6 + digitOffset};
    layout.shieldsCaption = {x2, y};
    layout.shieldsGauge = {x2, y - 6 + digitOffset};
    layout.astronautCaption = {x3 - 2, y - 7};
    layout.astronautLabel = {layout.astronautCaption.x + 14, layout.astronautCaption.y + 2};
    layout.livesCaption = {x4, y - 5};
    layout.livesLabel = {x4 + 17, layout.livesCaption.y};
    layout.areaCaption = {x4 + 25 + gap - 1, y};
    layout.areaLabel = {layout.areaCaption.x + 6, y - 8 + digitOffset};
    layout.bossGauge = {w - 9, layout.areaLabel.y - 24 + signOffset};
    return layout;
}
