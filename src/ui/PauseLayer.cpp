/*
 * Builds the main screen, the options and two confirmations once in init(), then switches between
 * them by showing and hiding children by tag. showPauseMenu() stops the music and the game clock,
 * hidePauseMenu() starts both again. Taps, keys and the gamepad end in the same button handlers:
 * Confirm activates the focused item, and goBack() calls the handler that leaves the current
 * screen. Each handler does nothing while the layer is hidden. Whoever changes the visible buttons
 * calls showFocus() last, since the focus works on the list of buttons visible at that moment.
 */
#include "ui/PauseLayer.h"

#include "audio/AudioEngine.h"
#include "core/Director.h"
#include "input/KeyboardControls.h"
#include "manager/ControlPrompts.h"
#include "manager/GameManager.h"
#include "manager/GameRules.h"
#include "manager/Progress.h"
#include "manager/Settings.h"
#include "render/Menu.h"
#include "render/Sprite.h"
#include "render/SpriteFrameCache.h"
#include "ui/ScreenCover.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>

namespace {

constexpr int kBatchCapacity = 29;
constexpr std::uint8_t kShadeOpacity = 128;
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;
// Toggle indexes: 0 shows "on", 1 shows "off".
constexpr unsigned kToggleOff = 1;
constexpr eng::Size kTouchSize{GameRules::kMinimumTouchPoints, GameRules::kMinimumTouchPoints};

// The highlighted picture of a button: its name with "-On" before ".png".
std::string highlightedName(const char* name)
{
    // "Pause-Quit.png" becomes "Pause-Quit-On.png"; a name without ".png" comes back unchanged.
    std::string highlighted = name;
    const std::size_t dot = highlighted.rfind(".png");
    if (dot != std::string::npos) highlighted.insert(dot, "-On");
    return highlighted;
}

// Matches the order {on, off} in which addToggle() hands over the pictures; the toggle handlers
// turn the index back into a setting.
unsigned toggleIndexFor(bool enabled) { return enabled ? 0 : kToggleOff; }

// Escape (and the gamepad's B and Start, which arrive as Escape) or a key
// that pauses (P unless the player chose another).
bool isBackKey(const std::string& keyName)
{
    // Either test is enough, so Escape still goes back when the player has bound pause to another
    // key.
    const bool pauses = eng::KeyboardControls::instance().targetOfKey(keyName) == eng::ControlTarget::Start;
    return pauses || menuKeyFor(keyName) == MenuKey::Back;
}

} // namespace

eng::RefPtr<PauseLayer> PauseLayer::create() { return eng::createWithInit<PauseLayer>(); }

