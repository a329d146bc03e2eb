/*
 * Places rectangles on one square sheet with the MaxRects method. pack() takes them from large to
 * small and puts each into the free rectangle it fits most tightly, after which splitFree() cuts
 * the used area out of the free list. Free rectangles may overlap one another, so each placement
 * has to be cut out of all of them. Nothing is rotated, and the results keep the order of the
 * input.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace {

bool contains(const PackedRect& a, const PackedRect& b)
{
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

void splitFree(std::vector<PackedRect>& free, const PackedRect& used)
{
    std::vector<PackedRect> next;
    for (const PackedRect& f : free) {
        // Rectangles that only touch at an edge do not overlap, so the free one is kept whole.
        if (used.x >= f.x + f.w || used.x + used.w <= f.x || used.y >= f.y + f.h || used.y + used.h <= f.y) {
            next.push_back(f);
            continue;
        }
        // Each strip spans the full side of f, so strips overlap at the corners. Placing 30 x 20
        // in the corner of a 100 x 100 area leaves 70 x 100 on the right and 100 x 80 below.
        if (used.x > f.x) next.push_back({f.x, f.y, used.x - f.x, f.h});
        if (used.x + used.w < f.x + f.w) next.push_back({used.x + used.w, f.y, f.x + f.w - used.x - used.w, f.h});
        if (used.y > f.y) next.push_back({f.x, f.y, f.w, used.y - f.y});
        if (used.y + used.h < f.y + f.h) next.push_back({f.x, used.y + used.h, f.w, f.y + f.h - used.y - used.h});
    }
    std::vector<PackedRect> pruned;
    for (std::size_t i = 0; i < next.size(); ++i) {
        bool inside = false;
        // Rectangles inside another one add nothing and are dropped. Two equal ones contain each
        // other, so the index test keeps the first; without it both would go and their space would
        // be lost.
        for (std::size_t j = 0; j < next.size() && !inside; ++j)
            if (i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i)) inside = true;
        if (!inside) pruned.push_back(next[i]);
    }
    free = std::move(pruned);
}

} // namespace

bool SheetPacker::pack(const std::vector<PackedRect>& sizes, std::vector<PackedRect>& placed, int& usedWidth,
                       int& usedHeight) const
{
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Sorting is by longer side, then by area, and the stable sort leaves ties in input order, so
    // the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int ma = std::max(sizes[a].w, sizes[a].h), mb = std::max(sizes[b].w, sizes[b].h);
        if (ma != mb) return ma > mb;
        return sizes[a].w * sizes[a].h > sizes[b].w * sizes[b].h;
    });
    // The padding is reserved to the right and below each rectangle, so the
    // bin is one padding larger than the sheet.
    std::vector<PackedRect> free{{0, 0, maxSize_ + padding_, maxSize_ + padding_}};
    placed.assign(sizes.size(), {});
    usedWidth = usedHeight = 0;
    for (const std::size_t i : order) {
        const int w = sizes[i].w + padding_, h = sizes[i].h + padding_;
        int bestShort = INT_MAX, bestLong = INT_MAX;
        PackedRect best{};
        bool found = false;
        for (const PackedRect& f : free) {
            if (f.w < w || f.h < h) continue;
            // The smaller leftover decides and the larger breaks ties. A 20 x 10 block leaves 10
            // and 40 in a 30 x 50 area but 2 and 90 in a 22 x 100 one, so the second wins.
            const int shortSide = std::min(f.w - w, f.h - h), longSide = std::max(f.w - w, f.h - h);
            if (shortSide < bestShort || (shortSide == bestShort && longSide < bestLong)) {
                bestShort = shortSide;
                bestLong = longSide;
                best = {f.x, f.y, w, h};
                found = true;
            }
        }
        // After a failure placed is only partly filled and the used size covers just the
        // rectangles placed so far.
        if (!found) return false;
        splitFree(free, best);
        placed[i] = {best.x, best.y, sizes[i].w, sizes[i].h};
        // The used size leaves out the padding, so it stays within maxSize_ although the bin is
        // larger.
        usedWidth = std::max(usedWidth, best.x + sizes[i].w);
        usedHeight = std::max(usedHeight, best.y + sizes[i].h);
    }
    return true;
}
