// The type table behind GameLevel::createObject: which class a level entry's
// type number creates, its first picture, its node tag and whether the
// factory sets its health. Plain data; each class joins the table with one
// row in ObjectFactory.cpp.
#pragma once

#include "core/Geometry.h"
#include "objects/GameCharacter.h"

#include <span>

class ObjectFactory {
  public:
    using CreateFunction = eng::RefPtr<GameCharacter> (*)();

    struct Row {
        int type = 0;                    // level entry type number
        CreateFunction create = nullptr; // the class's own create()
        const char* firstFrame = "";     // sprite frame shown at creation
        int tag = 0;                     // tag base (addsEntryIndex) or the fixed tag
        bool addsEntryIndex = false;     // node tag = tag + the level's entry index
        bool health80 = false;           // the factory sets health 80 (astronaut, bosses)
    };

    // A picture built together with the body of some types (a boss's shine
    // or arms), added to the level after the body.
    struct ExtraPart {
        int type = 0;
        const char* frame = "";
        eng::Vec2 position;
        eng::Vec2 anchor{0.5f, 0.5f};
        bool hidden = false;
        int zOrder = 0;
        int tag = 0;
    };

    static constexpr int kObjectZ = 10;

    // The row for a type number, or null when the type creates nothing.
    static const Row* find(int type);
    static std::span<const Row> rows();
    static std::span<const ExtraPart> extraParts();
};
