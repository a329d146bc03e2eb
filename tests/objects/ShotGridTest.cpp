#include "objects/ShotGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The grid never reads the characters: distinct fake addresses tell the
// items apart.
GameCharacter* fake(std::size_t i) { return reinterpret_cast<GameCharacter*>((i + 1) * 16); }

struct Placed {
    ShotGrid::Item item;
    eng::Rect box;
    ShotGrid::Slot slot = 0;
    bool live = true;
};

// What a walk over every item would test, in order: those after `after`
// whose boxes meet `box`.
std::vector<GameCharacter*> bruteForce(const std::vector<Placed>& items, const eng::Rect& box,
                                       const ShotGrid::Order* after)
{
    std::vector<GameCharacter*> out;
    for (const Placed& p : items) {
        if (p.live && (after == nullptr || *after < p.item.order) && box.intersectsRect(p.box))
            out.push_back(p.item.character);
    }
    return out;
}

// The grid's answer cut down by the exact test: it must keep the order and
// lose nothing.
std::vector<GameCharacter*> viaGrid(ShotGrid& grid, const std::vector<Placed>& items, const eng::Rect& box,
                                    const ShotGrid::Order* after)
{
    std::vector<ShotGrid::Item> near;
    grid.meeting(box, after, near);
    std::vector<GameCharacter*> out;
    for (const ShotGrid::Item& item : near) {
        for (const Placed& p : items) {
            if (p.item.character == item.character && box.intersectsRect(p.box)) out.push_back(item.character);
        }
    }
    return out;
}

eng::Rect randomBox(std::mt19937& rng, float range, float size)
{
    std::uniform_real_distribution<float> at(-range, range), extent(0, size);
    return {{at(rng), at(rng)}, {extent(rng), extent(rng)}};
}

} // namespace

// Items stand in list order (z, then arrival) whatever order they were
// binned in; crowded fields, boxes bigger than a cell, and boxes far off
// the grid (which fall into its edge cells) all answer what a full walk
// would, after every move and removal.
TEST(ShotGridTest, AnswersWhatAFullWalkWouldInTheListsOrder)
{
    struct Case {
        const char* name;
        int items;
        float range; // boxes lie within -range..range
        float size;  // and are up to this wide and high
    };
    const Case cases[] = {
        {"sparse field", 60, 400, 20},
        {"crowded field", 400, 60, 12},
        {"boxes wider than cells", 80, 300, 150},
        {"far beyond the grid", 80, 20000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 rng(7);
        ShotGrid grid;
        std::vector<Placed> items;
        for (int i = 0; i < c.items; ++i) {
            // z in a few bands, arrivals descending within a band: the order
            // of adding is not the order of the list.
            const ShotGrid::Order order{int(rng() % 3) * 10, std::uint64_t(1000 - i)};
            items.push_back({{order, fake(std::size_t(i))}, randomBox(rng, c.range, c.size)});
        }
        for (Placed& p : items)
            p.slot = grid.add(p.item, p.box);
        std::sort(items.begin(), items.end(),
                  [](const Placed& a, const Placed& b) { return a.item.order < b.item.order; });
        for (int round = 0; round < 3; ++round) {
            for (int q = 0; q < 40; ++q) {
                const eng::Rect box = randomBox(rng, c.range, c.size * 2);
                const ShotGrid::Order after = items[rng() % items.size()].item.order;
                EXPECT_EQ(viaGrid(grid, items, box, nullptr), bruteForce(items, box, nullptr));
                EXPECT_EQ(viaGrid(grid, items, box, &after), bruteForce(items, box, &after));
            }
            // Move a third of the items and drop a tenth.
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!items[i].live) continue;
                if (i % 3 == std::size_t(round)) {
                    items[i].box = randomBox(rng, c.range, c.size);
                    grid.move(items[i].slot, items[i].box);
                } else if (i % 10 == std::size_t(round)) {
                    grid.remove(items[i].slot);
                    items[i].live = false;
                }
            }
        }
    }
}

// Rect::intersectsRect lets a NaN box meet everything and a box with a
// negative size meet what covers the stretch between its edges; the grid
// must not lose those pairs. An item added "always" is in every answer.
TEST(ShotGridTest, KeepsThePairsOddBoxesMeet)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Without padding the grid answers every item; with it, it bins them.
    for (const int padding : {0, 40}) {
        SCOPED_TRACE(padding);
        ShotGrid grid;
        std::vector<Placed> items = {
            {{{0, 1}, fake(0)}, {{10, 10}, {5, 5}}},
            {{{0, 2}, fake(1)}, {{nan, 0}, {5, 5}}},
            {{{0, 3}, fake(2)}, {{500, 500}, {-480, -480}}}, // edges at 20 and 500
            {{{0, 4}, fake(3)}, {{900, 900}, {5, 5}}},
        };
        for (int i = 0; i < padding; ++i)
            items.push_back({{{1, std::uint64_t(i)}, fake(std::size_t(100 + i))}, {{1200, 1200}, {2, 2}}});
        for (Placed& p : items)
            p.slot = grid.add(p.item, p.box);
        const ShotGrid::Slot ship = grid.addAlways({{5, 0}, fake(9)});

        const eng::Rect boxes[] = {{{12, 12}, {1, 1}},
                                   {{200, 200}, {1, 1}},
                                   {{nan, nan}, {1, 1}},
                                   {{900, 0}, {-890, 905}},
                                   {{-5000, 0}, {1, 1}}};
        for (const eng::Rect& box : boxes) {
            SCOPED_TRACE(testing::Message() << box.origin.x << "," << box.origin.y);
            EXPECT_EQ(viaGrid(grid, items, box, nullptr), bruteForce(items, box, nullptr));
            std::vector<ShotGrid::Item> near;
            grid.meeting(box, nullptr, near);
            ASSERT_FALSE(near.empty());
            EXPECT_EQ(near.back().character, fake(9)); // z 5: after every shot
        }
        grid.remove(ship);
        std::vector<ShotGrid::Item> near;
        grid.meeting({{-5000, 0}, {1, 1}}, nullptr, near);
        for (const ShotGrid::Item& item : near)
            EXPECT_NE(item.character, fake(9));
    }
}

// Slots freed by removals are used again; clear() forgets everything.
TEST(ShotGridTest, RemovedAndClearedItemsAreNeverAnswered)
{
    ShotGrid grid;
    const eng::Rect box{{0, 0}, {10, 10}};
    const ShotGrid::Slot first = grid.add({{0, 1}, fake(0)}, box);
    grid.remove(first);
    grid.remove(first); // twice is harmless
    grid.add({{0, 2}, fake(1)}, box);
    std::vector<ShotGrid::Item> near;
    grid.meeting(box, nullptr, near);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].character, fake(1));
    grid.clear();
    grid.meeting(box, nullptr, near);
    EXPECT_TRUE(near.empty());
}
