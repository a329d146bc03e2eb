// The heads-up display of the in-game scene (tag 8500, z-order 200): one row
// along the top edge with score, fuel and shields gauges, rescued
// astronauts, lives and the area-level number, a blinking intruder sign and
// the boss-life gauge. It polls GameManager every 1/60 s and redraws only
// what changed. The one thing it writes back: an extra life each time the
// score crosses a multiple of 100,000.
#pragma once

#include "core/Layer.h"
#include "render/LabelBMFont.h"
#include "render/Sprite.h"
#include "render/SpriteBatchNode.h"
#include "ui/HUDLayout.h"

class HUDLayer : public eng::Layer {
  public:
    static constexpr int kCaptionTag = 1;
    static constexpr int kScoreLabelTag = 100;
    static constexpr int kAstronautLabelTag = 200;
    static constexpr int kLivesLabelTag = 300;
    static constexpr int kAreaLabelTag = 400;
    static constexpr int kFuelGaugeTag = 450;
    static constexpr int kShieldsGaugeTag = 500;
    static constexpr int kBossGaugeTag = 550;
    static constexpr int kIntruderSignTag = 666;
    static constexpr int kPictureZ = 120;
    static constexpr int kLabelZ = 1000;

    static eng::RefPtr<HUDLayer> create();
    bool init() override;

    // Every 1/60 s: each element whose GameManager value differs from the
    // one shown is redrawn.
    void refreshHUD(float dt = 0);

  private:
    void addCaptions(const HUDLayout& layout);
    void addGauges(const HUDLayout& layout);
    void addLabels(const HUDLayout& layout);
    void refreshScore(long long score);
    void refreshIntruderAlert(bool alert);
    static void showFrame(eng::Sprite* sprite, const char* format, int index);

    eng::SpriteBatchNode* captionBatch = nullptr; // child
    eng::Size screenSize;
    long long lastScore = 0;
    int lastLives = 0;
    bool lastIntruderAlert = false;
    int lastFuel = 0;
    int lastShields = 0;
    int lastAstronauts = 0;
    int lastArea = 0;
    int lastLevel = 0;
    int lastBossLife = 0;
    bool lastShowBossLife = false;

    // Children of the layer; null when their picture or font is missing.
    eng::Sprite* intruderSign = nullptr;
    eng::Sprite* fuelGauge = nullptr;
    eng::Sprite* shieldsGauge = nullptr;
    eng::Sprite* bossGauge = nullptr;
    eng::LabelBMFont* scoreLabel = nullptr;
    eng::LabelBMFont* astronautLabel = nullptr;
    eng::LabelBMFont* livesLabel = nullptr;
    eng::LabelBMFont* areaLabel = nullptr;
};
