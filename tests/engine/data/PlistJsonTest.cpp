/*
 * Checks the JSON form of PlistValue trees, both writing and parsing. A sample tree holding the
 * awkward cases goes out and back, directly and by way of XML, and a recursive comparison checks
 * kinds, values and key order. The other tests pin down what happens at the edges: malformed or
 * too deeply nested text, repeated keys, large dictionaries, nulls and invalid UTF-8.
 */
#include "data/PlistJson.h"

#include "data/PlistValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using eng::PlistValue;
using Type = PlistValue::Type;
namespace plistjson = eng::plistjson;

// The keys are deliberately unsorted, so a writer or reader that sorts them fails the comparison
// by index in expectSame.
PlistValue sample()
{
    PlistValue nested = PlistValue::makeDictionary();
    nested.set("x", PlistValue::makeReal(-1e3));
    PlistValue list = PlistValue::makeArray();
    list.push(PlistValue::makeInteger(1));
    list.push(PlistValue::makeString("two"));
    list.push(PlistValue::makeArray());
    PlistValue root = PlistValue::makeDictionary();
    // The quote, newline and tab need escaping in JSON and the ampersand in XML; the last two
    // bytes are one UTF-8 character.
    root.set("zeta", PlistValue::makeString("Glider \"&\" co\n\t\xc3\xa9"));
    // The magnitude, 2^63, is one more than the largest positive int64, so reading the digits
    // first and negating afterwards would overflow.
    root.set("count", PlistValue::makeInteger(std::numeric_limits<std::int64_t>::min()));
    // Written as a bare 2 this would come back as an integer, which the type check in expectSame
    // catches.
    root.set("whole", PlistValue::makeReal(2.0));
    root.set("third", PlistValue::makeReal(1.0 / 3.0));
    root.set("on", PlistValue::makeBoolean(true));
    root.set("off", PlistValue::makeBoolean(false));
    root.set("list", list);
    root.set("alpha", nested);
    root.set("empty", PlistValue::makeString(""));
    return root;
}

// Compares kinds as well as values: 2.0 must stay a real, "1" a string.
void expectSame(const PlistValue& a, const PlistValue& b, const std::string& where)
{
    // A failed ASSERT returns from this call only, before the switch reads b as the wrong kind;
    // comparison of the sibling values goes on.
    ASSERT_EQ(a.type(), b.type()) << where;
    switch (a.type()) {
    case Type::Array:
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t i = 0; i < a.size(); ++i)
            expectSame(a.at(i), b.at(i), where + "[" + std::to_string(i) + "]");
        break;
    case Type::Dictionary:
        ASSERT_EQ(a.size(), b.size()) << where;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a.entries()[i].first, b.entries()[i].first) << where;
            expectSame(a.entries()[i].second, b.entries()[i].second, where + "." + a.entries()[i].first);
        }
        break;
    case Type::Real:
        // Exact equality is meant: 1.0 / 3.0 has to come back as the same double, not a near one.
        EXPECT_EQ(a.asDouble(), b.asDouble()) << where;
        break;
    default:
        EXPECT_EQ(a.asString(), b.asString()) << where;
        EXPECT_EQ(a.asInt(), b.asInt()) << where;
        EXPECT_EQ(a.asBool(), b.asBool()) << where;
    }
}

TEST(PlistJson, EveryKindSurvivesTheRoundTripInOrder)
{
    const PlistValue original = sample();
    const std::string json = plistjson::write(original);
    // The sample holds a newline inside a string, so this also shows that it was escaped.
    EXPECT_EQ(json.find('\n'), std::string::npos) << "one line";
    expectSame(plistjson::parse(json), original, "root");
    // The XML form converts to the same value, as the build's converter does.
    expectSame(plistjson::parse(PlistValue::parse(original.toXml()).toJson()), original, "via XML");
}

TEST(PlistJson, PlistValueParseTakesEitherForm)
{
    const PlistValue fromJson = PlistValue::parse("  \n{\"a\": [1, 2.5]}");
    ASSERT_TRUE(fromJson.isDictionary());
    EXPECT_EQ(fromJson["a"].at(1).type(), Type::Real);
    const PlistValue fromXml = PlistValue::parse("<plist><dict><key>a</key><integer>3</integer></dict></plist>");
    EXPECT_EQ(fromXml["a"].asInt(), 3);
}

