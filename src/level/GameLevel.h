// The layer on which one level is played, made from the level's definition
// in the catalogue (its area and level, background picture and entries).
// It owns the ship and every object in play as children, steps them 60
// times a second, scrolls the three background layers against the ship,
// releases the entries on a chain of delays, shows floating score pictures,
// and decides when the level is complete.
#pragma once

#include "core/Layer.h"
#include "input/VirtualButton.h"
#include "input/VirtualJoystick.h"
#include "levels/LevelFile.h"
#include "manager/PlayEvents.h"
#include "objects/HitField.h"
#include "objects/ShotGrid.h"
#include "render/RenderTarget.h"

#include <string>
#include <vector>

class GameCharacter;
class Shuttle;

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
    // The level of this definition; null when the layer cannot be made.
    static eng::RefPtr<GameLevel> create(LevelDefinition definition);
    // A bare level: area and level 0, no picture, no entries.
    static eng::RefPtr<GameLevel> create();
    bool init(LevelDefinition definition);
    bool init() override;

    const LevelDefinition& getDefinition() const { return definition_; }
    const std::string& getBackgroundImage() const { return definition_.background; }
    // Index 0 first; the stream never releases it.
    const std::vector<LevelEntry>& getLevelEntries() const { return definition_.entries; }

    // The level's ship while it is alive and in the level, or null.
    Shuttle* getShip() const;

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

    void createObject(int type, int position, int offset);

    // The area and level this level plays (0, 0 for a bare GameLevel). In the
    // boss level of an area whose row says so the level picture stands fixed
    // on the bottom edge instead of scrolling.
    int getArea() const { return definition_.area; }
    int getLevel() const { return definition_.level; }
    bool hasFixedLevelPicture() const;

    unsigned getEntryIndex() const { return entryIndex; }
    bool isWaitingForClear() const { return waitingForClear; }
    // The hidden collision render target (also the child with tag 51).
    eng::RenderTarget* getDetectionGrid() const override { return detectionGrid.get(); }

  protected:
    eng::Size screenSize;
    unsigned entryIndex = 0;
    bool waitingForClear = false;
    LevelDefinition definition_;
    eng::RefPtr<eng::RenderTarget> detectionGrid;

    void childAdded(eng::Node* child) override;
    void childRemoved(eng::Node* child) override;

  private:
    PlayEvents* playEvents = nullptr;
    // Made by renderShuttle() and owned as a child under kShipTag.
    eng::WeakRef<Shuttle> ship_;

    // Reads the animation lists of every kind this level can release, so
    // that no step waits on a list's file the first time a kind appears.
    void loadAnimationLists() const;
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
