/*
 * Runs the title screen and the small options screen, both built once in init() on one layer and
 * swapped by fading. The screen field tells which of them answers input, with Screen::Name while
 * the name entry or the online question lies on top; leaving is set before a scene change so that
 * a second tap or key cannot ask for another. What belongs to the hidden screen stays in the tree,
 * transparent and with its menus disabled. Touches that no menu takes start the game from the
 * title, and an idle wait, restarted by input, hands over to AttractMode.
 */
#include "scenes/TitleLayer.h"

#include "actions/Actions.h"
#include "manager/GameManager.h"
#include "manager/Progress.h"
#include "manager/Settings.h"
#include "scenes/AttractMode.h"
#include "scenes/NameEntryLayer.h"
#include "scenes/OnlineQuestionLayer.h"
#include "scenes/SceneSprites.h"
#include "ui/SaveProblemLine.h"

#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace {

constexpr const char* kTitleTrack = "bgm_title.mp4";
constexpr const char* kStoryTrack = "bgm_story_title.mp4";
constexpr const char* kTapSound = "SFX_TITLE_BUTTON_TAP";
constexpr int kBatchZ = 100;
constexpr int kPictureZ = 100;
constexpr int kButtonZ = 1000;
constexpr int kCoverZ = 1100;
// The same z as the batch with the background, so z alone does not put Back above it;
// buildOptionsScreen() adds it after the batch.
constexpr int kBackZ = 100;
constexpr int kOptionsZ = 120;
constexpr float kFlashSeconds = 0.5f;
constexpr float kBlinkSeconds = 0.5f;
constexpr unsigned kOffIndex = 1; // toggles: 0 shows "Toggle-On.png", 1 "Toggle-Off.png"

// The two pictures of a switch's caption, swapped by showSwitchFocus().
struct CaptionFrames {
    const char* highlighted;
    const char* plain;
};
struct PromptFrames {
    const char* normal;
    const char* selected;
};
constexpr PromptFrames kTouchPrompt{"TitleScene-TouchToStartText.png", "TitleScene-TouchToStartText-On.png"};
constexpr PromptFrames kKeyPrompt{"TitleScene-PressEnterText.png", "TitleScene-PressEnterText-On.png"};
constexpr CaptionFrames kSoundsCaption{"Text-Sounds-Yellow.png", "Text-Sounds.png"};
constexpr CaptionFrames kMusicCaption{"Text-Music-Yellow.png", "Text-Music.png"};

// Stops what each node was fading and fades it the other way.
// A button faded out leaves its menu too, so that its corner is free for
// the other screen's button there (Back and Replays, More and How to play).
void crossFade(std::initializer_list<eng::Node*> nodes, bool in)
{
    // Null entries are skipped, so callers can list buttons whose pictures may be missing. Nodes
    // whose parent is not a menu, such as the title in its batch, are only faded.
    for (eng::Node* node : nodes) {
        if (node == nullptr) continue;
        if (auto* menu = dynamic_cast<eng::Menu*>(node->getParent()); menu != nullptr) menu->setEnabled(in);
        // A fade still running from a quick change of screens would otherwise work against the new
        // one.
        node->stopAllActions();
        if (in)
            node->runAction(eng::FadeIn::create(TitleLayer::kCrossFadeSeconds).get());
        else
            node->runAction(eng::FadeOut::create(TitleLayer::kCrossFadeSeconds).get());
    }
}

} // namespace

eng::RefPtr<TitleLayer> TitleLayer::create() { return eng::createWithInit<TitleLayer>(); }

// The main screen is built before the options screen, and both before the name entry or the online
// question, which go on top. Music and screen size come ahead of the building, as the layouts read
// the size.
bool TitleLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    Progress().setGameOver(true);
    playTitleMusic();
    screenSize = GameManager::sharedGameManager()->contentSize();
    buildMainScreen();
    buildOptionsScreen();
    // At the top, above the title.
    const eng::Vec2 lineCentre{float(int(screenSize.width / 2)), screenSize.height - 8};
    if (eng::RefPtr<SaveProblemLine> line = SaveProblemLine::create(lineCentre))
        addChild(line.get(), SaveProblemLine::kZ);
    // Only one of the two is opened here. When the name is wanted, the online question waits until
    // nameEntryClosed() returns to the main screen.
    if (GameManager::sharedGameManager()->getRecords().wantsName())
        openNameEntry(Screen::Main);
    else
        askOnline();
    // The whole screen starts the game: this catches every tap the menus
    // (which come first) do not take, also on Start while its blink hides it.
    setTouchEnabled(true);
    restartIdleWait();
    return true;
}

