/*
 * Turns a PlistValue tree into XML property list text by appending to one string. write() puts the
 * XML header and the plist element around the value, and appendValue() walks the tree, calling
 * itself for container items one tab deeper. Keys and leaf text go through appendElement(), which
 * escapes the text but writes the tag name as given.
 */
#include "data/PlistXml.h"

#include "data/NumberText.h"

namespace eng::plistxml {

namespace {

void appendEscaped(std::string& out, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        // A literal carriage return would come back as a line feed.
        case '\r':
            out += "&#13;";
            break;
        case '\t':
        case '\n':
            out += c;
            break;
        default:
            // The cast matters where char is signed: byte 0xC3, which starts many accented letters
            // in UTF-8, would be -61 there and be dropped as a control character.
            if (static_cast<unsigned char>(c) >= 0x20) out += c;
            break;
        }
    }
}

void appendElement(std::string& out, const std::string& pad, std::string_view tag, std::string_view text)
{
    out += pad;
    out += '<';
    out += tag;
    out += '>';
    appendEscaped(out, text);
    out += "</";
    out += tag;
    out += ">\n";
}

void appendValue(std::string& out, const PlistValue& value, int depth)
{
    const std::string pad(std::size_t(depth), '\t');
    switch (value.type()) {
    case PlistValue::Type::Null:
        break;
    case PlistValue::Type::String:
        appendElement(out, pad, "string", value.asString());
        break;
    case PlistValue::Type::Integer:
        appendElement(out, pad, "integer", std::to_string(value.asInt()));
        break;
    case PlistValue::Type::Real:
        appendElement(out, pad, "real", formatReal(value.asDouble()));
        break;
    case PlistValue::Type::Boolean:
        out += pad + (value.asBool() ? "<true/>\n" : "<false/>\n");
        break;
    case PlistValue::Type::Array:
        out += pad + "<array>\n";
        // A null item writes nothing, so the items after it move up: 1, null, 2 reads back as two
        // items.
        for (const PlistValue& item : value.items())
            appendValue(out, item, depth + 1);
        out += pad + "</array>\n";
        break;
    case PlistValue::Type::Dictionary:
        out += pad + "<dict>\n";
        for (const auto& [key, item] : value.entries()) {
            // The test comes before the key is written, because a key without a value makes
            // parse() reject the whole document.
            if (item.isNull()) continue;
            appendElement(out, pad + '\t', "key", key);
            appendValue(out, item, depth + 1);
        }
        out += pad + "</dict>\n";
        break;
    }
}

} // namespace

std::string write(const PlistValue& value)
{
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (value.isNull()) return out + "<plist version=\"1.0\"/>\n";
    out += "<plist version=\"1.0\">\n";
    appendValue(out, value, 0);
    out += "</plist>\n";
    return out;
}

} // namespace eng::plistxml
