// The five story panels to "bgm_story_title.mp4". Each panel is a picture
// standing on a band of caption text; captions share one place, so each
// fades in where the one before faded out. Timetable from the start of the
// scene: panel 101 at 0 s, 102 at 4 s, 103 at 22 s, 104 at 27 s, 105 at
// 32 s, the white cover fades in from 37.5 s and the title scene takes over
// at 38 s, half-way through that fade. The skip button (top right, fading in
// over the first second) and the keyboard (Enter, Space or Escape) leave at
// once and mark the story as skipped.
#pragma once

#include "render/Menu.h"
#include "render/Sprite.h"
#include "ui/KeyboardLayer.h"

class StoryLayer : public KeyboardLayer {
  public:
    static constexpr int kSkipTag = 100; // the menu and its button
    static constexpr int kSkipZ = 100;
    static constexpr int kWhiteZ = 50; // above the batch, below the skip button
    static constexpr float kStory102Seconds = 4.0f;
    static constexpr float kStory103Seconds = 22.0f;
    static constexpr float kStory104Seconds = 27.0f;
    static constexpr float kStory105Seconds = 32.0f;
    static constexpr float kWhiteSeconds = 37.5f;
    static constexpr float kTitleSeconds = 38.0f;

    // Sprites of each panel; every one is a child of the batch, or null when
    // its frame is missing or the panel has been removed.
    struct Panel101 {
        eng::Sprite* picture = nullptr;
        eng::Sprite* captionA = nullptr;
        eng::Sprite* window1 = nullptr;
        eng::Sprite* window2 = nullptr;
    };
    struct Panel102 {
        eng::Sprite* picture = nullptr;
        eng::Sprite* captionA = nullptr;
        eng::Sprite* neptune = nullptr;
        eng::Sprite* captionB = nullptr;
        eng::Sprite* uranus = nullptr;
        eng::Sprite* captionC = nullptr;
        eng::Sprite* overlay = nullptr;
    };
    struct PictureAndCaption {
        eng::Sprite* picture = nullptr;
        eng::Sprite* captionA = nullptr;
    };
    struct Panel105 {
        eng::Sprite* picture = nullptr;
        eng::Sprite* captionA = nullptr;
        eng::Sprite* ship = nullptr;
        eng::Sprite* flame = nullptr;
    };

    static eng::RefPtr<StoryLayer> create();
    bool init() override;

    // Panel steps and the end of the story; each timer runs once.
    void showStory101();
    void showStory102(float dt = 0);
    void showStory103(float dt = 0);
    void showStory104(float dt = 0);
    void showStory105(float dt = 0);
    void showWhite(float dt = 0);
    void gotoTitleScene(float dt = 0);
    void skipButtonTap(eng::MenuItem* item = nullptr);

    [[nodiscard]] eng::Node* getSpriteBatch() const { return spriteBatch; }
    [[nodiscard]] eng::Sprite* getTextBand() const { return textBand; }
    [[nodiscard]] const Panel101& getPanel101() const { return story101; }
    [[nodiscard]] const Panel102& getPanel102() const { return story102; }
    [[nodiscard]] const PictureAndCaption& getPanel103() const { return story103; }
    [[nodiscard]] const PictureAndCaption& getPanel104() const { return story104; }
    [[nodiscard]] const Panel105& getPanel105() const { return story105; }
    [[nodiscard]] eng::Sprite* getWhite() const { return white; }
    [[nodiscard]] eng::MenuItem* getSkipButton() const { return skipButton; }

  protected:
    void onMenuKey(MenuKey key) override;

  private:
    // A transparent sprite of the frame in the batch.
    eng::Sprite* addPanelSprite(const char* frame, eng::Vec2 pos);
    eng::Vec2 captionPosition() const;
    // Centred on x, standing on the text band.
    eng::Vec2 picturePosition(float pictureHeight) const;
    // Removes the sprite from the batch with clean-up and forgets it.
    void removePanelSprite(eng::Sprite*& sprite);

    eng::Node* spriteBatch = nullptr; // child: the batch holding every panel sprite
    eng::Size screenSize;
    eng::Sprite* textBand = nullptr; // child of the batch
    Panel101 story101;
    Panel102 story102;
    PictureAndCaption story103;
    PictureAndCaption story104;
    Panel105 story105;
    eng::Sprite* white = nullptr;        // child
    eng::MenuItem* skipButton = nullptr; // child of the skip menu
    bool leaving = false;                // the title scene has been asked for
};
