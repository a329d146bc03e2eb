// The 32 level classes Area1_1 ... Area8_4. Each only names its background
// picture and its entries, both read from the level catalogue.
#pragma once

#include "level/GameLevel.h"
#include "levels/LevelCatalogue.h"

// Self is the class that derives from this template, which lets create() build that class and not
// the base. Area and Level are fixed at compile time and serve as the key into the catalogue.
template <class Self, int Area, int Level> class AreaLevel : public GameLevel {
  public:
    static eng::RefPtr<Self> create() { return eng::createWithInit<Self>(); }

    // Fails before the base is initialised if the catalogue has no such level, so a level missing
    // from the data file is refused here and does not start empty.
    bool init() override
    {
        const LevelDefinition* definition = LevelCatalogue::find(Area, Level);
        if (definition == nullptr || !GameLevel::init()) return false;
        setAreaAndLevel(Area, Level);
        // The pointer reaches into the catalogue's own string, which stays in place once the file
        // has been loaded.
        setBackgroundImage(definition->background.c_str());
        setLevelObjects(LevelCatalogue::entryTexts(*definition));
        return true;
    }
};

// Each class passes itself and its numbers to the template. The factory table in Areas.cpp picks a
// class by its name's position, while init() picks the data by these numbers, so both must agree:
// a wrong number here would load another level's background and entries under this name.
class Area1_1 : public AreaLevel<Area1_1, 1, 1> {};
class Area1_2 : public AreaLevel<Area1_2, 1, 2> {};
class Area1_3 : public AreaLevel<Area1_3, 1, 3> {};
class Area1_4 : public AreaLevel<Area1_4, 1, 4> {};
class Area2_1 : public AreaLevel<Area2_1, 2, 1> {};
class Area2_2 : public AreaLevel<Area2_2, 2, 2> {};
class Area2_3 : public AreaLevel<Area2_3, 2, 3> {};
class Area2_4 : public AreaLevel<Area2_4, 2, 4> {};
class Area3_1 : public AreaLevel<Area3_1, 3, 1> {};
class Area3_2 : public AreaLevel<Area3_2, 3, 2> {};
class Area3_3 : public AreaLevel<Area3_3, 3, 3> {};
class Area3_4 : public AreaLevel<Area3_4, 3, 4> {};
class Area4_1 : public AreaLevel<Area4_1, 4, 1> {};
class Area4_2 : public AreaLevel<Area4_2, 4, 2> {};
class Area4_3 : public AreaLevel<Area4_3, 4, 3> {};
class Area4_4 : public AreaLevel<Area4_4, 4, 4> {};
class Area5_1 : public AreaLevel<Area5_1, 5, 1> {};
class Area5_2 : public AreaLevel<Area5_2, 5, 2> {};
class Area5_3 : public AreaLevel<Area5_3, 5, 3> {};
class Area5_4 : public AreaLevel<Area5_4, 5, 4> {};
class Area6_1 : public AreaLevel<Area6_1, 6, 1> {};
class Area6_2 : public AreaLevel<Area6_2, 6, 2> {};
class Area6_3 : public AreaLevel<Area6_3, 6, 3> {};
class Area6_4 : public AreaLevel<Area6_4, 6, 4> {};
class Area7_1 : public AreaLevel<Area7_1, 7, 1> {};
class Area7_2 : public AreaLevel<Area7_2, 7, 2> {};
class Area7_3 : public AreaLevel<Area7_3, 7, 3> {};
class Area7_4 : public AreaLevel<Area7_4, 7, 4> {};
class Area8_1 : public AreaLevel<Area8_1, 8, 1> {};
class Area8_2 : public AreaLevel<Area8_2, 8, 2> {};
class Area8_3 : public AreaLevel<Area8_3, 8, 3> {};
class Area8_4 : public AreaLevel<Area8_4, 8, 4> {};

// A new level of the class for (area, level); null outside 1..8 x 1..4.
eng::RefPtr<GameLevel> createAreaLevel(int area, int level);