void TitleLayer::showStartPrompt()
{
    // The cast gives null for a missing button as well, and the prompt is then left out.
    auto* start = dynamic_cast<eng::MenuItemImage*>(mainButtons[kStart]);
    if (start == nullptr) return;
    // Input other than touch counts as keys. Only the pictures of the existing button change, so
    // its callback and focus stay as they are.
    const bool keys = GameManager::sharedGameManager()->getInputInUse() != InputKind::Touch;
    scenes::showFrame(start->getNormalImage(), keys ? kKeyPrompt.normal : kTouchPrompt.normal);
    scenes::showFrame(start->getSelectedImage(), keys ? kKeyPrompt.selected : kTouchPrompt.selected);
}

void TitleLayer::restartIdleWait()
{
    // Taking the old timer off first makes the full kIdleSeconds count again from now.
    unschedule(&TitleLayer::idleWaitOver);
    schedule(&TitleLayer::idleWaitOver, kIdleSeconds);
}

void TitleLayer::idleWaitOver(float /*dt*/)
{
    unschedule(&TitleLayer::idleWaitOver);
    // The wait also runs out on the options screen or under the name entry. It then simply starts
    // again, so the demonstration begins only from the title.
    if (leaving || !titleScreenShown()) {
        restartIdleWait();
        return;
    }
    leaving = true;
    // Tells AttractMode whether keys were in use, by the same test that picks the start prompt.
    AttractMode::start(GameManager::sharedGameManager()->getInputInUse() != InputKind::Touch);
}

// Plays the title track after a skipped story or when the story track is already the current one,
// and the story track otherwise. A story watched to its end leaves its track current and the flag
// false, so the title track follows; with no current track and no skip, the story track plays.
void TitleLayer::playTitleMusic()
{
    GameManager* manager = GameManager::sharedGameManager();
    const char* current = manager->getCurrentTrackName();
    const bool skipped = manager->getStorySkipped();
    // strcmp must not be given null, so the check for a current track comes first.
    const bool storyTrackFirst = current != nullptr && std::strcmp(current, kStoryTrack) == 0;
    if (storyTrackFirst && !skipped)
        manager->playBackgroundTrack(kTitleTrack);
    else
        manager->playBackgroundTrack(skipped ? kTitleTrack : kStoryTrack);
    // The flag counts for one visit: left set, it would bring the title track again next time,
    // whatever happened in between.
    manager->setStorySkipped(false);
}