bool PauseLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    eng::RefPtr<eng::SpriteBatchNode> batch =
        eng::SpriteBatchNode::create(GameManager::getLocalizedSprites(), kBatchCapacity);
    spriteBatch = batch.get();
    screenSize = GameManager::sharedGameManager()->contentSize();
    const float cx = screenSize.width / 2, cy = screenSize.height / 2;
    // Japanese captions are wider: the title-row buttons step aside.
    const bool japanese = std::strcmp(GameManager::getLanguage(), "ja") == 0;
    const float dx1 = japanese ? 7.0f : 0.0f;
    const float dx2 = japanese ? -11.0f : 0.0f;

    // Only the shade and the panel may go into the batch. What the screens switch is added to the
    // layer itself, where setTagVisible() and isTagVisible() look for it.
    eng::Node* pictures = spriteBatch != nullptr ? static_cast<eng::Node*>(spriteBatch) : this;
    if (eng::RefPtr<eng::Sprite> shade = createScreenCover(screenSize)) {
        shade->setOpacity(kShadeOpacity);
        pictures->addChild(shade.get(), kShadeZ, kShadeTag);
    }
    if (eng::RefPtr<eng::Sprite> panel = eng::Sprite::createWithSpriteFrameName("Pause-BG.png")) {
        panel->setPosition(cx, cy);
        pictures->addChild(panel.get(), kPictureZ, kPanelTag);
    }

    addPicture("Pause-Title.png", {cx, cy + 24}, kPauseTitleTag);
    optionsItem =
        addButton("Pause-Options.png", {cx + 54 + dx1, cy + 24}, kOptionsButtonTag, &PauseLayer::optionsButtonTap);
    resumeItem = addButton("Pause-Resume.png", {cx - 38, cy + 2}, kResumeButtonTag, &PauseLayer::resumeButtonTap);
    restartItem = addButton("Pause-Restart.png", {cx + 38, cy + 2}, kRestartButtonTag, &PauseLayer::restartButtonTap);
    // Has to come before the End Game button, because endGamePosition() looks at quitItem to
    // decide whether to leave room for Quit.
    if (GameManager::sharedGameManager()->canQuitToDesktop())
        quitItem = addButton("Pause-Quit.png", {cx + 38, cy - 18}, kQuitButtonTag, &PauseLayer::quitButtonTap);
    endGameItem = addButton("Pause-EndGame.png", endGamePosition(), kEndGameButtonTag, &PauseLayer::endGameButtonTap);

    addPicture("Options-Title.png", {cx, cy + 24}, kOptionsTitleTag);
    pausedItem =
        addButton("Pause-Paused.png", {cx - 54 + dx2, cy + 24}, kPausedButtonTag, &PauseLayer::pausedButtonTap);
    addPicture("Text-Sounds.png", {cx - 40, cy}, kSoundsTextTag);
    addPicture("Text-Music.png", {cx + 41, cy}, kMusicTextTag);
    soundToggle =
        addToggle({cx - 40, cy - 16}, kSoundToggleTag, &PauseLayer::soundToggleButtonTap, soundOnItem, soundOffItem);
    musicToggle =
        addToggle({cx + 41, cy - 16}, kMusicToggleTag, &PauseLayer::musicToggleButtonTap, musicOnItem, musicOffItem);

    // The two questions share one place and one Cancel button. There is no separate "yes" button:
    // Restart or End Game moves down beside Cancel and is tapped a second time.
    addPicture("Really-Restart.png", {cx, cy + 2}, kReallyRestartTag);
    cancelItem = addButton("Pause-Cancel.png", {cx - 38, cy - 15}, kCancelButtonTag, &PauseLayer::cancelButtonTap);
    addPicture("Really-End-Game.png", {cx, cy + 2}, kReallyEndGameTag);
    addKeyLines();

    if (batch) addChild(batch.get());
    // The pictures and buttons of all the screens are still switched on at this point; the first
    // showPauseMenu() sorts them out through showPauseButtons().
    setVisible(false);
    return true;
}

namespace {

struct KeyLine {
    eng::ControlTarget action;
    const char* caption;
    float x, y; // where the caption ends and the names start, from under the panel's middle
};
// Two columns under the panel, pause alone in the last row; each names the
// first key or the button as the level's "ready" does, which fits the
// narrowest field.
constexpr KeyLine kKeyLines[] = {
    {eng::ControlTarget::Left, "Options-Action-TurnLeft.png", -56, 0},
    {eng::ControlTarget::Right, "Options-Action-TurnRight.png", 64, 0},
    {eng::ControlTarget::Primary, "Options-Action-Fire.png", -56, -11},
    {eng::ControlTarget::Secondary, "Options-Action-Thrust.png", 64, -11},
    {eng::ControlTarget::Start, "Options-Action-Pause.png", -56, -22},
};
constexpr float kKeyLinesTop = 44; // below the panel's middle

} // namespace

// A caption ending where its names start.
void PauseLayer::addKeyLines()
{
    eng::RefPtr<eng::Node> lines = eng::Node::create();
    // Cut to whole points: a width of 569 gives 284 instead of 284.5, so the origin of the lines
    // never falls on half a point.
    lines->setPosition(float(int(screenSize.width / 2)), float(int(screenSize.height / 2 - kKeyLinesTop)));
    for (const KeyLine& line : kKeyLines) {
        if (eng::RefPtr<eng::Sprite> caption = eng::Sprite::createWithSpriteFrameName(line.caption)) {
            // The caption's right edge lies at x - 2 and the names' left edge at x + 2, a gap of 4
            // points; for x = -56 these are -58 and -54.
            caption->setAnchorPoint({1, 0.5f});
            caption->setPosition(line.x - 2, line.y);
            lines->addChild(caption.get());
        }
        eng::RefPtr<eng::LabelBMFont> names = eng::LabelBMFont::create("", "whiteletters.fnt");
        if (names) {
            names->setAnchorPoint({0, 0.5f});
            names->setPosition(line.x + 2, line.y);
            lines->addChild(names.get());
        }
        // Stored even when the label is null, so that keyNames[i] still belongs to kKeyLines[i] in
        // showKeys().
        keyNames.push_back(names.get());
    }
    lines->setVisible(false);
    addChild(lines.get(), kPictureZ, kKeysTag);
    keysNode = lines.get();
}

