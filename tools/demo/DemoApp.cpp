/*
 * Builds a one-scene engine demo and takes it down again. Launching writes the assets to a folder,
 * loads the sprite sheet from it, builds the scene and hands that scene to the director. From then
 * on repeating actions drive the motion, and a tap on the button comes back through buttonTapped,
 * which updates the label. The scene owns the node tree, so the raw pointers to label and button
 * are good only while it lives.
 */
#include "DemoApp.h"

#include "DemoAssets.h"

#include "actions/Animate.h"
#include "actions/FadeActions.h"
#include "actions/Repeat.h"
#include "actions/RotateActions.h"
#include "actions/Sequence.h"
#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "render/Animation.h"
#include "render/SpriteFrameCache.h"

#include <algorithm>
#include <filesystem>

namespace demo {

DemoApp::~DemoApp()
{
    // The director is reset before the folder goes, so the running scene is let go while its files
    // still exist. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    eng::Director::instance().reset();
    if (!assetFolder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(assetFolder_, ec);
    }
}

bool DemoApp::applicationDidFinishLaunching()
{
    // This has to come first, because the names loaded below are found through the search path it
    // adds. The folder is remembered before the sheet is tried, so the destructor removes it even
    // if launching fails.
    assetFolder_ = writeDemoAssets();
    if (assetFolder_.empty() || !eng::SpriteFrameCache::instance().addSpriteFramesWithFile("demo_sheet.plist")) {
        return false;
    }
    eng::AudioEngine::instance().preloadEffect("demo_beep.wav");
    buildScene();
    eng::Director::instance().runWithScene(scene_.get());
    return true;
}

void DemoApp::applicationDidEnterBackground() { eng::Director::instance().pause(); }

void DemoApp::applicationWillEnterForeground() { eng::Director::instance().resume(); }

// The play field is 320 x 180 points, magnified by the largest whole number
// that fits the window, from the bottom-left corner.
void DemoApp::buildScene()
{
    const eng::Size window = eng::Director::instance().getWinSizeInPixels();
    // A 1000 x 700 window gives min(3.125, 3.88), cut to 3; a window smaller than the field would
    // give 0, which max raises to 1.
    const int scale = std::max(1, int(std::min(window.width / kFieldWidth, window.height / kFieldHeight)));
    scene_ = eng::Scene::create();
    scene_->setScale(float(scale));

    for (int i = 0; i < 12; ++i) {
        const eng::RefPtr<eng::Sprite> star = eng::Sprite::createWithSpriteFrameName("star.png");
        // The remainders scatter the stars repeatably inside the field: star 5 lands at x = 20 +
        // 335 % 290 = 65 and y = 20 + 205 % 150 = 75.
        star->setPosition(float(20 + (i * 67) % 290), float(20 + (i * 41) % 150));
        star->setOpacity(std::uint8_t(80 + (i * 37) % 170));
        // The fade-out lasts 0.5 to 0.9 seconds depending on i % 5, so neighbouring stars drift
        // out of step.
        star->runAction(
            eng::RepeatForever::create(eng::Sequence::create({eng::FadeTo::create(0.5f + 0.1f * float(i % 5), 40),
                                                              eng::FadeTo::create(0.7f, 255)})
                                           .get())
                .get());
        scene_->addChild(star.get());
    }

    const eng::RefPtr<eng::Sprite> ship = eng::Sprite::createWithSpriteFrameName("ship.png");
    ship->setPosition(80, 100);
    ship->setScale(2);
    ship->runAction(eng::RepeatForever::create(eng::RotateBy::create(4, 360).get()).get());
    scene_->addChild(ship.get());

    std::vector<eng::RefPtr<eng::SpriteFrame>> frames;
    for (const char* name : {"walk-1.png", "walk-2.png", "walk-3.png", "walk-4.png"}) {
        frames.emplace_back(eng::SpriteFrameCache::instance().getSpriteFrameByName(name));
    }
    const eng::RefPtr<eng::Sprite> walker = eng::Sprite::createWithSpriteFrame(frames.front().get());
    walker->setPosition(240, 100);
    walker->setScale(3);
    walker->runAction(eng::RepeatForever::create(
                          eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, 0.15f).get()).get())
                          .get());
    scene_->addChild(walker.get());

    const eng::RefPtr<eng::LabelBMFont> title = eng::LabelBMFont::create("ENGINE DEMO", "demo_font.fnt");
    if (title) {
        title->setPosition(kFieldWidth / 2, 160);
        title->setScale(2);
        scene_->addChild(title.get());
    }
    const eng::RefPtr<eng::LabelBMFont> counter = eng::LabelBMFont::create("TAPS: 0", "demo_font.fnt");
    if (counter) {
        counter->setPosition(kFieldWidth / 2, 20);
        scene_->addChild(counter.get());
        counter_ = counter.get();
    }

    const eng::RefPtr<eng::MenuItemImage> button = eng::MenuItemImage::createWithFrameNames(
        "button.png", "button-down.png", "", eng::MenuItem::bind(this, &DemoApp::buttonTapped));
    button->setPosition(kFieldWidth / 2, 45);
    button_ = button.get();
    scene_->addChild(eng::Menu::create({button.get()}).get());
}

void DemoApp::buttonTapped(eng::MenuItem* item)
{
    (void)item;
    ++taps_;
    eng::AudioEngine::instance().playEffect("demo_beep.wav");
    if (counter_ != nullptr) counter_->setString("TAPS: " + std::to_string(taps_));
}

eng::Vec2 DemoApp::buttonInWindow() const
{
    if (button_ == nullptr) return {};
    return button_->convertToWorldSpace({button_->getContentSize().width / 2, button_->getContentSize().height / 2});
}

} // namespace demo
