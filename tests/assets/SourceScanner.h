// Finds what the game's code asks of the assets: picture names in string
// literals (plain, or printf families such as "Fuel-%i.png"), the
// animations it loads by list and name, the sound keys it plays and the
// music files it starts. Comments and character literals are skipped.
#pragma once

#include "AssetFolder.h"

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace assetcheck {

struct SourceUses {
    std::set<std::string> pictures;                           // plain frame names
    std::set<std::string> families;                           // names holding a %i / %d
    std::set<std::pair<std::string, std::string>> animations; // (list, animation)
    std::set<std::string> catalogueAnimations;                // loadAnimation("...")
    std::set<std::string> soundKeys;                          // "SFX_..."
    std::set<std::string> music;                              // "*.mp4"

    void scan(const std::string& code)
    {
        struct Literal {
            std::size_t begin, end; // of the quoted text, quotes included
            std::string text;
        };
        std::vector<Literal> literals;
        std::string stripped; // the code with comments and literals blanked, for call matching
        for (std::size_t i = 0; i < code.size();) {
            if (code.compare(i, 2, "//") == 0) {
                const std::size_t end = code.find('\n', i);
                i = end == std::string::npos ? code.size() : end;
            } else if (code.compare(i, 2, "/*") == 0) {
                const std::size_t end = code.find("*/", i + 2);
                i = end == std::string::npos ? code.size() : end + 2;
            } else if (code[i] == '\'' || code[i] == '"') {
                const char quote = code[i];
                std::string text;
                std::size_t j = i + 1;
                for (; j < code.size() && code[j] != quote && code[j] != '\n'; ++j) {
                    if (code[j] == '\\' && j + 1 < code.size()) ++j;
                    text += code[j];
                }
                if (quote == '"') {
                    literals.push_back({stripped.size(), stripped.size() + 1, text});
                    stripped += '"';
                }
                i = j + 1;
            } else {
                stripped += code[i++];
            }
        }
        for (const Literal& l : literals)
            classify(l.text);
        // Calls: name ( "a" , "b" ) with the literals in order.
        std::size_t next = 0;
        const auto literalAt = [&](std::size_t& at, std::string& out) {
            while (at < stripped.size() && std::isspace(static_cast<unsigned char>(stripped[at])))
                ++at;
            if (at >= stripped.size() || stripped[at] != '"') return false;
            while (next < literals.size() && literals[next].begin < at)
                ++next;
            if (next >= literals.size() || literals[next].begin != at) return false;
            out = literals[next].text;
            ++at;
            return true;
        };
        const auto punct = [&](std::size_t& at, char c) {
            while (at < stripped.size() && std::isspace(static_cast<unsigned char>(stripped[at])))
                ++at;
            if (at >= stripped.size() || stripped[at] != c) return false;
            ++at;
            return true;
        };
        for (const std::string call : {"loadPlistForAnimationWithName", "loadAnimation"}) {
            for (std::size_t at = stripped.find(call); at != std::string::npos; at = stripped.find(call, at + 1)) {
                std::size_t p = at + call.size();
                std::string first, second;
                next = 0;
                if (!punct(p, '(') || !literalAt(p, first)) continue;
                if (call == "loadAnimation") {
                    if (punct(p, ')')) catalogueAnimations.insert(first);
                } else if (punct(p, ',') && literalAt(p, second) && punct(p, ')')) {
                    animations.insert({second, first});
                }
            }
        }
    }

    // Every .cpp and .h below root; nothing when root does not exist yet.
    void scanTree(const std::filesystem::path& root)
    {
        if (!std::filesystem::exists(root)) return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".cpp" || ext == ".h")) scan(readFile(entry.path()));
        }
    }

  private:
    static bool endsWith(const std::string& s, const std::string& tail)
    {
        return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    static bool only(const std::string& s, const char* extra)
    {
        for (const char c : s)
            if (!std::isalnum(static_cast<unsigned char>(c)) && std::string(extra).find(c) == std::string::npos)
                return false;
        return !s.empty();
    }

    void classify(const std::string& text)
    {
        if (endsWith(text, ".png") && only(text, "_%-.")) {
            // "%s%s.png" is the animation loader's own format, not a picture.
            if (text.find("%s") == std::string::npos)
                (text.find('%') == std::string::npos ? pictures : families).insert(text);
        } else if (text.rfind("SFX_", 0) == 0 && only(text, "_")) {
            soundKeys.insert(text);
        } else if (endsWith(text, ".mp4") && only(text, "_-.")) {
            music.insert(text);
        }
    }
};

} // namespace assetcheck
