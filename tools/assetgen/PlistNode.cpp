/*
 * Builds a property list as a tree of values and writes it out as XML. Callers make nodes through
 * the factories, which set the kind, fill containers with add() or push(), and finish with
 * document() or writeFile(). Containers hold their children by value, and write() walks the tree
 * with one more tab per level.
 */
#include "PlistNode.h"

#include <fstream>
#include <stdexcept>

namespace {

// Each source character is looked at once, so the ampersand of an inserted entity is not escaped
// again. Quotes may stay, since the text lands between tags and not in attributes.
std::string escape(const std::string& s)
{
    std::string out;
    for (const char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

} // namespace

PlistNode PlistNode::string(std::string s)
{
    PlistNode n;
    n.kind_ = Kind::String;
    n.text_ = std::move(s);
    return n;
}

PlistNode PlistNode::integer(std::int64_t i)
{
    PlistNode n;
    n.kind_ = Kind::Integer;
    n.integer_ = i;
    return n;
}

PlistNode PlistNode::dictionary()
{
    PlistNode n;
    n.kind_ = Kind::Dictionary;
    return n;
}

PlistNode PlistNode::array()
{
    PlistNode n;
    n.kind_ = Kind::Array;
    return n;
}

PlistNode& PlistNode::add(std::string key, PlistNode value)
{
    entries_.emplace_back(std::move(key), std::move(value));
    // The reference points into the vector, so a later add() on the same node may invalidate it.
    // Finish filling a nested value before adding its next sibling.
    return entries_.back().second;
}

void PlistNode::push(PlistNode value) { items_.push_back(std::move(value)); }

void PlistNode::write(std::string& out, int depth) const
{
    const std::string pad(std::size_t(depth), '\t');
    switch (kind_) {
    case Kind::String:
        out += pad + "<string>" + escape(text_) + "</string>\n";
        break;
    case Kind::Integer:
        out += pad + "<integer>" + std::to_string(integer_) + "</integer>\n";
        break;
    case Kind::Dictionary:
        out += pad + "<dict>\n";
        for (const auto& [key, value] : entries_) {
            out += pad + "\t<key>" + escape(key) + "</key>\n";
            // The value is written one level deeper than the dictionary, which lines it up with
            // its key.
            value.write(out, depth + 1);
        }
        out += pad + "</dict>\n";
        break;
    case Kind::Array:
        out += pad + "<array>\n";
        for (const PlistNode& item : items_)
            item.write(out, depth + 1);
        out += pad + "</array>\n";
        break;
    }
}

std::string PlistNode::document() const
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    write(out, 0);
    out += "</plist>\n";
    return out;
}

void PlistNode::writeFile(const std::string& path) const
{
    // Binary mode keeps line ends as written, so the file has the same bytes on Windows as
    // elsewhere.
    std::ofstream out(path, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + path);
    out << document();
}
