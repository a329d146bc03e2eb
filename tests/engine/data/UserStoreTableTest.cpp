/*
 * Checks the table of values behind a store: lookups, the order of its keys, and snapshots that
 * later changes must not reach. Values go in through the constructor or set(), and toDictionary()
 * turns a snapshot into a plist dictionary that can be compared with the live table.
 */
#include "data/UserStoreTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::PlistValue;
using eng::UserStoreTable;

std::string keyOf(int i) { return "Key" + std::to_string(i); }

// A snapshot is what the writer thread turns into text while the game goes
// on changing the table: it must keep every value as it was taken.
TEST(UserStoreTableTest, ASnapshotKeepsItsValuesWhileTheTableChanges)
{
    UserStoreTable table;
    for (int i = 0; i < 2000; ++i)
        table.set(keyOf(i), PlistValue::makeInteger(i));
    const UserStoreTable::Snapshot before = table.snapshot();
    table.set(keyOf(7), PlistValue::makeString("changed"));
    table.set("Added", PlistValue::makeBoolean(true));
    const UserStoreTable::Snapshot after = table.snapshot();
    // Set after both snapshots: the later one must still read 8 for this key, while the table
    // reads -8.
    table.set(keyOf(8), PlistValue::makeInteger(-8));

    const PlistValue old = UserStoreTable::toDictionary(before);
    EXPECT_EQ(old.size(), 2000U);
    EXPECT_EQ(old[keyOf(7)].asInt(), 7);
    EXPECT_FALSE(old.contains("Added"));
    const PlistValue middle = UserStoreTable::toDictionary(after);
    EXPECT_EQ(middle[keyOf(7)].asString(), "changed");
    EXPECT_EQ(middle[keyOf(8)].asInt(), 8);
    EXPECT_TRUE(middle["Added"].asBool());

    // The 2000 numbered keys plus "Added"; giving Key7 and Key8 new values adds no entries.
    EXPECT_EQ(table.size(), 2001U);
    EXPECT_EQ(table[keyOf(8)].asInt(), -8);
    EXPECT_EQ(table[keyOf(1999)].asInt(), 1999);
    EXPECT_TRUE(table.contains("Added"));
    EXPECT_FALSE(table.contains("Missing"));
    EXPECT_TRUE(table["Missing"].isNull());
}

TEST(UserStoreTableTest, ReadsTheFirstOfRepeatedKeysAndListsKeysInTheOrderFirstSet)
{
    // Four entries but three distinct keys: "b" comes twice, and its first value, 1, is the one
    // read.
    UserStoreTable table(PlistValue::makeDictionary({
        {"b", PlistValue::makeInteger(1)},
        {"a", PlistValue::makeInteger(2)},
        {"b", PlistValue::makeInteger(3)},
        {"Area1-1", PlistValue::makeInteger(3)},
    }));
    EXPECT_EQ(table["b"].asInt(), 1);
    EXPECT_EQ(table.size(), 3U);
    table.set("z", PlistValue::makeInteger(4));
    // A new value for a known key keeps its place, so "b" stays first with 5, while the new key
    // "z" goes last.
    table.set("b", PlistValue::makeInteger(5));
    const PlistValue written = UserStoreTable::toDictionary(table.snapshot());
    std::vector<std::string> keys;
    for (const auto& entry : written.entries())
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"b", "a", "Area1-1", "z"}));
    EXPECT_EQ(written["b"].asInt(), 5);
}

} // namespace
