#include "data/UserStoreTable.h"

#include <gtest/gtest.h>

#include <string>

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
    table.set(keyOf(8), PlistValue::makeInteger(-8));

    const PlistValue old = UserStoreTable::toDictionary(before);
    EXPECT_EQ(old.size(), 2000U);
    EXPECT_EQ(old[keyOf(7)].asInt(), 7);
    EXPECT_FALSE(old.contains("Added"));
    const PlistValue middle = UserStoreTable::toDictionary(after);
    EXPECT_EQ(middle[keyOf(7)].asString(), "changed");
    EXPECT_EQ(middle[keyOf(8)].asInt(), 8);
    EXPECT_TRUE(middle["Added"].asBool());

    EXPECT_EQ(table.size(), 2001U);
    EXPECT_EQ(table[keyOf(8)].asInt(), -8);
    EXPECT_EQ(table[keyOf(1999)].asInt(), 1999);
    EXPECT_TRUE(table.contains("Added"));
    EXPECT_FALSE(table.contains("Missing"));
    EXPECT_TRUE(table["Missing"].isNull());
}

TEST(UserStoreTableTest, ReadsTheFirstOfRepeatedKeysAndWritesKeysSorted)
{
    const UserStoreTable table(PlistValue::makeDictionary({
        {"b", PlistValue::makeInteger(1)},
        {"a", PlistValue::makeInteger(2)},
        {"b", PlistValue::makeInteger(3)},
        {"Area1-1", PlistValue::makeInteger(3)},
    }));
    EXPECT_EQ(table["b"].asInt(), 1);
    EXPECT_EQ(table.size(), 3U);
    const PlistValue written = UserStoreTable::toDictionary(table.snapshot());
    ASSERT_EQ(written.entries().size(), 3U);
    EXPECT_EQ(written.entries()[0].first, "Area1-1");
    EXPECT_EQ(written.entries()[1].first, "a");
    EXPECT_EQ(written.entries()[2].first, "b");
}

} // namespace
