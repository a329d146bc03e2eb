// The ending, 98.5 s to "bgm_ending.mp4", with no input:
//   part 1 (0 s)   congratulations, three text cards, the ship crossing;
//   part 2 (16 s)  the ship flies in over a cheering crowd, its engine goes
//                  off, and everything pans down until the space background
//                  is centred;
//   part 3 (34 s)  the eight areas, one card every 6 s, each first in black
//                  and white and then in colour; the credits from 82 s;
// then (98.5 s) a fresh game and the title scene, with the story marked as
// skipped. Parts 1 and 2 live in the batch (z-order 500), the cards and
// credits directly in the layer above it.
#pragma once

#include "core/Layer.h"

class EndingLayer : public eng::Layer {
  public:
    static constexpr int kBatchZ = 500;
    // part1() sprites in the batch (the two congratulation pictures share 1002).
    static constexpr int kPart1Background = 1001;
    static constexpr int kPart1Congrats = 1002;
    static constexpr int kPart1Ship = 1006;
    // part2() sprites in the batch.
    static constexpr int kPart2Background = 2001;
    static constexpr int kPart2Crowd = 2004;
    static constexpr int kPart2Space = 2005;
    // Area N's cards: black and white tag 300 + 2N - 1, colour 300 + 2N
    // (z-orders 3000 + the same); the credits 317..320.
    static constexpr int kCardTagBase = 300;
    static constexpr int kCardZBase = 3000;
    static constexpr int kCreditsTag = 317;
    static constexpr int kCredits = 4;

    static constexpr float kPart2Seconds = 16.0f;
    static constexpr float kRemovePart2Seconds = 17.0f; // after part2()
    static constexpr float kPart3Delay = 1.0f;          // after removePart2()
    static constexpr float kCardSeconds = 5.0f;
    static constexpr float kTitleDelay = 16.5f; // after the credits start

    static eng::RefPtr<EndingLayer> create();
    bool init() override;

    void part1();
    void removePart1(float dt = 0);
    void part2(float dt = 0);
    void removePart2(float dt = 0);
    void part3(float dt = 0);
    void area1(float dt = 0);
    void area2(float dt = 0);
    void area3(float dt = 0);
    void area4(float dt = 0);
    void area5(float dt = 0);
    void area6(float dt = 0);
    void area7(float dt = 0);
    void area8(float dt = 0);
    void credits(float dt = 0);
    void gotoTitleScene(float dt = 0);

    [[nodiscard]] eng::Node* getSpriteBatch() const { return spriteBatch; }

    // Black and white and colour card tags of area n.
    static constexpr int blackAndWhiteTag(int n) { return kCardTagBase + 2 * n - 1; }
    static constexpr int colourTag(int n) { return kCardTagBase + 2 * n; }

  private:
    // Card n: removes card n - 1, shows area n, and schedules the next step.
    void showArea(int n);

    eng::Node* spriteBatch = nullptr; // child: batch over the sprite sheet
    eng::Size screenSize;
    eng::Vec2 centre;
    float cardTime = 0; // seconds an area card stays in colour before fading
};