void TitleLayer::buildMainScreen()
{
    const float w = screenSize.width;
    const float h = screenSize.height;
    const float cx = w / 2;
    // The lower row hangs on a whole number: a width of 375 gives cx 187.5 but cxi 187, which puts
    // Story at 127, Records at 187 and Options at 247.
    const float cxi = float(int(w / 2));

    eng::Node* batch = scenes::addSheetBatch(this, kBatchZ, kBatchTag);
    scenes::addSprite(batch, "TitleScene-BG.png", {cx, h / 2});
    title = scenes::addSprite(batch, "TitleScene-Title.png", {cx, h - h / 3 - 2}, kPictureZ, kTitleTag);
    copyLine = scenes::addSprite(batch, "TitleScene-Copy.png", {}, kPictureZ, kCopyTag);
    if (copyLine != nullptr) copyLine->setPosition(cx, copyLine->getContentSize().height / 2 + 3);

    // B: the title's lower edge; T: the copy line's upper edge; g: a third of
    // the room between them, which spaces the buttons.
    const float titleY = h - h / 3 - 2;
    const float b = titleY - scenes::sizeOf(title).height / 2;
    const float t = (copyLine != nullptr ? copyLine->getPosition().y : 0) + scenes::sizeOf(copyLine).height / 2;
    const float g = (b - t + 2) / 3;

    // Replays keeps the top-left corner, clear of the title and the row.
    const eng::RefPtr<eng::Sprite> replaysPicture = eng::Sprite::createWithSpriteFrameName("TitleScene-Replays.png");
    // This picture and the one before it are made only to measure them: the corner buttons are
    // placed by half their width, which keeps 4 points free at the screen's side. A missing
    // picture measures 0.
    const eng::RefPtr<eng::Sprite> howToPlayPicture =
        eng::Sprite::createWithSpriteFrameName("TitleScene-HowToPlay.png");
    // One line of the button table: the slot in mainButtons, both pictures, the method to call,
    // the centre and the tag of its menu.
    struct ButtonRow {
        MainButton button;
        const char* normal;
        const char* selected;
        void (TitleLayer::*tap)(eng::MenuItem*);
        eng::Vec2 position;
        int tag;
    };
    const ButtonRow rows[] = {
        {kStart, kTouchPrompt.normal, kTouchPrompt.selected, &TitleLayer::startButtonTap, {cx, b - g + 2}, kStartTag},
        {kStory,
         "TitleScene-Story.png",
         "TitleScene-Story-On.png",
         &TitleLayer::storyButtonTap,
         {cxi - 60, b - 2 * g},
         kStoryTag},
        {kRecords,
         "TitleScene-Records.png",
         "TitleScene-Records-On.png",
         &TitleLayer::recordsButtonTap,
         {cxi, b - 2 * g},
         kRecordsTag},
        {kReplays,
         "TitleScene-Replays.png",
         "TitleScene-Replays-On.png",
         &TitleLayer::replaysButtonTap,
         {4 + scenes::sizeOf(replaysPicture.get()).width / 2, h - 14},
         kReplaysTag},
        {kOptions,
         "TitleScene-Options.png",
         "TitleScene-Options-On.png",
         &TitleLayer::optionsButtonTap,
         {cxi + 60, b - 2 * g},
         kOptionsTag},
        {kHowToPlay,
         "TitleScene-HowToPlay.png",
         "TitleScene-HowToPlay-On.png",
         &TitleLayer::howToPlayButtonTap,
         {w - 4 - scenes::sizeOf(howToPlayPicture.get()).width / 2, h - 14},
         kHowToPlayTag},
    };
    for (const ButtonRow& row : rows) {
        eng::RefPtr<eng::MenuItemImage> item =
            scenes::makeButton(row.normal, row.selected, "", eng::MenuItem::bind(this, row.tap));
        // Each button gets a menu of its own. The menu carries the row's tag, while the items
        // share kButtonTag, so a button is found through its menu.
        eng::Menu* menu = scenes::addMenu(this, item.get(), row.position, kButtonZ, row.tag, kButtonTag);
        // No picture means no menu, and the button's slot is left unset. Code that uses
        // mainButtons has to cope with null.
        if (menu == nullptr) continue;
        mainButtons[row.button] = item.get();
        // Kept apart from the item because the blinking runs on the menu and the fades run on the
        // item.
        if (row.button == kStart) startMenu = menu;
    }
    // Has to come before showMainFocus(), which copies the slots of mainButtons into the focus
    // list; a Quit button added later would not be reached by keys.
    if (GameManager::sharedGameManager()->canQuitToDesktop()) addQuitButton();
    startBlinking();
    showStartPrompt();
    showMainFocus(kStart);

    // Starts fully white and clears in half a second, which carries on from the white cover at the
    // end of the story.
    if (eng::Sprite* flash = scenes::addCover(this, "Color-White.png", screenSize, kCoverZ, kCoverTag))
        flash->runAction(eng::FadeOut::create(kFlashSeconds).get());
}