// What a key or button pressed last says: the keyboard's keys or the
// gamepad's buttons; before any, the player plays by touch.
void PauseLayer::showKeys(bool shown)
{
    if (keysNode == nullptr) return;
    const eng::KeyboardControls::Device device = eng::KeyboardControls::instance().lastDevice();
    shown = shown && device != eng::KeyboardControls::Device::None;
    keysNode->setVisible(shown);
    if (!shown) return;
    // The names are written anew each time the lines are shown, so a change from keyboard to
    // gamepad appears when the main screen is next shown, not while it stays open.
    for (std::size_t i = 0; i < keyNames.size(); ++i) {
        std::string name = ControlPrompts::inputName(kKeyLines[i].action, device);
        for (char& c : name)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (keyNames[i] != nullptr) keyNames[i]->setString(name);
    }
}

std::vector<std::string> PauseLayer::shownKeyNames() const
{
    // An empty list means that the lines are not on screen. A missing label gives an empty entry
    // instead, which keeps the indexes in step with kKeyLines.
    if (keysNode == nullptr || !isVisible() || !keysNode->isVisible()) return {};
    std::vector<std::string> names;
    for (const eng::LabelBMFont* label : keyNames)
        names.push_back(label != nullptr ? label->getString() : std::string());
    return names;
}

// A missing picture leaves an empty node under its tag, so the screens
// still switch by the tags' visibility.
void PauseLayer::addPicture(const char* name, eng::Vec2 position, int tag)
{
    eng::RefPtr<eng::Node> picture = eng::Sprite::createWithSpriteFrameName(name);
    if (!picture) picture = eng::Node::create();
    picture->setPosition(position);
    addChild(picture.get(), kPictureZ, tag);
}

// A one-item menu placed at `position`; without its picture the menu is
// empty but keeps its tag.
eng::MenuItem* PauseLayer::addButton(const char* name, eng::Vec2 position, int tag,
                                     void (PauseLayer::*callback)(eng::MenuItem*))
{
    eng::RefPtr<eng::MenuItemImage> item =
        eng::MenuItemImage::createWithFrameNames(name, highlightedName(name), "", eng::MenuItem::bind(this, callback));
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    if (item) {
        item->setMinimumTouchSize(kTouchSize);
        items.emplace_back(item);
    }
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithArray(items);
    // A null result means that there is no button to focus; visibleButtons() leaves such entries
    // out.
    if (!menu) return nullptr;
    menu->setPosition(position);
    addChild(menu.get(), kButtonZ, tag);
    return item.get();
}

eng::MenuItemToggle* PauseLayer::addToggle(eng::Vec2 position, int tag, void (PauseLayer::*callback)(eng::MenuItem*),
                                           eng::MenuItem*& onItem, eng::MenuItem*& offItem)
{
    // The two pictures have no callback of their own; the toggle that holds them carries it. Both
    // states use the same picture, since the focus of a switch shows in its caption.
    eng::RefPtr<eng::MenuItemImage> on =
        eng::MenuItemImage::createWithFrameNames("Toggle-On.png", "Toggle-On.png", "", nullptr);
    eng::RefPtr<eng::MenuItemImage> off =
        eng::MenuItemImage::createWithFrameNames("Toggle-Off.png", "Toggle-Off.png", "", nullptr);
    // Invisible until the main screen is first shown.
    for (eng::MenuItemImage* picture : {on.get(), off.get()}) {
        if (picture != nullptr) picture->setOpacity(kTransparent);
    }
    // Handed out so that showPauseButtons() can make the pictures opaque later.
    onItem = on.get();
    offItem = off.get();
    eng::RefPtr<eng::MenuItemToggle> toggle =
        eng::MenuItemToggle::create({on, off}, eng::MenuItem::bind(this, callback));
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    if (toggle) {
        toggle->setMinimumTouchSize(kTouchSize);
        items.emplace_back(toggle);
    }
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithArray(items);
    if (!menu) return nullptr;
    menu->setPosition(position);
    addChild(menu.get(), kButtonZ, tag);
    return toggle.get();
}

