/*
 * Builds a PlistValue tree from XML text that pugixml has parsed. parse() checks for one plist
 * root with one value in it, then readValue() picks a reader by element name from kElements; the
 * array and dictionary readers call readValue() again for their children. A reader returns nullopt
 * for a fault and its caller passes that up, so one bad element makes parse() return a null value
 * rather than a partial tree.
 */
#include "data/PlistXml.h"

#include "data/NumberText.h"

#include <pugixml.hpp>

#include <optional>
#include <unordered_map>
#include <vector>

namespace eng::plistxml {

namespace {

using Node = pugi::xml_node;
using Read = std::optional<PlistValue>;

Read readValue(Node node, int depth);

std::vector<Node> elementChildren(Node node)
{
    std::vector<Node> elements;
    for (Node child : node.children()) {
        if (child.type() == pugi::node_element) elements.push_back(child);
    }
    return elements;
}

bool hasElementChild(Node node)
{
    for (Node child : node.children()) {
        if (child.type() == pugi::node_element) return true;
    }
    return false;
}

// The character data of a leaf element; nullopt when it holds elements.
std::optional<std::string> leafText(Node node)
{
    if (hasElementChild(node)) return std::nullopt;
    // Plain and CDATA pieces are joined in order, so ab followed by a CDATA section holding cd
    // gives abcd.
    std::string text;
    for (Node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) text += child.value();
    }
    return text;
}

Read readString(Node node, int)
{
    std::optional<std::string> text = leafText(node);
    if (!text) return std::nullopt;
    return PlistValue::makeString(std::move(*text));
}

// Base64 text wrapped over several lines: the line breaks are not data.
Read readData(Node node, int)
{
    std::optional<std::string> text = leafText(node);
    if (!text) return std::nullopt;
    std::string packed;
    for (const char c : *text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') packed += c;
    }
    return PlistValue::makeString(std::move(packed));
}

Read readInteger(Node node, int)
{
    std::optional<std::string> text = leafText(node);
    std::int64_t value = 0;
    if (!text || !parseInteger(*text, value)) return std::nullopt;
    return PlistValue::makeInteger(value);
}

Read readReal(Node node, int)
{
    std::optional<std::string> text = leafText(node);
    double value = 0;
    if (!text || !parseReal(*text, value)) return std::nullopt;
    return PlistValue::makeReal(value);
}

Read readTrue(Node node, int)
{
    if (hasElementChild(node)) return std::nullopt;
    return PlistValue::makeBoolean(true);
}

Read readFalse(Node node, int)
{
    if (hasElementChild(node)) return std::nullopt;
    return PlistValue::makeBoolean(false);
}

Read readArray(Node node, int depth)
{
    PlistValue array = PlistValue::makeArray();
    for (Node child : elementChildren(node)) {
        Read item = readValue(child, depth + 1);
        if (!item) return std::nullopt;
        array.push(std::move(*item));
    }
    return array;
}

// <key> and value elements alternate. A repeated key keeps its first place
// and takes the last value.
Read readDictionary(Node node, int depth)
{
    std::vector<std::pair<std::string, PlistValue>> entries;
    std::unordered_map<std::string, std::size_t> index;
    std::optional<std::string> key;
    for (Node child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (!key) {
            if (std::string_view(child.name()) != "key") return std::nullopt;
            key = leafText(child);
            if (!key) return std::nullopt;
            continue;
        }
        Read value = readValue(child, depth + 1);
        if (!value) return std::nullopt;
        if (const auto it = index.find(*key); it != index.end()) {
            entries[it->second].second = std::move(*value);
        } else {
            // The index is the size before the append, and the key is copied here because the next
            // line moves it. For keys a, b, a the index holds a at 0 and b at 1, so the third
            // value replaces entry 0.
            index.emplace(*key, entries.size());
            entries.emplace_back(std::move(*key), std::move(*value));
        }
        // Moving the string out leaves the optional engaged, so without the reset the next key
        // element would be read as a value.
        key.reset();
    }
    if (key) return std::nullopt;
    return PlistValue::makeDictionary(std::move(entries));
}

struct ElementKind {
    std::string_view name;
    Read (*read)(Node, int);
};

// Names match exactly, including case. A key element is not listed, so one standing where a value
// belongs is a fault.
constexpr ElementKind kElements[] = {
    {"dict", readDictionary}, {"array", readArray}, {"string", readString},
    {"integer", readInteger}, {"real", readReal},   {"true", readTrue},
    {"false", readFalse},     {"date", readString}, {"data", readData},
};

Read readValue(Node node, int depth)
{
    // The value directly under plist has depth 0, so depth 256 is read and 257 is refused; this
    // also bounds the recursion.
    if (depth > kMaxDepth) return std::nullopt;
    const std::string_view name = node.name();
    for (const ElementKind& kind : kElements) {
        if (kind.name == name) return kind.read(node, depth);
    }
    return std::nullopt;
}

} // namespace

PlistValue parse(std::string_view xml)
{
    pugi::xml_document doc;
    // Without the second flag pugixml drops text that is only white space, and a string holding
    // one space would read as empty. With it such text is kept only as its parent's sole child, so
    // indentation between elements stays out of the tree.
    constexpr unsigned kFlags = pugi::parse_default | pugi::parse_ws_pcdata_single;
    if (!doc.load_buffer(xml.data(), xml.size(), kFlags)) return {};
    Node root;
    for (Node child : elementChildren(doc)) {
        // pugixml accepts several top-level elements, so a second one is refused here.
        if (root) return {};
        root = child;
    }
    if (!root || std::string_view(root.name()) != "plist") return {};
    Node valueNode;
    for (Node child : elementChildren(root)) {
        if (valueNode) return {};
        valueNode = child;
    }
    if (!valueNode) return {};
    Read value = readValue(valueNode, 0);
    return value ? std::move(*value) : PlistValue{};
}

} // namespace eng::plistxml