void TitleLayer::addQuitButton()
{
    eng::RefPtr<eng::MenuItemImage> item = scenes::makeButton("TitleScene-Quit.png", "TitleScene-Quit-On.png", "",
                                                              eng::MenuItem::bind(this, &TitleLayer::quitButtonTap));
    if (!item) return;
    const eng::Size size = item->getContentSize();
    // Bottom-right corner with 4 points to spare: a 40 by 12 picture on a 320 point wide screen is
    // centred at (296, 10).
    const eng::Vec2 corner{screenSize.width - size.width / 2 - 4, size.height / 2 + 4};
    if (scenes::addMenu(this, item.get(), corner, kButtonZ, kQuitTag, kButtonTag) != nullptr)
        mainButtons[kQuit] = item.get();
}

// Everything here is made transparent and each menu disabled, so the screen is present but neither
// seen nor tapped until optionsButtonTap() fades it in. The parts are optional one by one: a
// missing picture leaves its pointer unset and the others still work.
void TitleLayer::buildOptionsScreen()
{
    const float w = screenSize.width;
    const float h = screenSize.height;
    const float cx = w / 2;

    if (eng::RefPtr<eng::MenuItemImage> back = scenes::makeButton("Back-Button.png", "Back-Button-On.png", "",
                                                                  eng::MenuItem::bind(this, &TitleLayer::backTap))) {
        back->setOpacity(0);
        backMenu = scenes::addMenu(this, back.get(), {15, h - back->getContentSize().height / 2 - 6}, kBackZ, kBackTag,
                                   kButtonTag);
        // The invisible Back button must not keep taps from starting the game.
        if (backMenu != nullptr) backMenu->setEnabled(false);
        backButton = back.get();
    }
    optionsTitle = scenes::addSprite(this, "Options-Title-White.png", {cx, h / 2 + 20}, kOptionsZ, kOptionsTitleTag, 0);
    soundsCaption =
        scenes::addSprite(this, kSoundsCaption.highlighted, {cx - 40, h / 2 - 2}, kOptionsZ, kSoundsCaptionTag, 0);
    musicCaption =
        scenes::addSprite(this, kMusicCaption.highlighted, {cx + 41, h / 2 - 2}, kOptionsZ, kMusicCaptionTag, 0);
    soundToggle =
        addToggle({cx - 40, h / 2 - 16}, kSoundToggleTag, soundOn, soundOff, &TitleLayer::soundToggleButtonTap);
    musicToggle =
        addToggle({cx + 41, h / 2 - 16}, kMusicToggleTag, musicOn, musicOff, &TitleLayer::musicToggleButtonTap);
    if (eng::RefPtr<eng::MenuItemImage> name = scenes::makeButton(
            "Options-Name.png", "Options-Name-On.png", "", eng::MenuItem::bind(this, &TitleLayer::nameButtonTap))) {
        name->setOpacity(0);
        nameMenu = scenes::addMenu(this, name.get(), {cx, h / 2 - 38}, kButtonZ, kNameTag, kButtonTag);
        if (nameMenu != nullptr) nameMenu->setEnabled(false);
        nameButton = name.get();
    }
    // Left empty here; showPlayerName() fills it when the options open and when the name entry
    // closes, so it follows a changed name.
    if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create("", "whiteletters.fnt")) {
        label->setPosition(cx, h / 2 - 52);
        label->setOpacity(0);
        addChild(label.get(), kOptionsZ, kNameLabelTag);
        nameLabel = label.get();
    }
    if (eng::RefPtr<eng::MenuItemImage> more = scenes::makeButton(
            "Options-More.png", "Options-More-On.png", "", eng::MenuItem::bind(this, &TitleLayer::moreButtonTap))) {
        more->setOpacity(0);
        const eng::Size size = more->getContentSize();
        moreMenu = scenes::addMenu(this, more.get(), {w - size.width / 2 - 4, h - size.height / 2 - 6}, kButtonZ,
                                   kMoreTag, kButtonTag);
        if (moreMenu != nullptr) moreMenu->setEnabled(false);
        moreButton = more.get();
    }
    // addToggle() returns only the switch, so its menu is fetched from the parent; it is needed to
    // enable and disable the switch with the rest of the screen.
    if (soundToggle != nullptr) soundMenu = dynamic_cast<eng::Menu*>(soundToggle->getParent());
    if (musicToggle != nullptr) musicMenu = dynamic_cast<eng::Menu*>(musicToggle->getParent());
}

