/*
 * Answers which characters' boxes meet a given box, testing entries one by one while few are held
 * and through grid cells once there are more. Each item lives in an entry named by its slot, and
 * the cells and always_ hold slot numbers, not items. Adding, moving and removing keep a binned
 * entry's span in step with the lists its slot is in, and queries rely on that. Once binned, the
 * grid stays so until clear().
 */
#include "objects/ShotGrid.h"

#include <algorithm>
#include <cmath>

namespace {

int cellOf(float v, float cellSize, int first, int count)
{
    // Clamped while still a float, since converting an infinite or huge value to int is undefined.
    // With 24 px cells from -16, v = 100 gives 4 + 16 = cell 20, and v = -500 gives -21 + 16 = -5,
    // held at cell 0.
    const float c = std::floor(v / cellSize) - float(first);
    return int(std::clamp(c, 0.0f, float(count - 1)));
}

} // namespace

// A box with a negative size has max below min; it meets only boxes that
// cover the stretch between its edges, which its corners' span covers.
ShotGrid::Span ShotGrid::spanOf(const eng::Rect& box)
{
    Span span;
    const float minX = box.minX(), minY = box.minY(), maxX = box.maxX(), maxY = box.maxY();
    if (std::isnan(minX) || std::isnan(minY) || std::isnan(maxX) || std::isnan(maxY)) {
        span.always = true;
        return span;
    }
    span.x0 = cellOf(std::min(minX, maxX), kCellSize, kFirstCell, kCells);
    span.x1 = cellOf(std::max(minX, maxX), kCellSize, kFirstCell, kCells);
    span.y0 = cellOf(std::min(minY, maxY), kCellSize, kFirstCell, kCells);
    span.y1 = cellOf(std::max(minY, maxY), kCellSize, kFirstCell, kCells);
    return span;
}

void ShotGrid::clear()
{
    for (int c : usedCells_)
        cells_[std::size_t(c)].clear();
    usedCells_.clear();
    live_ = 0;
    binned_ = false;
    entries_.clear();
    freeSlots_.clear();
    always_.clear();
    // query_ keeps counting; slots made later start at 0 here, which no query number equals.
    seen_.clear();
}

ShotGrid::Slot ShotGrid::place(const Item& item, const eng::Rect& box, bool always)
{
    Slot slot = 0;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = Slot(entries_.size());
        entries_.emplace_back();
        seen_.push_back(0);
    }
    entries_[slot] = {item, box, {}, true, always};
    ++live_;
    if (binned_) {
        bin(slot);
    } else if (live_ > kDirectLimit) {
        // The 25th live item gets here; binAll() bins it too, as its entry is already live.
        binAll();
    }
    return slot;
}

ShotGrid::Slot ShotGrid::add(const Item& item, const eng::Rect& box) { return place(item, box, false); }

ShotGrid::Slot ShotGrid::addAlways(const Item& item) { return place(item, {}, true); }

void ShotGrid::binAll()
{
    binned_ = true;
    for (Slot slot = 0; slot < entries_.size(); ++slot) {
        if (entries_[slot].live) bin(slot);
    }
}

void ShotGrid::remove(Slot slot)
{
    if (slot >= entries_.size() || !entries_[slot].live) return;
    if (binned_) unbin(slot);
    entries_[slot].live = false;
    --live_;
    freeSlots_.push_back(slot);
}

void ShotGrid::move(Slot slot, const eng::Rect& box)
{
    if (slot >= entries_.size() || !entries_[slot].live || entries_[slot].always) return;
    entries_[slot].box = box;
    if (!binned_) return;
    const Span span = spanOf(box);
    if (span == entries_[slot].span) return;
    // unbin() finds the slot's lists by the old span, so the new one is stored only afterwards.
    unbin(slot);
    entries_[slot].span = span;
    bin(slot);
}

void ShotGrid::bin(Slot slot)
{
    Entry& entry = entries_[slot];
    if (!entry.always) entry.span = spanOf(entry.box);
    const Span& s = entry.span;
    if (entry.always || s.always) {
        always_.push_back(slot);
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            std::vector<Slot>& list = cell(x, y);
            if (list.empty()) usedCells_.push_back(y * kCells + x);
            list.push_back(slot);
        }
    }
}

// An emptied cell stays in usedCells_ until clear(), where it is cleared
// again at no harm.
void ShotGrid::unbin(Slot slot)
{
    const Span& s = entries_[slot].span;
    if (entries_[slot].always || s.always) {
        always_.erase(std::find(always_.begin(), always_.end(), slot));
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y) {
        for (int x = s.x0; x <= s.x1; ++x) {
            std::vector<Slot>& list = cell(x, y);
            // The slot must be in every cell of its span, or find() returns end(), which erase()
            // does not accept.
            list.erase(std::find(list.begin(), list.end(), slot));
        }
    }
}

void ShotGrid::meeting(const eng::Rect& box, const Order* after, std::vector<Item>& out)
{
    out.clear();
    // A box over several cells turns up once per cell; the query number in seen_ lets it be
    // answered only once. At wrap-around the old marks are wiped, as 0 means not yet seen.
    if (++query_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    // An item whose box is kept is answered only when it meets: the
    // caller's own box test, made once here.
    const auto take = [&](Slot slot) {
        if (seen_[slot] == query_) return;
        seen_[slot] = query_;
        const Entry& entry = entries_[slot];
        if (!entry.always && !box.intersectsRect(entry.box)) return;
        if (after == nullptr || *after < entry.item.order) out.push_back(entry.item);
    };
    // Unbinned, every item is answered and the caller's box test decides.
    if (!binned_ || spanOf(box).always) {
        for (Slot slot = 0; slot < entries_.size(); ++slot) {
            if (entries_[slot].live) take(slot);
        }
    } else {
        const Span s = spanOf(box);
        for (int y = s.y0; y <= s.y1; ++y) {
            for (int x = s.x0; x <= s.x1; ++x) {
                for (Slot slot : cell(x, y))
                    take(slot);
            }
        }
        for (Slot slot : always_)
            take(slot);
    }
    // Cells yield items by position, and freed slots are reused, so the list's order has to be
    // restored here.
    std::sort(out.begin(), out.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
}
