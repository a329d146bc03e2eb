// Reading the generated asset folder in tests: where it is (beside the test
// program, <exe dir>/../assets), where the game's sources are (found from
// this file's own path), and small readers for the property lists, sheet
// frames and file headers the checks look at.
#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace assetcheck {

namespace fs = std::filesystem;

inline fs::path assetDir() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "assets"; }

// <repo>/src
inline fs::path sourceDir() { return fs::path(ASTRO_SOURCE_ROOT) / "src"; }

inline std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A property-list value: text (strings, integers and reals as written),
// or a dictionary.
struct PlistValue {
    std::string text;
    std::map<std::string, PlistValue> dict;
    bool isDict = false;
};

inline PlistValue readNode(const pugi::xml_node& node)
{
    PlistValue v;
    if (std::string(node.name()) == "dict") {
        v.isDict = true;
        for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key"))
            v.dict[key.child_value()] = readNode(key.next_sibling());
    } else {
        v.text = node.child_value();
    }
    return v;
}

// The root dictionary; empty when the file is missing or not a plist.
inline PlistValue readPlist(const fs::path& path)
{
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return {};
    return readNode(doc.child("plist").first_child());
}

struct Frame {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Sheet {
    std::map<std::string, Frame> frames;
    std::string texture;
};

inline Sheet readSheet(const std::string& language)
{
    const PlistValue root = readPlist(assetDir() / ("sprites_" + language + ".plist"));
    Sheet sheet;
    const auto frames = root.dict.find("frames");
    if (frames != root.dict.end())
        for (const auto& [name, f] : frames->second.dict) {
            const auto number = [&](const char* key) {
                const auto it = f.dict.find(key);
                return it == f.dict.end() ? -1 : std::stoi(it->second.text);
            };
            sheet.frames[name] = {number("x"), number("y"), number("w"), number("h")};
        }
    const auto meta = root.dict.find("metadata");
    if (meta != root.dict.end() && meta->second.dict.count("textureFileName") != 0)
        sheet.texture = meta->second.dict.at("textureFileName").text;
    return sheet;
}

// Width and height from a PNG header; 0 x 0 when it is not a PNG.
inline std::pair<int, int> pngSize(const fs::path& path)
{
    const std::string data = readFile(path);
    if (data.size() < 24 || data.compare(1, 3, "PNG") != 0) return {0, 0};
    const auto be32 = [&](std::size_t at) {
        return int(std::uint8_t(data[at])) << 24 | int(std::uint8_t(data[at + 1])) << 16 |
               int(std::uint8_t(data[at + 2])) << 8 | int(std::uint8_t(data[at + 3]));
    };
    return {be32(16), be32(20)};
}

// The animation lists: every <name>.plist that is neither a sprite sheet
// nor the sound catalogue.
inline std::vector<fs::path> animationLists()
{
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(assetDir())) {
        const fs::path p = entry.path();
        const std::string stem = p.stem().string();
        if (p.extension() == ".plist" && stem.rfind("sprites_", 0) != 0 && stem != "soundeffects") out.push_back(p);
    }
    return out;
}

// Frame names of one animation entry: prefix + token + ".png" per token.
inline std::vector<std::string> animationFrames(const PlistValue& entry)
{
    std::vector<std::string> out;
    const auto prefix = entry.dict.find("filenamePrefix");
    const auto frames = entry.dict.find("animationFrames");
    if (prefix == entry.dict.end() || frames == entry.dict.end()) return out;
    std::stringstream tokens(frames->second.text);
    std::string token;
    while (std::getline(tokens, token, ','))
        if (!token.empty()) out.push_back(prefix->second.text + token + ".png");
    return out;
}

} // namespace assetcheck