TEST(PlistJson, FaultsGiveNull)
{
    // The two texts sit on either side of the limit: kMaxDepth nested arrays must parse, and two
    // more must give null.
    const std::string deep = std::string(plistjson::kMaxDepth + 2, '[') + std::string(plistjson::kMaxDepth + 2, ']');
    const std::string deepEnough = std::string(plistjson::kMaxDepth, '[') + std::string(plistjson::kMaxDepth, ']');
    const struct {
        const char* what;
        std::string text;
    } faults[] = {
        {"not JSON", "{\"a\": }"},
        {"truncated", "{\"a\": [1, 2"},
        {"a null inside", "{\"a\": null}"},
        {"a null root", "null"},
        {"an integer past 64 bits", "[18446744073709551615]"},
        {"trailing text", "{} {}"},
        {"nested too deeply", deep},
    };
    for (const auto& fault : faults)
        EXPECT_TRUE(plistjson::parse(fault.text).isNull()) << fault.what;
    EXPECT_TRUE(plistjson::parse(deepEnough).isArray());
    // The largest int64 must still be read exactly, while 18446744073709551615 above, 2^64 - 1,
    // fits only an unsigned integer and is refused.
    EXPECT_EQ(plistjson::parse("[9223372036854775807]").at(0).asInt(), std::numeric_limits<std::int64_t>::max());
}

TEST(PlistJson, ARepeatedKeyKeepsItsFirstPlaceAndTakesTheLastValue)
{
    // The second "a" overwrites the value in entry 0 and adds no entry, which leaves two. The same
    // holds in the nested dictionary, where x goes from 1 to [2].
    const PlistValue read = plistjson::parse(R"({"a": 1, "b": {"x": 1, "x": [2]}, "a": "last"})");
    ASSERT_TRUE(read.isDictionary());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.entries()[0].first, "a");
    EXPECT_EQ(read["a"].asString(), "last");
    ASSERT_EQ(read["b"].size(), 1u);
    EXPECT_EQ(read["b"]["x"].at(0).asInt(), 2);

    // Written, a key given twice keeps the value lookups find: the first.
    const PlistValue twice = PlistValue::makeDictionary(
        {{"k", PlistValue::makeInteger(1)}, {"j", PlistValue::makeInteger(2)}, {"k", PlistValue::makeInteger(3)}});
    EXPECT_EQ(plistjson::write(twice), R"({"k":1,"j":2})");
}

// A store of many keys (the browser keeps its store in this form) reads
// back whole and in order.
TEST(PlistJson, ADictionaryOfManyKeysRoundTripsInOrder)
{
    std::vector<std::pair<std::string, PlistValue>> entries;
    // 7919 shares no factor with 20000, so the products modulo 20000 hit each number once: 0,
    // 7919, 15838, 3757 and so on.
    for (int i = 0; i < 20000; ++i) // every key once, in no sorted order
        entries.emplace_back("Key" + std::to_string((i * 7919) % 20000), PlistValue::makeInteger(i));
    const PlistValue store = PlistValue::makeDictionary(std::move(entries));
    const PlistValue read = plistjson::parse(plistjson::write(store));
    ASSERT_EQ(read.size(), store.size());
    // Checks a sample of 21 entries, 0 to 19940.
    for (std::size_t i = 0; i < store.size(); i += 997) {
        EXPECT_EQ(read.entries()[i].first, store.entries()[i].first);
        EXPECT_EQ(read.entries()[i].second.asInt(), store.entries()[i].second.asInt());
    }
}

TEST(PlistJson, WritingLeavesOutNullsAndRepairsBadText)
{
    PlistValue root = PlistValue::makeDictionary();
    // A null value takes its key with it, and a null in an array leaves no gap: the list below is
    // written as [].
    root.set("gone", PlistValue());
    root.set("bad", PlistValue::makeString("a\xff"));
    PlistValue list = PlistValue::makeArray();
    list.push(PlistValue());
    root.set("list", list);
    // The byte ff can't occur in UTF-8, so it is written as U+FFFD, the three bytes ef bf bd.
    EXPECT_EQ(plistjson::write(root), "{\"bad\":\"a\xef\xbf\xbd\",\"list\":[]}");
    EXPECT_EQ(plistjson::write(PlistValue()), "null");
}

} // namespace