// Makes a switch from two pictures and returns it, or null when a picture is missing. The pictures
// go back through on and off so that the layer holds references to both and can fade either one.
eng::MenuItemToggle* TitleLayer::addToggle(eng::Vec2 pos, int tag, eng::RefPtr<eng::MenuItem>& on,
                                           eng::RefPtr<eng::MenuItem>& off, void (TitleLayer::*tap)(eng::MenuItem*))
{
    on = scenes::makeButton("Toggle-On.png", "Toggle-On.png", "", nullptr);
    off = scenes::makeButton("Toggle-Off.png", "Toggle-Off.png", "", nullptr);
    if (!on || !off) return nullptr;
    on->setOpacity(0);
    off->setOpacity(0);
    // The order fixes the meaning of the index: 0 is on and 1, kOffIndex, is off. The pictures
    // have no callbacks; the tap belongs to the switch.
    eng::RefPtr<eng::MenuItemToggle> toggle = eng::MenuItemToggle::create({on, off}, eng::MenuItem::bind(this, tap));
    eng::Menu* menu = scenes::addMenu(this, toggle.get(), pos, kButtonZ, tag, kButtonTag);
    if (menu == nullptr) return nullptr;
    menu->setEnabled(false);
    return toggle.get();
}

void TitleLayer::startBlinking()
{
    if (startMenu == nullptr) return;
    // Called again after each return from the options, so an earlier blink is stopped before the
    // new one starts; two at once would disturb each other.
    startMenu->stopAllActions();
    startMenu->runAction(
        eng::RepeatForever::create(eng::Sequence::create({eng::Hide::create(), eng::DelayTime::create(kBlinkSeconds),
                                                          eng::Show::create(), eng::DelayTime::create(kBlinkSeconds)})
                                       .get())
            .get());
}

void TitleLayer::startButtonTap(eng::MenuItem* /*item*/)
{
    // Reached from the button and from onTouchEnded(), so the state is checked here and not by the
    // callers.
    if (leaving || !titleScreenShown()) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    if (eng::Sprite* black = scenes::addCover(this, "Color-Black.png", screenSize, kCoverZ, kCoverTag, 0))
        black->runAction(eng::FadeIn::create(kCrossFadeSeconds).get());
    // Asked for in the same call as the fade to black; nothing here waits for the fade to end.
    startLevel1();
}

void TitleLayer::startLevel1()
{
    // Set first, so that a second tap or the idle timer finds the layer already leaving.
    leaving = true;
    GameManager::sharedGameManager()->runSceneWithID(kLevelSelectScene);
}

void TitleLayer::storyButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || !titleScreenShown()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    // Cleared so that a replay watched to its end comes back as not skipped; the story layer sets
    // the flag again when it is skipped.
    manager->setStorySkipped(false);
    leaving = true;
    manager->runSceneWithID(kStoryScene);
}

void TitleLayer::recordsButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || !titleScreenShown()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    leaving = true;
    manager->runSceneWithID(kRecordsScene);
}

void TitleLayer::howToPlayButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || !titleScreenShown()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    leaving = true;
    manager->runSceneWithID(kHowToPlayScene);
}

void TitleLayer::moreButtonTap(eng::MenuItem* /*item*/)
{
    // Also turned away while the button is still fully transparent at the start of its fade-in, or
    // missing, since isTransparent() counts null.
    if (leaving || screen != Screen::Options || scenes::isTransparent(moreButton)) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    leaving = true;
    GameManager::sharedGameManager()->runSceneWithID(kOptionsScene);
}

void TitleLayer::quitButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || !titleScreenShown()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    leaving = true;
    manager->quitToDesktop();
}

void TitleLayer::nameButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || screen != Screen::Options || scenes::isTransparent(nameButton)) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    // No scene change here, so leaving stays false; the entry opens on this layer and comes back
    // to the options.
    openNameEntry(Screen::Options);
}

