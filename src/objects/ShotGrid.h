// A broad phase for hit tests: characters binned by box in a uniform grid,
// so that a box asks only the few near it instead of every one. Each item
// carries its place in the level's list (z-order, then arrival, the order
// the list keeps), and a query answers in that order, so hit tests keep the
// list's order. A query answers the items whose boxes (as last added or
// moved) meet its box by Rect::intersectsRect, and every item added
// "always". Boxes that are not finite (NaN meets everything) are binned
// apart and tested with every query. Until it holds
// more than a few items the grid bins nothing and answers every item,
// which costs less for the few shots of ordinary play.
#pragma once

#include "core/Geometry.h"

#include <compare>
#include <cstdint>
#include <vector>

class GameCharacter;

class ShotGrid {
  public:
    struct Order {
        int z = 0;
        std::uint64_t arrival = 0;
        auto operator<=>(const Order&) const = default;
    };
    struct Item {
        Order order;
        GameCharacter* character = nullptr;
    };
    using Slot = std::uint32_t;

    // Forgets every item.
    void clear();
    Slot add(const Item& item, const eng::Rect& box);
    // An item whose moves nobody reports.
    Slot addAlways(const Item& item);
    void remove(Slot slot);
    // The item's box changed.
    void move(Slot slot, const eng::Rect& box);
    // The items placed after `after` (every item when null) whose boxes
    // meet `box`, and the "always" ones, in order, into `out`.
    void meeting(const eng::Rect& box, const Order* after, std::vector<Item>& out);

  private:
    struct Span {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1; // cells, inclusive
        bool always = false;
        bool operator==(const Span&) const = default;
    };
    struct Entry {
        Item item;
        eng::Rect box;
        Span span;
        bool live = false;
        bool always = false;
    };
    static Span spanOf(const eng::Rect& box);
    Slot place(const Item& item, const eng::Rect& box, bool always);
    void binAll();
    void bin(Slot slot);
    void unbin(Slot slot);
    std::vector<Slot>& cell(int x, int y) { return cells_[std::size_t(y * kCells + x)]; }

    // 24 px cells over -384..1536 in both directions; boxes beyond fall into
    // the edge cells, which keeps every meeting pair sharing a cell.
    static constexpr float kCellSize = 24;
    static constexpr int kFirstCell = -16;
    static constexpr int kCells = 80;
    // Items tested one by one before the grid starts binning.
    static constexpr std::size_t kDirectLimit = 24;

    std::vector<std::vector<Slot>> cells_ = std::vector<std::vector<Slot>>(kCells * kCells);
    std::vector<int> usedCells_; // cells that held anything, to clear only those
    std::vector<Entry> entries_;
    std::vector<Slot> freeSlots_;
    std::vector<Slot> always_;
    std::size_t live_ = 0;
    bool binned_ = false;
    std::vector<std::uint32_t> seen_; // per slot: the query that answered it last
    std::uint32_t query_ = 0;
};
