// The layer on which one level is played. Each of the 32 levels only names
// its background picture and its entries; this class owns the ship and
// every object in play as children, steps them 60 times a second, scrolls
// the three background layers against the ship, releases the entries on a
// chain of delays, shows floating score pictures, and decides when the level
// is complete.
#pragma once

#include "core/Layer.h"
#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"
#include "manager/PlayEvents.h"
#include "objects/HitField.h"
#include "objects/ShotGrid.h"
#include "render/RenderTarget.h"

#include <string>
#include <vector>

class GameCharacter;

class GameLevel : public eng::Layer, public HitField {
  public:
    // Node tags and z-orders of the level's own children.
    static constexpr int kShipZ = 47988;
    static constexpr int kDetectionGridZ = 1000;
    static constexpr int kSpaceTag = 1966;
    static constexpr int kStarsTag = 1967;
    static constexpr int kLevelPictureTag = 1968;
    static constexpr int kPointsZ = 100000;

    // The node as a GameLevel, or null, without a dynamic_cast.
    static GameLevel* from(eng::Node* node)
    {
        return node != nullptr && node->classMark() == kClassMark ? static_cast<GameLevel*>(node) : nullptr;
    }

    GameLevel() { setClassMark(kClassMark); }
    static eng::RefPtr<GameLevel> create();
    bool init() override;

    virtual const char* getBackgroundImage() const { return backgroundImage.c_str(); }
    virtual void setBackgroundImage(const char* name) { backgroundImage = name ? name : ""; }
    virtual const std::vector<std::string>& getLevelObjects() const { return levelObjects; }
    virtual void setLevelObjects(std::vector<std::string> entries) { levelObjects = std::move(entries); }

    void renderBackground(float dt = 0);
    void renderShuttle();
    void renderDetectionGrid();
    void spawnShuttle();
    void connectControlsWithDPad(eng::VirtualJoystick* joystick, eng::VirtualButton* bButton,
                                 eng::VirtualButton* aButton);
    // Where the level reports its win and the ship's ready sign, handed on
    // to the ship and to every object the level releases. Borrowed from the
    // game scene that holds the level; null in a level without one.
    void setPlayEvents(PlayEvents* events);
    PlayEvents* getPlayEvents() const { return playEvents; }
    // No child tagged 10001..19999 (hostile) or 50101..50199 (astronauts).
    bool allCleared() const;
    void showPoints(int points, eng::Vec2 position);

    void nextEnemy(float dt = 0);
    void levelProceed();
    void pause(float delay);
    void levelProgressCheck(float dt = 0);
    void callLevelCompleted(float dt = 0);
    void blinkReady(float dt = 0);
    // The per-frame step (every 1/60 s).
    void step(float dt);
    // The shots and the ship are binned once per step for all the objects
    // it steps (and kept up with the list), so that no enemy's hit test
    // walks the whole list.
    bool handsOut(const GameObjectList& objects) const override;
    void shotsMeeting(const eng::Rect& box, const ShotGrid::Order* after, std::vector<ShotGrid::Item>& out) override;
    const std::vector<GameCharacter*>& ships() const override { return ships_; }

    static std::vector<std::string> componentsSeparatedByCharactersInSet(const std::string& text,
                                                                         const char* separators);
    void createObject(int type, int position, int offset);

    // The area and level this level plays (0, 0 for a bare GameLevel). In the
    // boss level of every area but 3 and 8 the level picture stands fixed on
    // the bottom edge instead of scrolling.
    void setAreaAndLevel(int area, int level);
    int getArea() const { return areaNumber; }
    int getLevel() const { return levelNumber; }
    bool hasFixedLevelPicture() const;

    unsigned getEntryIndex() const { return entryIndex; }
    bool isWaitingForClear() const { return waitingForClear; }
    // The hidden collision render target (also the child with tag 51).
    eng::RenderTarget* getDetectionGrid() const override { return detectionGrid.get(); }

  protected:
    eng::Size screenSize;
    unsigned entryIndex = 0;
    bool waitingForClear = false;
    std::string backgroundImage;
    std::vector<std::string> levelObjects;
    eng::RefPtr<eng::RenderTarget> detectionGrid;
    int areaNumber = 0;
    int levelNumber = 0;

    void childAdded(eng::Node* child) override;
    void childRemoved(eng::Node* child) override;

  private:
    PlayEvents* playEvents = nullptr;

    // Acts on an entry's delay; true when the next entry follows at once.
    bool applyDelay(int delay);
    void scrollBackgrounds();

    // A child that joined or left the list during the step, for the list
    // the step hands out to catch up with before the next object's turn.
    struct ListChange {
        eng::RefPtr<eng::Node> joined; // null for a child that left
        const eng::Node* left = nullptr;
        ShotGrid::Order order;
    };
    static constexpr ShotGrid::Slot kNoSlot = ~ShotGrid::Slot(0);

    // Applies the changes since the last object's turn.
    void catchUp();
    void join(const eng::RefPtr<eng::Node>& node, const ShotGrid::Order& order);
    void leave(const eng::Node* node, const ShotGrid::Order& order);
    // The entry of the handed-out list at that place in the order, or npos.
    std::size_t entryAt(const ShotGrid::Order& order, const eng::Node* node) const;
    void pickShot(std::size_t entry);

    // The step's walk over the characters, kept between steps (empty) so
    // that a step does not allocate.
    GameObjectList stepWalk_;
    // The list the step hands out: the level's characters, in the list's
    // order, as they stood when the turn of the object being stepped began.
    // A character that leaves empties its entry (the objects skip empty
    // entries as they skip other nodes); one that joins is put in its
    // place. With each entry, its place in the order and its slot in the
    // shot grid.
    GameObjectList handed_;
    std::vector<ShotGrid::Order> handedOrder_;
    std::vector<ShotGrid::Slot> handedSlot_;
    std::vector<GameCharacter*> ships_;
    std::vector<ListChange> changes_;
    bool stepping_ = false;
    // The handed-out list's shots (and the ship, answered always), binned
    // when first asked for.
    bool shotsPicked_ = false;
    ShotGrid shotGrid_;

    // GameCharacter's mark is 1, GameScene's 3.
    static constexpr std::uint8_t kClassMark = 2;
};