// While the keyboard is up the title's own buttons ignore taps and keys
// (their screen is not shown) and the keyboard's layer takes every touch.
void TitleLayer::openNameEntry(Screen from)
{
    // The callback carries the screen to return to. If the layer cannot be made, screen is left
    // unchanged and the menus go on working.
    eng::RefPtr<NameEntryLayer> entry = NameEntryLayer::create([this, from] { nameEntryClosed(from); });
    if (!entry) return;
    screen = Screen::Name;
    addChild(entry.get(), kCoverZ + 1, kNameEntryTag);
}

// The first run that would have gone online asks before it does.
void TitleLayer::askOnline()
{
    const OnlineBoards* boards = GameManager::sharedGameManager()->getOnlineBoards();
    // Without boards or a pending question the title simply stays as it is.
    if (boards == nullptr || !boards->questionPending()) return;
    eng::RefPtr<OnlineQuestionLayer> question = OnlineQuestionLayer::create([this] { nameEntryClosed(Screen::Main); });
    if (!question) return;
    // Shares Screen::Name with the name entry, which is enough to keep keys and hovering from the
    // buttons below.
    screen = Screen::Name;
    addChild(question.get(), kCoverZ + 1);
}

void TitleLayer::nameEntryClosed(Screen back)
{
    // Set first, because askOnline() may set it to Screen::Name again and showSwitchFocus() reads
    // it.
    screen = back;
    restartIdleWait();
    // Also runs when the online question itself closes. The chain ends because questionPending()
    // must be false by then; otherwise the question would open again.
    if (back == Screen::Main) askOnline();
    if (back == Screen::Options) {
        showPlayerName(255);
        // Puts the focus back on the button that opened the entry, then redraws the captions to
        // match.
        focus.focus(nameButton);
        showSwitchFocus();
    }
}

void TitleLayer::showPlayerName(std::uint8_t opacity)
{
    if (nameLabel == nullptr) return;
    nameLabel->setString(GameManager::sharedGameManager()->getRecords().records().playerName());
    nameLabel->setOpacity(opacity);
}

void TitleLayer::replaysButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || !titleScreenShown()) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    leaving = true;
    GameManager::sharedGameManager()->runSceneWithID(kReplaysScene);
}

// Sets a switch to the stored setting and fades its picture in, without touching the setting. With
// sounds off the index becomes 1, the off picture fades in and the on picture is made ready for
// the next tap.
void TitleLayer::showSetting(eng::MenuItemToggle* toggle, bool enabled, eng::MenuItem* on, eng::MenuItem* off)
{
    // A switch is null when one of its pictures is missing, so this check also covers the
    // unchecked use of both pictures below.
    if (toggle == nullptr) return;
    toggle->setSelectedIndex(enabled ? 0 : kOffIndex);
    eng::MenuItem* shown = enabled ? on : off;
    eng::MenuItem* other = enabled ? off : on;
    // The picture not shown must be fully opaque, or the first tap would switch to an invisible
    // one. Its last fade-out from backTap() is stopped first, as it would go on lowering the
    // opacity.
    other->stopAllActions();
    other->setOpacity(255);
    crossFade({shown}, true);
}

