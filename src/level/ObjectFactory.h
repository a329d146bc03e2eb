// The type table behind GameLevel::createObject and the level file: the one
// list of the kinds a level entry can create, each with the name the level
// file knows it by, its class, its first picture, its node tag and whether
// the factory sets its health. Plain data; each kind joins the table with
// one row in ObjectFactory.cpp.
#pragma once

#include "core/Geometry.h"
#include "objects/GameCharacter.h"
#include "objects/GameObjectType.h"

#include <optional>
#include <span>
#include <string_view>

class ObjectFactory {
  public:
    using CreateFunction = eng::RefPtr<GameCharacter> (*)();

    struct Row {
        GameObjectType type{};           // level entry type number
        const char* entryName = "";      // how levels.txt names the kind
        CreateFunction create = nullptr; // the class's own create()
        const char* firstFrame = "";     // sprite frame shown at creation
        int tag = 0;                     // tag base (addsEntryIndex) or the fixed tag
        bool addsEntryIndex = false;     // node tag = tag + the level's entry index
        bool presetsHealth = false;      // the factory sets kPresetHealth (astronaut, bosses)
    };

    // A picture built together with the body of some types (a boss's shine
    // or arms), added to the level after the body.
    struct ExtraPart {
        GameObjectType type{};
        const char* frame = "";
        eng::Vec2 position;
        eng::Vec2 anchor{0.5f, 0.5f};
        bool hidden = false;
        int zOrder = 0;
        int tag = 0;
    };

    static constexpr int kObjectZ = 10;
    // The health the factory gives the astronaut and the bosses, whatever
    // their initialisers set.
    static constexpr int kPresetHealth = 80;

    // The row for a type number, or null when the type creates nothing.
    static const Row* find(int type);
    // The row of the kind levels.txt names so, or null; the name is
    // case-sensitive.
    static const Row* named(std::string_view entryName);
    // The type number of the kind named so, for the level file's reader.
    static std::optional<int> typeNamed(std::string_view entryName);
    static std::span<const Row> rows();
    static std::span<const ExtraPart> extraParts();

    // The animation list ("<list>.plist") the objects of a kind build their
    // animations from, or null for a kind without one.
    static const char* animationListOf(GameObjectType type);
    // The kinds that join any level without an entry of their own: the bug a
    // scout releases and the power-ups a death drops.
    static std::span<const GameObjectType> unlistedKinds();
};
