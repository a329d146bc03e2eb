// The tally that closes a cleared level, added into the level (tag 100,
// z-order 54973). It plays the victory music, hands out achievements from
// the ratings stored before this clear, rates the level with one to three
// stars and stores the rating, shows "Area a-b Cleared" with the stars, and
// from 7.0 s on turns the fuel, the shields and the rescued astronauts into
// points one unit at a time. Then the game scene loads the next level, or
// the ending follows level 8-4.
#pragma once

#include "core/Layer.h"
#include "manager/PlayEvents.h"
#include "records/RecordKeeper.h"
#include "render/SpriteBatchNode.h"

#include <string>
#include <vector>

class LevelCompleteLayer : public eng::Layer {
  public:
    static constexpr int kStarsTag = 1;
    static constexpr int kStarsZ = 130;
    // The achievement banner and the announcement of new records.
    static constexpr int kBannerTag = 2;
    static constexpr int kNewsTag = 3;
    static constexpr int kNewsZ = 140;
    // Points per unit of fuel or shields, and per rescued astronaut.
    static constexpr long long kPointsPerUnit = 150;
    static constexpr long long kPointsPerAstronaut = 500;

    static eng::RefPtr<LevelCompleteLayer> create();
    // Where the end of the tally goes on any level but the last; borrowed
    // from the game scene.
    void setPlayEvents(PlayEvents* events) { playEvents = events; }
    bool init() override;

    // Victory music and achievements.
    void playVictory();

    // The tally's steps; every one cancels its own timer when it ends.
    void fuelPoints(float dt = 0);
    void fuelDrain(float dt = 0);
    void shieldPoints(float dt = 0);
    void shieldDrain(float dt = 0);
    void astronautPoints(float dt = 0);
    void astronautDrain(float dt = 0);

    // 1 for the clear, +1 without a lost ship, +1 with every astronaut rescued.
    [[nodiscard]] int getStars() const { return stars; }
    // The achievement identifiers this clear handed to GameManager.
    [[nodiscard]] const std::vector<std::string>& getAchievements() const { return achievements; }
    // What this clear brings to the player's records.
    [[nodiscard]] const LevelNews& getNews() const { return news; }

  private:
    void showBanner();
    void rateLevel();
    void showStars();
    void showRecords();
    void finishTally();

    eng::RefPtr<eng::SpriteBatchNode> spriteBatch; // made with the layer; nothing draws through it
    eng::Size screenSize;
    int stars = 1;
    std::vector<std::string> achievements;
    LevelNews news;
    PlayEvents* playEvents = nullptr; // borrowed from the game scene
};