void TitleLayer::optionsButtonTap(eng::MenuItem* /*item*/)
{
    if (leaving || !titleScreenShown()) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    // Set before showSwitchFocus(), which lights both captions unless the options screen is up.
    screen = Screen::Options;
    focus.setItems({soundToggle, musicToggle, nameButton, moreButton, backButton}, soundToggle);
    showSwitchFocus();
    if (startMenu != nullptr) startMenu->setEnabled(false);
    if (backMenu != nullptr) backMenu->setEnabled(true);
    if (nameMenu != nullptr) nameMenu->setEnabled(true);
    if (moreMenu != nullptr) moreMenu->setEnabled(true);
    // Opacity 0 so that the name starts unseen and comes up with the cross-fade below.
    showPlayerName(0);
    if (soundMenu != nullptr) soundMenu->setEnabled(true);
    if (musicMenu != nullptr) musicMenu->setEnabled(true);

    // Read on each opening, so the switches show the settings as they are now.
    const Settings settings;
    showSetting(soundToggle, settings.soundsEnabled(), soundOn.get(), soundOff.get());
    showSetting(musicToggle, settings.musicEnabled(), musicOn.get(), musicOff.get());

    // The blink runs on the menu, and crossFade() stops only the actions of the button in it. Left
    // running, it would go on showing and hiding the menu behind the options.
    if (startMenu != nullptr) startMenu->stopAllActions();
    crossFade({title, copyLine, mainButtons[kStart], mainButtons[kStory], mainButtons[kRecords], mainButtons[kReplays],
               mainButtons[kOptions], mainButtons[kQuit], mainButtons[kHowToPlay]},
              false);
    // The switches are missing from this list because showSetting() has already started their
    // fades.
    crossFade({backButton, optionsTitle, soundsCaption, musicCaption, nameButton, nameLabel, moreButton}, true);
}

void TitleLayer::backTap(eng::MenuItem* /*item*/)
{
    // Only the options screen has a way back; a tap during the fade to the title finds the screen
    // already changed.
    if (leaving || screen != Screen::Options) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    screen = Screen::Main;
    // Gives the title its full idle time again, whatever was used up in the options.
    restartIdleWait();
    // Returns the focus to the button that opened the options.
    showMainFocus(kOptions);
    showSwitchFocus();
    if (backMenu != nullptr) backMenu->setEnabled(false);
    if (soundMenu != nullptr) soundMenu->setEnabled(false);
    if (musicMenu != nullptr) musicMenu->setEnabled(false);
    if (nameMenu != nullptr) nameMenu->setEnabled(false);
    if (moreMenu != nullptr) moreMenu->setEnabled(false);
    if (startMenu != nullptr) startMenu->setEnabled(true);

    // Both pictures of each switch are faded, since a tap may have changed which one is showing
    // and the hidden one is kept opaque.
    crossFade({optionsTitle, soundsCaption, musicCaption, soundOn.get(), soundOff.get(), musicOn.get(), musicOff.get(),
               backButton, nameButton, nameLabel, moreButton},
              false);
    crossFade({title, copyLine}, true);
    startBlinking();
    // Fading the buttons in also enables their menus again, which the fade-out had disabled.
    crossFade({mainButtons[kStart], mainButtons[kStory], mainButtons[kRecords], mainButtons[kReplays],
               mainButtons[kOptions], mainButtons[kQuit], mainButtons[kHowToPlay]},
              true);
}

void TitleLayer::soundToggleButtonTap(eng::MenuItem* toggle)
{
    auto* shown = dynamic_cast<eng::MenuItemToggle*>(toggle);
    if (shown == nullptr) return;
    // A tap during the fade-in ends it with both pictures fully shown, so
    // neither is left half faded for the rest of the visit.
    for (eng::MenuItem* picture : {soundOn.get(), soundOff.get()}) {
        picture->stopAllActions();
        picture->setOpacity(255);
    }
    if (scenes::isTransparent(shown->selectedItem())) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    // The index is taken as the new state, so this relies on the switch having moved on before it
    // calls back: index 0 turns sounds on, index 1 off. The tap sound is asked for before the
    // change and so falls under the old setting.
    manager->switchSounds(shown->getSelectedIndex() != kOffIndex);
}

void TitleLayer::musicToggleButtonTap(eng::MenuItem* toggle)
{
    auto* shown = dynamic_cast<eng::MenuItemToggle*>(toggle);
    if (shown == nullptr) return;
    // As for the sounds: a tap during the fade-in stops it and shows both pictures fully, so the
    // one switched to is visible.
    for (eng::MenuItem* picture : {musicOn.get(), musicOff.get()}) {
        picture->stopAllActions();
        picture->setOpacity(255);
    }
    if (scenes::isTransparent(shown->selectedItem())) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect(kTapSound);
    manager->switchMusic(shown->getSelectedIndex() != kOffIndex);
}

eng::MenuItem* TitleLayer::getFocusedButton() const { return focus.focused(); }

