/*
 * Turns the rows of an animation table into property lists, one file per list name. Loading checks
 * each row and expands its repeat groups, so writing deals with plain frame tokens only. Writing
 * looks up every frame in the picture table while it builds the lists in memory, and opens the
 * output files after that, so a missing frame stops the run before any list is written.
 */
#include "AnimationCatalogue.h"

#include "PlistNode.h"
#include "TableReader.h"

#include <stdexcept>

// Walks the text once and steps over commas, so empty entries vanish. For example "a1,(b,c)*2"
// gives a1, b, c, b, c.
std::vector<std::string> AnimationCatalogue::expandFrames(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ',') {
            ++i;
            continue;
        }
        if (text[i] == '(') {
            // The first closing bracket ends the group, so groups cannot be nested: the inner text
            // would lack its own bracket and throw.
            const std::size_t close = text.find(')', i);
            if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '*')
                throw std::runtime_error("frame group must read (a,b,...)*n: " + text);
            std::size_t end = close + 2;
            while (end < text.size() && text[end] != ',')
                ++end;
            const int times = std::stoi(text.substr(close + 2, end - close - 2));
            const std::vector<std::string> group = expandFrames(text.substr(i + 1, close - i - 1));
            for (int t = 0; t < times; ++t)
                out.insert(out.end(), group.begin(), group.end());
            i = end;
            continue;
        }
        std::size_t end = text.find(',', i);
        if (end == std::string::npos) end = text.size();
        out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

AnimationCatalogue AnimationCatalogue::load(const std::string& path)
{
    AnimationCatalogue cat;
    for (const TableRow& row : TableReader::read(path)) {
        if (row.fields.size() != 5)
            throw std::runtime_error(row.where() + ": expected list, animation, delay, prefix, frames");
        const std::string prefix = row.fields[3] == "-" ? std::string() : row.fields[3];
        AnimationRecipe a{row.fields[0], row.fields[1], row.fields[2], prefix, expandFrames(row.fields[4]),
                          row.where()};
        // The number is parsed for this check alone. The recipe keeps the delay as text, and it is
        // written out just as the table has it.
        if (std::stod(a.delay) <= 0) throw std::runtime_error(row.where() + ": delay must be positive");
        cat.animations_.push_back(std::move(a));
    }
    return cat;
}

void AnimationCatalogue::write(const std::string& outDir, const PictureCatalogue& pictures) const
{
    std::map<std::string, PlistNode> lists;
    for (const AnimationRecipe& a : animations_) {
        std::string joined;
        for (const std::string& token : a.frames) {
            const std::string frame = a.prefix + token + ".png";
            if (pictures.find(frame) == nullptr)
                throw std::runtime_error(a.where + ": " + a.name + " names the missing frame " + frame);
            joined += (joined.empty() ? "" : ",") + token;
        }
        // Rows of one list need not stand together; the dictionary is created at the first row and
        // found again for later ones.
        auto it = lists.find(a.list);
        if (it == lists.end()) it = lists.emplace(a.list, PlistNode::dictionary()).first;
        PlistNode& entry = it->second.add(a.name, PlistNode::dictionary());
        entry.add("delay", PlistNode::string(a.delay));
        entry.add("filenamePrefix", PlistNode::string(a.prefix));
        entry.add("animationFrames", PlistNode::string(joined));
    }
    for (const auto& [list, root] : lists)
        root.writeFile(outDir + "/" + list + ".plist");
}