void PauseLayer::showPauseMenu()
{
    // A call while the menu is already open returns to the main screen without pausing the music a
    // second time. The layer must be visible before showPauseButtons() runs, because showFocus()
    // gives a hidden layer no focus.
    if (!isVisible()) {
        setVisible(true);
        pauseMusic();
    }
    showPauseButtons();
    eng::Director::instance().pause();
}

void PauseLayer::hidePauseMenu()
{
    eng::Director::instance().resume();
    setVisible(false);
    focus.clear();
    // Forgets a back key that is still held down; otherwise its release could close a menu opened
    // again in the meantime.
    backPending = false;
    resumeMusic();
}

void PauseLayer::showPauseButtons()
{
    for (eng::MenuItem* picture : {soundOnItem, soundOffItem, musicOnItem, musicOffItem}) {
        if (picture != nullptr) picture->setOpacity(kOpaque);
    }
    // Read anew each time, so the switches show the stored settings and not the state they were
    // last left in.
    const Settings settings;
    if (soundToggle != nullptr) soundToggle->setSelectedIndex(toggleIndexFor(settings.soundsEnabled()));
    if (musicToggle != nullptr) musicToggle->setSelectedIndex(toggleIndexFor(settings.musicEnabled()));
    // Each range includes both ends and relies on the tags of a screen being consecutive, so a new
    // element needs a tag inside the range of its screen. A tag without a child, such as Quit
    // where quitting is not offered, is passed over.
    setTagsVisible(kPauseTitleTag, kQuitButtonTag, true);
    setTagsVisible(kOptionsTitleTag, kMusicToggleTag, false);
    setTagsVisible(kReallyRestartTag, kReallyEndGameTag, false);
    const float cx = screenSize.width / 2, cy = screenSize.height / 2;
    // Undoes the move a confirmation made. Cancel and a reopened menu both come through here, so
    // neither finds a button left in the lower row.
    moveTag(kRestartButtonTag, {cx + 38, cy + 2});
    moveTag(kEndGameButtonTag, endGamePosition());
    showKeys(true);
    showFocus(resumeItem);
}

void PauseLayer::showOptionsButtons()
{
    // The confirmation tags need no hiding here: both questions hide the Options button, so the
    // options are reached from the main screen alone.
    setTagsVisible(kOptionsTitleTag, kMusicToggleTag, true);
    setTagsVisible(kPauseTitleTag, kQuitButtonTag, false);
    showKeys(false);
    showFocus(soundToggle);
}

void PauseLayer::pauseMusic() { eng::AudioEngine::instance().pauseBackgroundMusic(); }

void PauseLayer::resumeMusic() { GameManager::sharedGameManager()->resumeMusic(); }

void PauseLayer::optionsButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager::sharedGameManager()->playSoundEffect("SFX_BUTTON_TAP");
    showOptionsButtons();
}

void PauseLayer::pausedButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager::sharedGameManager()->playSoundEffect("SFX_BUTTON_TAP");
    showPauseButtons();
}

void PauseLayer::cancelButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager::sharedGameManager()->playSoundEffect("SFX_BUTTON_TAP");
    showPauseButtons();
}

void PauseLayer::resumeButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager::sharedGameManager()->playSoundEffect("SFX_PAUSE");
    hidePauseMenu();
}

void PauseLayer::soundToggleButtonTap(eng::MenuItem* sender)
{
    if (!isVisible()) return;
    // A sender that is not a toggle, or is null, falls back to the layer's own switch.
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (toggle == nullptr) toggle = soundToggle;
    if (toggle == nullptr) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect("SFX_BUTTON_TAP");
    // Relies on the toggle having advanced before it calls back: the index is taken as the new
    // state, 0 for on and 1 for off.
    manager->switchSounds(toggle->getSelectedIndex() != kToggleOff);
}

void PauseLayer::musicToggleButtonTap(eng::MenuItem* sender)
{
    if (!isVisible()) return;
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(sender);
    if (toggle == nullptr) toggle = musicToggle;
    if (toggle == nullptr) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect("SFX_BUTTON_TAP");
    // Reads the index as the new state, as the sounds switch does.
    manager->switchMusic(toggle->getSelectedIndex() != kToggleOff);
}