// Gives the focus the title's buttons and starts it on the given one. The slots are passed as they
// are, null for a missing button.
void TitleLayer::showMainFocus(MainButton button)
{
    focus.setItems({mainButtons[kStart], mainButtons[kStory], mainButtons[kRecords], mainButtons[kReplays],
                    mainButtons[kOptions], mainButtons[kQuit], mainButtons[kHowToPlay]},
                   mainButtons[button]);
}

// On the options screen the switches show their focus in their captions: the
// focused switch's caption is yellow, the other's white; with Back focused
// (or off the options screen) both are yellow.
void TitleLayer::showSwitchFocus()
{
    const eng::MenuItem* focused = screen == Screen::Options ? focus.focused() : nullptr;
    // The null check matters when a switch is missing: without it, no focus would equal a null
    // switch and count as being on it.
    const bool onSwitch = focused != nullptr && (focused == soundToggle || focused == musicToggle);
    // With the sound switch focused, its caption is lit and the music caption plain; with Name,
    // More or Back focused, neither is singled out and both are lit.
    const bool soundLit = !onSwitch || focused == soundToggle;
    const bool musicLit = !onSwitch || focused == musicToggle;
    scenes::showFrame(soundsCaption, soundLit ? kSoundsCaption.highlighted : kSoundsCaption.plain);
    scenes::showFrame(musicCaption, musicLit ? kMusicCaption.highlighted : kMusicCaption.plain);
}

void TitleLayer::onMenuKey(MenuKey key)
{
    // Under the name entry or the question the keys must not move the focus of the buttons below.
    if (leaving || screen == Screen::Name) return;
    if (const std::optional<eng::FocusDirection> direction = focusDirectionFor(key)) {
        // Captions are redrawn only when the focus reports a move.
        if (focus.move(*direction)) showSwitchFocus();
        return;
    }
    // Confirm acts on the focused button; Back does something only on the options screen, so on
    // the title it is ignored.
    if (key == MenuKey::Confirm) {
        focus.activate();
    } else if (key == MenuKey::Back && screen == Screen::Options) {
        backTap();
    }
}

void TitleLayer::onMenuHover(eng::Vec2 world)
{
    // The pointer moves the same focus as the keys, under the same two conditions.
    if (!leaving && screen != Screen::Name && focus.hover(world)) showSwitchFocus();
}

// Menus take touches first: a touch that reaches the layer missed Story and
// Options (or hit Start while its blink hides it), so it starts the game.
bool TitleLayer::onTouchBegan(eng::Touch& /*touch*/)
{
    // Input kind, prompt and idle wait are updated even when the touch is then refused, for
    // instance on the options screen.
    GameManager::sharedGameManager()->setInputInUse(InputKind::Touch);
    showStartPrompt();
    restartIdleWait();
    // Remembers whether this touch began on the title, since onTouchEnded() must not start the
    // game for one that did not.
    startTouchTracked = !leaving && titleScreenShown();
    return startTouchTracked;
}

void TitleLayer::onKeyDown(const std::string& keyName)
{
    GameManager::sharedGameManager()->setInputInUse(InputKind::Keys);
    showStartPrompt();
    // Restarted for a key of any name, before KeyboardLayer sees it, so keys without a use on this
    // screen also hold off the demonstration.
    restartIdleWait();
    KeyboardLayer::onKeyDown(keyName);
}

void TitleLayer::onPointerMoved(eng::Vec2 world)
{
    // Movement alone restarts the wait; the input kind and the start prompt are not changed here.
    restartIdleWait();
    KeyboardLayer::onPointerMoved(world);
}

void TitleLayer::onTouchEnded(eng::Touch& /*touch*/)
{
    // Reads and clears the mark in one step, so one touch starts the game at most once.
    // startButtonTap() checks the state again, as it may have changed while the finger was down.
    const bool tracked = std::exchange(startTouchTracked, false);
    if (tracked) startButtonTap();
}

// A cancelled touch must not start the game, so its mark is dropped.
void TitleLayer::onTouchCancelled(eng::Touch& /*touch*/) { startTouchTracked = false; }
