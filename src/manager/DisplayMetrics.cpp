/*
 * Chooses the scale and play field for a window: an exact match in the device table wins, and
 * other sizes are computed from the field limits.
 */
#include "manager/DisplayMetrics.h"

#include <algorithm>
#include <cmath>

namespace {

struct WindowRow {
    int width, height; // pixels
    int scale;
    eng::Size playField; // points
};

// Device windows and what they map to. Field x scale does not always equal
// the window (800 x 480 gives 804 x 480).
constexpr WindowRow kWindowTable[] = {
    {480, 320, 2, {240, 160}},   {800, 480, 3, {268, 160}},   {852, 480, 3, {284, 160}},   {854, 480, 3, {286, 160}},
    {897, 540, 3, {300, 180}},   {960, 540, 3, {320, 180}},   {960, 640, 4, {240, 160}},   {990, 540, 3, {320, 180}},
    {1024, 580, 3, {342, 194}},  {1024, 600, 3, {342, 200}},  {1024, 768, 4, {256, 192}},  {1136, 640, 4, {284, 160}},
    {1196, 768, 4, {300, 192}},  {1280, 720, 4, {320, 180}},  {1280, 736, 4, {320, 184}},  {1280, 768, 4, {320, 192}},
    {1280, 800, 4, {320, 200}},  {1536, 1152, 6, {256, 192}}, {1800, 1080, 6, {300, 180}}, {1920, 1080, 6, {320, 180}},
    {1920, 1152, 6, {320, 192}}, {1920, 1200, 6, {320, 200}}, {2048, 1536, 8, {256, 192}}, {2560, 1536, 8, {320, 192}},
    {2560, 1600, 8, {320, 200}},
};

// Points needed to cover `pixels` at `scale`, held to [lo, hi].
float fieldExtent(int pixels, int scale, float lo, float hi)
{
    // Rounds up so that no strip stays uncovered: 1000 pixels at scale 6 need 167 points, not 166.
    const float covering = std::ceil(float(pixels) / float(scale));
    return std::clamp(covering, lo, hi);
}

} // namespace

DisplayMetrics DisplayMetrics::forWindow(eng::Size windowPixels)
{
    for (const WindowRow& row : kWindowTable) {
        if (windowPixels.width == float(row.width) && windowPixels.height == float(row.height))
            return {row.scale, row.playField};
    }
    // Negative sizes count as zero.
    const int width = std::max(0, int(windowPixels.width));
    const int height = std::max(0, int(windowPixels.height));
    // Integer division gives the whole scales each side allows, and the smaller one fits both. A
    // 2000 x 1000 window allows 8 and 6, so the scale is 6 and the field 334 x 167. A 200 x 100
    // window would get 0, so it is raised to 1 and the field is held at 240 x 160.
    const int scale = std::max(1, std::min(width / int(kMinPlayField.width), height / int(kMinPlayField.height)));
    return {scale,
            {fieldExtent(width, scale, kMinPlayField.width, kMaxPlayField.width),
             fieldExtent(height, scale, kMinPlayField.height, kMaxPlayField.height)}};
}