void PauseLayer::restartButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect("SFX_BUTTON_TAP");
    // The visible question is the only record that this is the second tap. The first tap skips
    // this block and shows the question below.
    if (isTagVisible(kReallyRestartTag)) {
        // The clock must run again before restartLevel(): a LevelStartLayer created while it is
        // paused stays empty and stores no restart point.
        eng::Director::instance().resume();
        hidePauseMenu();
        manager->setPanicMode(false);
        manager->setIntruderAlert(false);
        // Back to the lives and score the level started with.
        const RestartPoint point = Progress().restartPoint();
        // Must be set before restartLevel(), because the banner of the restarted level stores the
        // current lives and score as its restart point. With 3 lives at the start and 2 now,
        // leaving this out would make 2 the new starting value. The point's area and level are not
        // needed, as the level stays the same.
        manager->setCurrentLives(point.lives);
        manager->setCurrentScore(point.score);
        manager->setAutofire(false);
        if (playEvents != nullptr) playEvents->restartLevel();
    }
    // Clears the middle of the panel for the question; Restart itself stays visible.
    setTagVisible(kOptionsButtonTag, false);
    setTagVisible(kResumeButtonTag, false);
    setTagVisible(kEndGameButtonTag, false);
    setTagVisible(kQuitButtonTag, false);
    setTagVisible(kReallyRestartTag, true);
    setTagVisible(kCancelButtonTag, true);
    // Level with Cancel: Cancel sits 38 points left of the middle, this button 38 points right,
    // both 15 points below it.
    moveTag(kRestartButtonTag, {screenSize.width / 2 + 38, screenSize.height / 2 - 15});
    // The focus starts on Cancel, so pressing Confirm twice in a row leaves the question instead
    // of agreeing to it.
    showFocus(cancelItem);
}

void PauseLayer::endGameButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect("SFX_BUTTON_TAP");
    if (isTagVisible(kReallyEndGameTag)) {
        // The observer hears of the end before resetVariables() clears the manager's state for the
        // next run.
        if (RunObserver* run = manager->getRunObserver()) run->runEnded(RunObserver::RunEnd::Left);
        manager->resetVariables();
        manager->setPanicMode(false);
        manager->setIntruderAlert(false);
        // The director is shared by all scenes, so without this the title scene would begin with a
        // paused clock. The music is not resumed, unlike in hidePauseMenu().
        eng::Director::instance().resume();
        manager->runSceneWithID(kTitleScene);
    }
    setTagVisible(kOptionsButtonTag, false);
    setTagVisible(kResumeButtonTag, false);
    setTagVisible(kRestartButtonTag, false);
    setTagVisible(kQuitButtonTag, false);
    setTagVisible(kReallyEndGameTag, true);
    setTagVisible(kCancelButtonTag, true);
    // The same place beside Cancel whether or not there is a Quit button; showPauseButtons() later
    // puts the button back at endGamePosition().
    moveTag(kEndGameButtonTag, {screenSize.width / 2 + 38, screenSize.height / 2 - 15});
    showFocus(cancelItem);
}

void PauseLayer::quitButtonTap(eng::MenuItem*)
{
    if (!isVisible()) return;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect("SFX_BUTTON_TAP");
    // Leaves on the first tap, without a question such as Restart and End Game ask.
    manager->quitToDesktop();
}

void PauseLayer::onKeyDown(const std::string& keyName)
{
    if (!isVisible()) return;
    // Tested before the menu meanings, so a key bound to pause goes back even if it also means
    // something else to menus, as Space does. The press is only noted here; onKeyUp() acts on it.
    if (isBackKey(keyName)) {
        backPending = true;
        return;
    }
    KeyboardLayer::onKeyDown(keyName);
}

void PauseLayer::onKeyUp(const std::string& keyName)
{
    // Back needs a press that was seen while the menu was visible. Without the flag, letting go of
    // a key pressed before the menu opened would close it at once.
    if (!isBackKey(keyName) || !backPending) return;
    backPending = false;
    if (isVisible()) goBack();
}

void PauseLayer::onMenuKey(MenuKey key)
{
    // Back does not arrive here from onKeyDown(), which takes it first. The captions are redrawn
    // only when the focus really moved.
    if (const std::optional<eng::FocusDirection> direction = focusDirectionFor(key)) {
        if (focus.move(*direction)) showSwitchFocus();
    } else if (key == MenuKey::Confirm) {
        focus.activate();
    }
}

