/*
 * Covers PlistValue, the tree a property list is read into: parsing, conversion between kinds,
 * editing, writing as XML and reading from a file. A fault at any depth makes the whole document
 * null instead of leaving a partial tree. Lookups that find nothing give null as well, so chained
 * lookups need no check in between. The round-trip tests feed the output of toXml back to parse,
 * which ties writer and reader to each other.
 */
#include "TempFolder.h"

#include "data/PlistValue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

using eng::PlistValue;
using Type = PlistValue::Type;

// The body goes in unescaped, so callers pass finished XML. The DOCTYPE line means that the parser
// has to accept one.
std::string document(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">" +
           body + "</plist>\n";
}

TEST(PlistValueParse, ReadsEveryKindInFileOrder)
{
    const PlistValue root = PlistValue::parse(document(R"(
        <dict>
            <key>name</key><string>Glider &amp; co</string>
            <key>count</key><integer>-42</integer>
            <key>delay</key><real>0.25</real>
            <key>on</key><true/>
            <key>off</key><false/>
            <key>when</key><date>2012-03-04T05:06:07Z</date>
            <key>blob</key><data>
                AAEC
                AwQ=
            </data>
            <key>list</key><array><integer>1</integer><string>two</string><array/></array>
            <key>empty</key><string></string>
            <key>spaces</key><string>  </string>
            <key>nested</key><dict><key>x</key><real>-1e3</real></dict>
        </dict>)"));

    ASSERT_TRUE(root.isDictionary());
    // Entries keep the order of the document and are not sorted by key, which a comparison by
    // index can show.
    const char* order[] = {"name", "count", "delay", "on", "off", "when", "blob", "list", "empty", "spaces", "nested"};
    ASSERT_EQ(root.size(), std::size(order));
    for (std::size_t i = 0; i < std::size(order); ++i)
        EXPECT_EQ(root.entries()[i].first, order[i]);

    EXPECT_EQ(root["name"].asString(), "Glider & co");
    EXPECT_EQ(root["count"].type(), Type::Integer);
    EXPECT_EQ(root["count"].asInt(), -42);
    EXPECT_EQ(root["delay"].type(), Type::Real);
    EXPECT_DOUBLE_EQ(root["delay"].asDouble(), 0.25);
    EXPECT_TRUE(root["on"].asBool());
    EXPECT_EQ(root["off"].type(), Type::Boolean);
    EXPECT_FALSE(root["off"].asBool());
    EXPECT_EQ(root["when"].asString(), "2012-03-04T05:06:07Z");
    // Data stays as its base64 text and is not decoded; the line breaks and indentation inside the
    // element are removed, which joins the two pieces.
    EXPECT_EQ(root["blob"].asString(), "AAECAwQ=");
    ASSERT_TRUE(root["list"].isArray());
    EXPECT_EQ(root["list"].size(), 3u);
    EXPECT_EQ(root["list"].at(1).asString(), "two");
    EXPECT_TRUE(root["list"].at(2).isArray());
    // Index 3 is one past the end of the three items and gives null instead of failing.
    EXPECT_TRUE(root["list"].at(3).isNull());
    EXPECT_EQ(root["empty"].type(), Type::String);
    // White space between elements is ignored, but inside a string it is content, even when there
    // is nothing else.
    EXPECT_EQ(root["spaces"].asString(), "  ");
    EXPECT_DOUBLE_EQ(root["nested"]["x"].asDouble(), -1000.0);
    EXPECT_TRUE(root["missing"].isNull());
    EXPECT_TRUE(root["name"]["deeper"].isNull()) << "lookup in a non-dictionary";
}

TEST(PlistValueParse, RepeatedKeyKeepsItsPlaceAndTakesTheLastValue)
{
    const PlistValue root =
        PlistValue::parse(document("<dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer>"
                                   "<key>a</key><integer>3</integer></dict>"));
    // The keys arrive as a, b, a. The second a overwrites the value 1 with 3 in the first slot, so
    // two entries remain and a still comes before b.
    ASSERT_EQ(root.size(), 2u);
    EXPECT_EQ(root.entries()[0].first, "a");
    EXPECT_EQ(root["a"].asInt(), 3);
}

TEST(PlistValueParse, MalformedInputGivesNull)
{
    // These 300 nested arrays are well formed, so a limit on depth is the one reason to refuse
    // them. It also keeps a hostile or broken file from exhausting the stack in a parser that
    // recurses.
    std::string deep;
    for (int i = 0; i < 300; ++i)
        deep += "<array>";
    for (int i = 0; i < 300; ++i)
        deep += "</array>";
    // Cutting the last 20 characters removes the closing dict and plist tags with the newline, 16
    // in all, and 4 more, so the text ends inside the closing string tag.
    const std::string whole = document("<dict><key>a</key><string>x</string></dict>");
    struct Case {
        const char* what;
        std::string xml;
    };
    // Many of these are well-formed XML and break only the rules of property lists, such as keys
    // and values taking turns or a single value in the plist element. 9223372036854775808 is one
    // more than a signed 64-bit integer holds, and 1e400 is beyond the largest double, about
    // 1.8e308.
    const Case cases[] = {
        {"empty file", ""},
        {"white space only", " \n\t "},
        {"not XML", "frames: 12"},
        {"truncated", whole.substr(0, whole.size() - 20)},
        {"unclosed value", "<plist><dict><key>a</key><string>x</string>"},
        {"key without value", document("<dict><key>a</key><integer>1</integer><key>b</key></dict>")},
        {"value without key", document("<dict><integer>1</integer></dict>")},
        {"two keys in a row", document("<dict><key>a</key><key>b</key><integer>1</integer></dict>")},
        {"wrong root", "<html><dict/></html>"},
        {"bare value without plist", "<dict><key>a</key><true/></dict>"},
        {"empty plist", "<plist version=\"1.0\"/>"},
        {"two values in plist", document("<dict/><array/>")},
        {"unknown element", document("<dict><key>a</key><float>1</float></dict>")},
        {"element inside a string", document("<string>a<b/>c</string>")},
        {"integer too large", document("<integer>9223372036854775808</integer>")},
        {"integer far too large", document("<integer>123456789012345678901234567890</integer>")},
        {"integer with junk", document("<integer>12abc</integer>")},
        {"empty integer", document("<integer></integer>")},
        {"real overflows", document("<real>1e400</real>")},
        {"real infinite", document("<real>inf</real>")},
        {"real not a number", document("<real>nan</real>")},
        {"nesting too deep", document(deep)},
        {"malformed deep inside", document("<dict><key>a</key><array><dict><key>x</key></dict></array></dict>")},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(PlistValue::parse(c.xml).isNull()) << c.what;
}

TEST(PlistValueParse, NumbersAtTheirLimitsAndWithSignsStillRead)
{
    const PlistValue root = PlistValue::parse(
        document("<array><integer>9223372036854775807</integer><integer>-9223372036854775808</integer>"
                 "<integer> +7 </integer><real>1e308</real><real>5</real></array>"));
    ASSERT_TRUE(root.isArray());
    // Both ends of the signed 64-bit range must read exactly. The lower end has no positive
    // counterpart, so a parser that reads the digits first and negates afterwards would overflow
    // on it.
    EXPECT_EQ(root.at(0).asInt(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(root.at(1).asInt(), std::numeric_limits<std::int64_t>::min());
    // Spaces around the number and a leading plus sign are accepted, although letters after the
    // digits are not.
    EXPECT_EQ(root.at(2).asInt(), 7);
    EXPECT_DOUBLE_EQ(root.at(3).asDouble(), 1e308);
    // The element decides the kind, not the text: 5 inside a real element stays a real.
    EXPECT_EQ(root.at(4).type(), Type::Real);
}

TEST(PlistValueConversions, WrongKindsGiveZeroFalseOrEmpty)
{
    struct Case {
        const char* what;
        PlistValue value;
        std::string asString;
        std::int64_t asInt;
        double asDouble;
        bool asBool;
    };
    // Numbers do not turn into text, so asString is empty for them. Reals lose their fraction
    // toward zero, -2.75 giving -2, and 1e300 stops at the largest integer, because a plain cast
    // of such a value is undefined in C++. A string counts as a number only when all of it is one:
    // 12 gives 12, but 12px gives 0. Text 0.1 gives integer 0 and yet true, since the test for
    // true looks at the unrounded value.
    const Case cases[] = {
        {"null", PlistValue(), "", 0, 0, false},
        {"integer", PlistValue::makeInteger(12), "", 12, 12, true},
        {"zero", PlistValue::makeInteger(0), "", 0, 0, false},
        {"real truncates", PlistValue::makeReal(-2.75), "", -2, -2.75, true},
        {"huge real saturates", PlistValue::makeReal(1e300), "", std::numeric_limits<std::int64_t>::max(), 1e300, true},
        {"true", PlistValue::makeBoolean(true), "", 1, 1, true},
        {"numeric string", PlistValue::makeString("12"), "12", 12, 12, true},
        {"decimal string", PlistValue::makeString("0.1"), "0.1", 0, 0.1, true},
        {"zero string", PlistValue::makeString("0"), "0", 0, 0, false},
        {"word true", PlistValue::makeString("TRUE"), "TRUE", 0, 0, true},
        {"word yes", PlistValue::makeString("yes"), "yes", 0, 0, true},
        {"other word", PlistValue::makeString("no"), "no", 0, 0, false},
        {"junk after number", PlistValue::makeString("12px"), "12px", 0, 0, false},
        {"array", PlistValue::makeArray({PlistValue::makeInteger(1)}), "", 0, 0, false},
        {"dictionary", PlistValue::makeDictionary({{"a", PlistValue::makeInteger(1)}}), "", 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asString(), c.asString) << c.what;
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.what;
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble) << c.what;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.what;
    }
    EXPECT_FLOAT_EQ(PlistValue::makeString("0.1").asFloat(), 0.1f);
}

TEST(PlistValueEdit, SetReplacesOrAppendsAndNullBecomesTheContainer)
{
    PlistValue dict;
    dict.set("a", PlistValue::makeInteger(1));
    dict.set("b", PlistValue::makeInteger(2));
    dict.set("a", PlistValue::makeInteger(3));
    // A null value turns into a dictionary on its first set and into an array on its first push.
    // The third set replaces the value of a in place, so it stays ahead of b.
    ASSERT_TRUE(dict.isDictionary());
    ASSERT_EQ(dict.size(), 2u);
    EXPECT_EQ(dict.entries()[0].first, "a");
    EXPECT_EQ(dict["a"].asInt(), 3);

    PlistValue array;
    array.push(PlistValue::makeString("x"));
    EXPECT_TRUE(array.isArray());
    EXPECT_EQ(array.size(), 1u);

    PlistValue text = PlistValue::makeString("t");
    // A value that already holds text is not converted: set and push leave it unchanged.
    text.set("a", PlistValue::makeInteger(1));
    text.push(PlistValue::makeInteger(1));
    EXPECT_EQ(text.type(), Type::String);
    EXPECT_EQ(text.size(), 0u);
}

TEST(PlistValueXml, WrittenDocumentReadsBackTheSame)
{
    // Besides markup characters this holds a carriage return. XML readers turn a raw pair of
    // carriage return and line feed into a line feed, so the pair survives only if the writer
    // escapes it.
    const std::string awkward = "a<b>&c \"q\" 'p'\ttab\nline\r\nwindows é ✓";
    // The values sit at awkward edges: 5e-324 is the smallest positive double, a third needs many
    // digits to come back unchanged, and 2.0 has to return as a real and not as an integer.
    PlistValue root = PlistValue::makeDictionary({
        {"text", PlistValue::makeString(awkward)},
        {"<key & more>", PlistValue::makeString("")},
        {"min", PlistValue::makeInteger(std::numeric_limits<std::int64_t>::min())},
        {"third", PlistValue::makeReal(1.0 / 3.0)},
        {"tiny", PlistValue::makeReal(5e-324)},
        {"whole real", PlistValue::makeReal(2.0)},
        {"yes", PlistValue::makeBoolean(true)},
        {"no", PlistValue::makeBoolean(false)},
        {"list",
         PlistValue::makeArray({PlistValue::makeInteger(1), PlistValue::makeArray(), PlistValue::makeDictionary()})},
    });

    const PlistValue back = PlistValue::parse(root.toXml());
    ASSERT_TRUE(back.isDictionary()) << root.toXml();
    ASSERT_EQ(back.size(), root.size());
    for (std::size_t i = 0; i < root.size(); ++i) {
        const auto& [key, value] = root.entries()[i];
        EXPECT_EQ(back.entries()[i].first, key);
        EXPECT_EQ(back[key].type(), value.type()) << key;
    }
    EXPECT_EQ(back["text"].asString(), awkward);
    EXPECT_EQ(back["<key & more>"].asString(), "");
    EXPECT_EQ(back["min"].asInt(), std::numeric_limits<std::int64_t>::min());
    // EXPECT_EQ is used on purpose in place of EXPECT_DOUBLE_EQ, which would let a difference of a
    // few units in the last place pass.
    EXPECT_EQ(back["third"].asDouble(), 1.0 / 3.0) << "reals are written exactly";
    EXPECT_EQ(back["tiny"].asDouble(), 5e-324);
    EXPECT_TRUE(back["yes"].asBool());
    EXPECT_EQ(back["list"].size(), 3u);
}

// A store holding such a string must still be readable after a flush.
TEST(PlistValueXml, CharactersXmlCannotCarryAreDroppedAndNullsLeftOut)
{
    // The length 6 is given because the text contains a zero byte, at which the plain constructor
    // would stop. XML 1.0 has no way to carry the three control characters, not even as
    // references, so az! is what remains.
    const PlistValue root = PlistValue::makeDictionary({
        {"bell", PlistValue::makeString(std::string("a\x01\x07z\0!", 6))},
        {"gone", PlistValue()},
        {"list", PlistValue::makeArray({PlistValue(), PlistValue::makeInteger(1)})},
    });
    const PlistValue back = PlistValue::parse(root.toXml());
    ASSERT_TRUE(back.isDictionary()) << root.toXml();
    EXPECT_EQ(back["bell"].asString(), "az!");
    EXPECT_FALSE(back.contains("gone"));
    // Leaving out the null closes the gap, so the integer moves from index 1 to index 0.
    EXPECT_EQ(back["list"].size(), 1u);
    EXPECT_TRUE(PlistValue::parse(PlistValue().toXml()).isNull());
}

TEST(PlistValueFile, MissingOrUnreadablePathsGiveNull)
{
    const TempFolder folder;
    folder.write("ok.plist", document("<array><true/></array>"));
    EXPECT_TRUE(PlistValue::readFile((folder / "ok.plist").string()).isArray());
    EXPECT_TRUE(PlistValue::readFile((folder / "missing.plist").string()).isNull());
    // On Linux a folder can often be opened like a file and fails only when it is read, so a
    // successful open alone proves nothing.
    EXPECT_TRUE(PlistValue::readFile(folder.path().string()).isNull()) << "a folder";
    EXPECT_TRUE(PlistValue::readFile("").isNull());
}

} // namespace
