// The announcement of a new record on the tally and the game-over screen:
// "NEW HIGH SCORE", or "NEW BEST" followed by the level ("NEW BEST 3-2"),
// centred as one line. It only adds pictures; nothing waits for it.
#pragma once

#include "core/Node.h"

#include <string>

struct RecordNews {
    const char* picture = nullptr;
    std::string level; // "3-2" after the picture, or empty

    static RecordNews highScore() { return {"Text-NewHighScore.png", {}}; }
    static RecordNews levelBest(int area, int level)
    {
        std::string text = std::to_string(area);
        text += '-';
        text += std::to_string(level);
        return {"Text-NewBest.png", text};
    }
};

// Adds the line to `parent` centred on `centre`; the node, or null when the
// picture is missing.
eng::Node* addRecordNews(eng::Node* parent, const RecordNews& news, eng::Vec2 centre, int z);