void PauseLayer::onMenuHover(eng::Vec2 world)
{
    // Pointer movements come straight from the base class without the visibility test that
    // onKeyDown() makes for keys, so it is made here.
    if (isVisible() && focus.hover(world)) showSwitchFocus();
}

// Each screen's own way back: Paused leaves the options, Cancel leaves a
// confirmation, Resume leaves the main screen.
void PauseLayer::goBack()
{
    // The handlers are called directly and ignore their argument, so going back works even when a
    // button's picture is missing and its pointer is null.
    if (isTagVisible(kPausedButtonTag))
        pausedButtonTap(pausedItem);
    else if (isTagVisible(kCancelButtonTag))
        cancelButtonTap(cancelItem);
    else
        resumeButtonTap(resumeItem);
}

std::vector<eng::MenuItem*> PauseLayer::visibleButtons() const
{
    struct Button {
        // Tag of the one-item menu around the item: the screens hide the menu, so its visibility
        // is what counts, not the item's.
        int tag;
        eng::MenuItem* item;
    };
    // Each screen shows only some of them; the order breaks ties in MenuFocus.
    const Button order[] = {
        {kOptionsButtonTag, optionsItem}, {kPausedButtonTag, pausedItem},   {kResumeButtonTag, resumeItem},
        {kCancelButtonTag, cancelItem},   {kRestartButtonTag, restartItem}, {kEndGameButtonTag, endGameItem},
        {kQuitButtonTag, quitItem},       {kSoundToggleTag, soundToggle},   {kMusicToggleTag, musicToggle},
    };
    std::vector<eng::MenuItem*> shown;
    for (const Button& button : order) {
        if (button.item != nullptr && isTagVisible(button.tag)) shown.push_back(button.item);
    }
    return shown;
}

// A hidden menu (or one just closed by its own button) focuses nothing.
void PauseLayer::showFocus(eng::MenuItem* initial)
{
    // Run this after the tags are switched, because visibleButtons() reads their visibility;
    // called earlier, it would offer the buttons of the screen being left.
    if (isVisible())
        focus.setItems(visibleButtons(), initial);
    else
        focus.clear();
    showSwitchFocus();
}

// A switch shows its focus in its caption, which turns yellow.
void PauseLayer::showSwitchFocus()
{
    // The null tests below matter when a switch could not be made: with nothing focused, both
    // pointers would be null, compare equal and turn the caption yellow.
    const eng::MenuItem* focused = focus.focused();
    showCaption(kSoundsTextTag,
                focused != nullptr && focused == soundToggle ? "Text-Sounds-Yellow.png" : "Text-Sounds.png");
    showCaption(kMusicTextTag,
                focused != nullptr && focused == musicToggle ? "Text-Music-Yellow.png" : "Text-Music.png");
}

void PauseLayer::showCaption(int tag, const char* frameName)
{
    // The plain node that addPicture() leaves for a missing picture fails the cast and is left
    // alone. If the wanted frame is missing, the caption keeps the one it has.
    auto* caption = dynamic_cast<eng::Sprite*>(getChildByTag(tag));
    eng::SpriteFrame* frame = eng::SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (caption != nullptr && frame != nullptr) caption->setDisplayFrame(frame);
}

void PauseLayer::setTagsVisible(int first, int last, bool visible)
{
    for (int tag = first; tag <= last; ++tag)
        setTagVisible(tag, visible);
}

void PauseLayer::setTagVisible(int tag, bool visible)
{
    if (eng::Node* node = getChildByTag(tag)) node->setVisible(visible);
}

void PauseLayer::moveTag(int tag, eng::Vec2 position)
{
    if (eng::Node* node = getChildByTag(tag)) node->setPosition(position);
}

eng::Vec2 PauseLayer::endGamePosition() const
{
    const float cx = screenSize.width / 2, cy = screenSize.height / 2;
    // On a screen 568 points wide this gives x = 284 - 38 = 246 beside a Quit button at 322, or
    // 284 when End Game has the row to itself.
    return {quitItem != nullptr ? cx - 38 : cx, cy - 18};
}

bool PauseLayer::isTagVisible(int tag) const
{
    const eng::Node* node = getChildByTag(tag);
    // A missing child counts as hidden. This is why addPicture() leaves a placeholder: without
    // one, a question whose picture is missing would never count as asked, and Restart or End Game
    // could not be confirmed.
    return node != nullptr && node->isVisible();
}
