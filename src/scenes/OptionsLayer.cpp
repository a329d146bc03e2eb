/*
 * Builds the options screen as general, controls and online pages kept in one layer. The nodes
 * made for a page are listed under it, and showPage shows one list, hides the others, resets the
 * focus and repaints the texts. The layer keeps no copy of a setting: the general ones are read
 * from a fresh PlayerOptions, changed, saved and shown again, the control cells come from
 * KeyboardControls, and the publishing switch from OnlineBoards. On the controls page a tapped
 * cell waits, and takes the next key, or the next pad button in the last column, before the menu
 * can act on it.
 */
#include "scenes/OptionsLayer.h"

#include "audio/AudioEngine.h"
#include "input/KeyboardControls.h"
#include "manager/GameManager.h"
#include "manager/PlayerOptions.h"
#include "records/OnlineBoards.h"
#include "scenes/SceneSprites.h"
#include "scenes/TextButton.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr const char* kTapSound = "SFX_TITLE_BUTTON_TAP";
constexpr const char* kValueFont = "whitenumbers.fnt";
constexpr const char* kKeyFont = "whiteletters.fnt";
constexpr int kPictureZ = 100;
constexpr int kButtonZ = 1000;
constexpr int kLabelZ = 1010;
constexpr float kRowStep = 15;

using eng::ControlTarget;
using Table = eng::KeyboardControlsTable;

struct SettingRow {
    OptionsLayer::Setting setting;
    const char* caption;
};
constexpr SettingRow kSettingRows[OptionsLayer::kSettings] = {
    {OptionsLayer::Setting::Music, "Options-Music.png"},
    {OptionsLayer::Setting::Effects, "Options-Effects.png"},
    {OptionsLayer::Setting::TouchSize, "Options-TouchSize.png"},
    {OptionsLayer::Setting::TouchOpacity, "Options-TouchOpacity.png"},
};

// One row a control, in ControlTarget order from Left.
struct ActionRow {
    const char* caption;
    const char* taken; // the refusal naming this action as the holder
};
constexpr ActionRow kActions[OptionsLayer::kControls] = {
    {"Options-Action-TurnLeft.png", "Options-Say-Taken-TurnLeft.png"},
    {"Options-Action-TurnRight.png", "Options-Say-Taken-TurnRight.png"},
    {"Options-Action-Fire.png", "Options-Say-Taken-Fire.png"},
    {"Options-Action-Thrust.png", "Options-Say-Taken-Thrust.png"},
    {"Options-Action-Pause.png", "Options-Say-Taken-Pause.png"},
};

// The language button's pictures, by its toggle index.
constexpr const char* kLanguages[] = {"", "en", "ja"};
// Has to match kLanguages entry for entry: languageTap turns the toggle's index into a language,
// and showValues turns the language back into an index.
constexpr const char* kLanguagePictures[] = {"Options-Lang-System.png", "Options-Lang-En.png", "Options-Lang-Ja.png"};

constexpr const char* kHint = "Options-Say-Hint.png";
constexpr const char* kWaitKey = "Options-Say-Key.png";
constexpr const char* kWaitButton = "Options-Say-Button.png";
constexpr const char* kNeedsKey = "Options-Say-NeedsKey.png";

// Rows and targets differ by a fixed offset: row 0 is Left, and row + int(Left) gives the others.
// This holds while the controls stay consecutive in the enum and kActions follows their order.
ControlTarget targetOfRow(int row) { return ControlTarget(row + int(ControlTarget::Left)); }
int rowOfTarget(ControlTarget target) { return int(target) - int(ControlTarget::Left); }

// Options-Less.png becomes Options-Less-On.png. The name must contain .png, as insert throws when
// rfind finds nothing.
std::string highlighted(const std::string& name)
{
    std::string on = name;
    on.insert(on.rfind(".png"), "-On");
    return on;
}

// Key names as the cells show them: the letter font has capitals, small
// letters and digits.
std::string shownKey(const std::string& keyName) { return keyName.empty() ? "-" : keyName; }

void playTap() { GameManager::sharedGameManager()->playSoundEffect(kTapSound); }

} // namespace

eng::RefPtr<OptionsLayer> OptionsLayer::create() { return eng::createWithInit<OptionsLayer>(); }

bool OptionsLayer::init()
{
    if (!KeyboardLayer::init()) return false;
    screenSize = GameManager::sharedGameManager()->contentSize();
    eng::Node* batch = scenes::addSheetBatch(this);
    scenes::addSprite(batch, "Space-BG.png", {screenSize.width / 2, screenSize.height / 2});
    scenes::addSprite(this, "Options-Title-White.png", {screenSize.width / 2, screenSize.height - 10}, kPictureZ);
    // Not listed under a page, so it stays visible on all of them; showPage adds it to each focus
    // list itself.
    if (eng::RefPtr<eng::MenuItemImage> item = scenes::makeButton("Back-Button.png", "Back-Button-On.png", "",
                                                                  eng::MenuItem::bind(this, &OptionsLayer::backTap))) {
        scenes::addMenu(this, item.get(), {15, screenSize.height - item->getContentSize().height / 2 - 4}, kButtonZ);
        back = item.get();
    }
    buildGeneralPage();
    buildControlsPage();
    buildOnlinePage();
    // Needs the three builders to have run: it walks the page lists and fills the labels and
    // switches they made.
    showPage(Page::General);
    setTouchEnabled(true);
    return true;
}

// Gives the button a menu of its own, so showPage can hide and disable it with its page. The menu
// keeps the item alive once the local reference goes, and the pointer returned is borrowed. When
// no menu could be made the result is null and nothing is listed.
eng::MenuItem* OptionsLayer::addButton(const std::string& normal, eng::Vec2 at, eng::MenuItem::Callback tap, Page on)
{
    eng::RefPtr<eng::MenuItemImage> item = scenes::makeButton(normal, highlighted(normal), "", std::move(tap));
    eng::Menu* menu = scenes::addMenu(this, item.get(), at, kButtonZ);
    if (menu == nullptr) return nullptr;
    pageNodes[int(on)].push_back(menu);
    pageButtons[int(on)].push_back(item.get());
    return item.get();
}

eng::Sprite* OptionsLayer::addPicture(const std::string& frame, eng::Vec2 at, Page on)
{
    eng::Sprite* sprite = scenes::addSprite(this, frame, at, kPictureZ);
    if (sprite != nullptr) pageNodes[int(on)].push_back(sprite);
    return sprite;
}

// Starts empty; showValues, showCells, showOnline or the caller sets the text later. The higher z
// draws it over the button it labels.
eng::LabelBMFont* OptionsLayer::addLabel(const char* font, eng::Vec2 at, Page on)
{
    eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create("", font);
    if (!label) return nullptr;
    label->setPosition(at);
    addChild(label.get(), kLabelZ);
    pageNodes[int(on)].push_back(label.get());
    return label.get();
}

// Captions on the left half, their controls on the right: a value between
// two arrows, the language button, the left-handed switch.
void OptionsLayer::buildGeneralPage()
{
    const float cx = float(int(screenSize.width / 2));
    const float top = screenSize.height - 30;
    const float captionX = cx - 40;
    const auto rowY = [top](int row) { return top - kRowStep * float(row); };
    // Music, effects, then the language, then the touch rows.
    const int rowOf[kSettings] = {0, 1, 3, 4};
    // rowOf is indexed by the setting, and leaves row 2 to the language and row 5 to the
    // left-handed switch. With 15 units a row, row 3 lies 45 below the top one.
    for (const SettingRow& row : kSettingRows) {
        const int i = int(row.setting);
        const float y = rowY(rowOf[i]);
        addPicture(row.caption, {captionX, y}, Page::General);
        const Setting setting = row.setting;
        steppers[std::size_t(i)][0] = addButton(
            "Options-Less.png", {cx + 22, y}, [this, setting](eng::MenuItem*) { step(setting, -1); }, Page::General);
        values[std::size_t(i)] = addLabel(kValueFont, {cx + 42, y}, Page::General);
        steppers[std::size_t(i)][1] = addButton(
            "Options-Step.png", {cx + 62, y}, [this, setting](eng::MenuItem*) { step(setting, 1); }, Page::General);
    }

    addPicture("Options-Language.png", {captionX, rowY(2)}, Page::General);
    std::vector<eng::RefPtr<eng::MenuItem>> languages;
    for (const char* picture : kLanguagePictures) {
        if (eng::RefPtr<eng::MenuItemImage> item = scenes::makeButton(picture, highlighted(picture), "", nullptr))
            languages.push_back(item);
    }
    // With a picture missing, the indexes would no longer line up with kLanguages, so the toggle
    // is left out and language stays null.
    if (languages.size() == std::size(kLanguagePictures)) {
        eng::RefPtr<eng::MenuItemToggle> toggle =
            eng::MenuItemToggle::create(languages, [this](eng::MenuItem*) { languageTap(); });
        if (eng::Menu* menu = scenes::addMenu(this, toggle.get(), {cx + 42, rowY(2)}, kButtonZ)) {
            // The literal 0 has to be General's index, as showPage looks the lists up by
            // int(Page).
            pageNodes[0].push_back(menu);
            pageButtons[0].push_back(toggle.get());
            language = toggle.get();
        }
    }

    addPicture("Options-LeftHanded.png", {captionX, rowY(5)}, Page::General);
    eng::RefPtr<eng::MenuItemImage> off = scenes::makeButton("Toggle-Off.png", "Toggle-Off.png", "", nullptr);
    eng::RefPtr<eng::MenuItemImage> on = scenes::makeButton("Toggle-On.png", "Toggle-On.png", "", nullptr);
    // Off is index 0 and on is index 1, which leftHandedTap and showValues rely on.
    if (off && on) {
        eng::RefPtr<eng::MenuItemToggle> toggle =
            eng::MenuItemToggle::create({off, on}, [this](eng::MenuItem*) { leftHandedTap(); });
        if (eng::Menu* menu = scenes::addMenu(this, toggle.get(), {cx + 42, rowY(5)}, kButtonZ)) {
            pageNodes[0].push_back(menu);
            pageButtons[0].push_back(toggle.get());
            leftHanded = toggle.get();
        }
    }

    // On a screen 160 high, row 5 is at 55 and these buttons at 31. The floor of 12 takes over
    // below a height of 141.
    const float bottom = std::max(rowY(5) - 24, 12.0f);
    defaults = addButton("Options-Defaults.png", {cx - 40, bottom},
                         eng::MenuItem::bind(this, &OptionsLayer::defaultsTap), Page::General);
    controls = addButton(
        "Options-Controls.png", {cx + 40, bottom},
        [this](eng::MenuItem*) {
            playTap();
            showPage(Page::Controls);
        },
        Page::General);
    // Between the two, under them where the screen is short.
    if (eng::RefPtr<TextButton> item = TextButton::create("ONLINE", [this](eng::MenuItem*) {
            playTap();
            showPage(Page::Online);
        })) {
        // With bottom at 31 the button fits underneath, centred at 16. At 24 or less there is no
        // room below, so it goes on the same line, to the right of Controls.
        const float y = bottom > 24 ? bottom - 15 : bottom;
        const float x = bottom > 24 ? cx : cx + 96;
        if (eng::Menu* menu = scenes::addMenu(this, item.get(), {x, y}, kButtonZ)) {
            pageNodes[int(Page::General)].push_back(menu);
            pageButtons[int(Page::General)].push_back(item.get());
            online = item.get();
        }
    }
}

// The publishing switch, then the server.
void OptionsLayer::buildOnlinePage()
{
    const float cx = float(int(screenSize.width / 2));
    const float top = screenSize.height - 30;
    const auto caption = [&](const char* text, eng::Vec2 at, const char* font) {
        eng::LabelBMFont* label = addLabel(font, at, Page::Online);
        if (label != nullptr) label->setString(text);
    };
    caption("PUBLISH MY RUNS", {cx - 40, top}, kKeyFont);
    eng::RefPtr<eng::MenuItemImage> off = scenes::makeButton("Toggle-Off.png", "Toggle-Off.png", "", nullptr);
    eng::RefPtr<eng::MenuItemImage> on = scenes::makeButton("Toggle-On.png", "Toggle-On.png", "", nullptr);
    if (off && on) {
        eng::RefPtr<eng::MenuItemToggle> toggle =
            eng::MenuItemToggle::create({off, on}, [this](eng::MenuItem*) { publishTap(); });
        if (eng::Menu* menu = scenes::addMenu(this, toggle.get(), {cx + 42, top}, kButtonZ)) {
            pageNodes[int(Page::Online)].push_back(menu);
            pageButtons[int(Page::Online)].push_back(toggle.get());
            publish = toggle.get();
        }
    }
    caption("SERVER", {cx, top - kRowStep * 1.5f}, kKeyFont);
    serverLabel = addLabel("greyletters.fnt", {cx, top - kRowStep * 2.5f}, Page::Online);
    caption("YOUR NAME AND RUNS GO THERE, NOTHING ELSE", {cx, top - kRowStep * 4}, "greyletters.fnt");
}

std::string OptionsLayer::serverText() const
{
    const OnlineBoards* boards = GameManager::sharedGameManager()->getOnlineBoards();
    if (boards == nullptr) return OnlineBoards::kNoBoardsText;
    const std::string server = boards->settings().server;
    if (server.empty()) return OnlineBoards::kNoServerText;
    // The letters run out past the screen's width.
    const std::size_t most = std::size_t(std::max(12.0f, (screenSize.width - 20) / 5.0f));
    // A screen 480 wide has room for 92 characters, so a longer server shows 89 and three dots. At
    // the floor of 12 it shows 9, and most - 3 cannot wrap.
    return server.size() > most ? server.substr(0, most - 3) + "..." : server;
}

void OptionsLayer::showOnline()
{
    const OnlineBoards* boards = GameManager::sharedGameManager()->getOnlineBoards();
    if (auto* toggle = dynamic_cast<eng::MenuItemToggle*>(publish)) {
        // Any consent other than Yes shows as off, and so does having no boards.
        toggle->setSelectedIndex(boards != nullptr && boards->settings().consent == OnlineSettings::Consent::Yes ? 1
                                                                                                                 : 0);
        // Without a server there is nowhere to publish to, so the switch cannot be pressed.
        toggle->setEnabled(boards != nullptr && !boards->settings().server.empty());
    }
    if (serverLabel != nullptr) serverLabel->setString(serverText());
}

// Flips the stored consent and not the toggle's index, then lets showOnline set the toggle from
// what the boards hold, so the two cannot drift apart.
void OptionsLayer::publishTap()
{
    OnlineBoards* boards = GameManager::sharedGameManager()->getOnlineBoards();
    if (boards == nullptr) return;
    playTap();
    OnlineSettings settings = boards->settings();
    // Off is an answer too: the question does not come again.
    settings.consent = settings.consent == OnlineSettings::Consent::Yes ? OnlineSettings::Consent::Never
                                                                        : OnlineSettings::Consent::Yes;
    boards->setSettings(settings);
    showOnline();
}

// A row an action: its caption, its two key cells, its gamepad cell; the
// line under them says what the page waits for or why it refused.
void OptionsLayer::buildControlsPage()
{
    const float cx = float(int(screenSize.width / 2));
    const float top = screenSize.height - 30;
    const float columnX[kCellsPerRow] = {cx - 6, cx + 40, cx + 88};
    addPicture("Options-Keys.png", {(columnX[0] + columnX[1]) / 2, top}, Page::Controls);
    addPicture("Options-Gamepad.png", {columnX[2], top}, Page::Controls);
    for (int row = 0; row < kControls; ++row) {
        const float y = top - 14 - 14 * float(row);
        addPicture(kActions[row].caption, {cx - 78, y}, Page::Controls);
        for (int column = 0; column < kCellsPerRow; ++column) {
            cells[std::size_t(row)][std::size_t(column)] = addButton(
                "Options-Cell.png", {columnX[column], y}, [this, row, column](eng::MenuItem*) { cellTap(row, column); },
                Page::Controls);
            cellLabels[std::size_t(row)][std::size_t(column)] =
                addLabel(kKeyFont, {columnX[column], y}, Page::Controls);
        }
    }
    // Row 0 is already one step below the headings, so five rows end at top - 70, which is the y
    // of the last one.
    const float lastRowY = top - 14 * float(kControls);
    sayLine = addPicture(kHint, {cx, lastRowY - 13}, Page::Controls);
    resetKeys = addButton("Options-ResetKeys.png", {cx, lastRowY - 29},
                          eng::MenuItem::bind(this, &OptionsLayer::resetKeysTap), Page::Controls);
}

void OptionsLayer::showPage(Page shown)
{
    // A cell must not go on waiting when its page goes, or the next key would be assigned to it
    // from another page.
    stopWaiting();
    // Set before say(), which shows the line only when page is Controls.
    page = shown;
    for (int p = 0; p < kPages; ++p) {
        for (eng::Node* node : pageNodes[p]) {
            node->setVisible(p == int(shown));
            // Disabled as well as hidden, so a button of another page takes no touch meant for the
            // one shown.
            if (auto* menu = dynamic_cast<eng::Menu*>(node)) menu->setEnabled(p == int(shown));
        }
    }
    std::vector<eng::MenuItem*> buttons = pageButtons[int(shown)];
    buttons.push_back(back);
    // back is null if its picture could not be made, and the focus should hold real buttons only.
    std::erase(buttons, nullptr);
    eng::MenuItem* first = shown == Page::Controls ? cellButton(0, 0) : stepButton(Setting::Music, 1);
    if (shown == Page::Online) first = publish;
    focus.setItems(buttons, first);
    say(shown == Page::Controls ? kHint : "");
    showValues();
    showCells();
    showOnline();
}

// Builds a fresh PlayerOptions at each call, so it relies on a change being saved before the
// values are shown again.
int OptionsLayer::value(Setting setting) const
{
    const PlayerOptions options;
    switch (setting) {
    case Setting::Music:
        return options.musicLevel();
    case Setting::Effects:
        return options.effectsLevel();
    case Setting::TouchSize:
        return options.touchSizeStep();
    case Setting::TouchOpacity:
        return options.touchOpacityStep();
    }
    return 0;
}

std::string OptionsLayer::valueText(Setting setting) const
{
    // Touch steps count from 1 on screen.
    const bool touch = setting == Setting::TouchSize || setting == Setting::TouchOpacity;
    return std::to_string(value(setting) + (touch ? 1 : 0));
}

void OptionsLayer::step(Setting setting, int by)
{
    if (leaving) return;
    const bool touch = setting == Setting::TouchSize || setting == Setting::TouchOpacity;
    // Touch steps run from 0 to kSteps - 1, levels from 0 to kMaxLevel itself. A press at either
    // end is clamped: it saves the same value and still plays the tap.
    const int max = touch ? PlayerOptions::kSteps - 1 : PlayerOptions::kMaxLevel;
    const int next = std::clamp(value(setting) + by, 0, max);
    PlayerOptions options;
    switch (setting) {
    case Setting::Music:
        options.setMusicLevel(next);
        break;
    case Setting::Effects:
        options.setEffectsLevel(next);
        break;
    case Setting::TouchSize:
        options.setTouchSizeStep(next);
        break;
    case Setting::TouchOpacity:
        options.setTouchOpacityStep(next);
        break;
    }
    options.save();
    // Hands the new levels to the running engine, so the change is heard at once.
    eng::AudioEngine::instance().setPlayerLevels(options.audioLevels());
    // After the new level, so the effects level can be heard.
    playTap();
    showValues();
}

void OptionsLayer::languageTap()
{
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(language);
    if (leaving || toggle == nullptr) return;
    playTap();
    PlayerOptions options;
    // The toggle's index is already the new choice when the tap arrives. The min keeps an index
    // past the table on its last entry.
    options.setLanguage(kLanguages[std::min<std::size_t>(toggle->getSelectedIndex(), std::size(kLanguages) - 1)]);
    options.save();
}

void OptionsLayer::leftHandedTap()
{
    auto* toggle = dynamic_cast<eng::MenuItemToggle*>(leftHanded);
    if (leaving || toggle == nullptr) return;
    playTap();
    PlayerOptions options;
    options.setLeftHanded(toggle->getSelectedIndex() == 1);
    options.save();
}

void OptionsLayer::defaultsTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    PlayerOptions options;
    options.resetToDefaults();
    options.save();
    eng::AudioEngine::instance().setPlayerLevels(options.audioLevels());
    // The saved options and the table in use are held apart, so the reset has to reach both, as in
    // applyTable.
    eng::KeyboardControls::instance().setTable(options.controls());
    playTap();
    showValues();
    showCells();
    showOnline();
}

void OptionsLayer::resetKeysTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    playTap();
    // Ends any wait first, or the next key would go to the cell and change the table just reset.
    stopWaiting();
    applyTable(Table::defaults());
    say(kHint);
}

void OptionsLayer::backTap(eng::MenuItem* /*item*/)
{
    if (leaving) return;
    playTap();
    if (page != Page::General) {
        // Picked before showPage changes page. It is the button that opened the page, and it gets
        // the focus back after showPage has put it on the Music arrow.
        eng::MenuItem* from = page == Page::Controls ? controls : online;
        showPage(Page::General);
        focus.focus(from);
        return;
    }
    // From here on the taps and keys that test leaving do nothing while the title scene is on its
    // way.
    leaving = true;
    GameManager::sharedGameManager()->runSceneWithID(kTitleScene);
}

void OptionsLayer::showValues()
{
    for (const SettingRow& row : kSettingRows) {
        if (eng::LabelBMFont* label = values[std::size_t(row.setting)]) label->setString(valueText(row.setting));
    }
    const PlayerOptions options;
    if (auto* toggle = dynamic_cast<eng::MenuItemToggle*>(language)) {
        const auto chosen = std::find(std::begin(kLanguages), std::end(kLanguages), options.language());
        // A stored language that is not in the table shows as the first picture.
        toggle->setSelectedIndex(unsigned(chosen == std::end(kLanguages) ? 0 : chosen - std::begin(kLanguages)));
    }
    if (auto* toggle = dynamic_cast<eng::MenuItemToggle*>(leftHanded))
        toggle->setSelectedIndex(options.leftHanded() ? 1 : 0);
}

std::string OptionsLayer::cellText(int row, int column) const
{
    if (row < 0 || row >= kControls || column < 0 || column >= kCellsPerRow) return {};
    // The waiting cell shows a question mark until its input comes; a waiting row and column of -1
    // match no cell.
    if (row == waitingRow && column == waitingColumn) return "?";
    const Table::Inputs& inputs = eng::KeyboardControls::instance().table().of(targetOfRow(row));
    if (column < Table::kKeysPerControl) return shownKey(inputs.keys[std::size_t(column)]);
    return eng::gamepadButtonLabel(inputs.button);
}

void OptionsLayer::showCells()
{
    for (int row = 0; row < kControls; ++row) {
        for (int column = 0; column < kCellsPerRow; ++column) {
            if (eng::LabelBMFont* label = cellLabels[std::size_t(row)][std::size_t(column)])
                label->setString(cellText(row, column));
        }
    }
}

void OptionsLayer::say(const std::string& frame)
{
    saying = frame;
    if (sayLine == nullptr) return;
    // An empty frame hides the line, and so does any page but Controls.
    sayLine->setVisible(page == Page::Controls && !frame.empty());
    scenes::showFrame(sayLine, frame);
}

void OptionsLayer::cellTap(int row, int column)
{
    if (leaving || page != Page::Controls || row < 0 || row >= kControls || column < 0 || column >= kCellsPerRow)
        return;
    playTap();
    focus.focus(cellButton(row, column));
    // Tapping another cell while one waits just moves the wait; showCells then gives the earlier
    // cell its text back.
    waitingRow = row;
    waitingColumn = column;
    say(column < Table::kKeysPerControl ? kWaitKey : kWaitButton);
    showCells();
}

void OptionsLayer::stopWaiting()
{
    waitingRow = -1;
    waitingColumn = -1;
    showCells();
}

void OptionsLayer::applyTable(const Table& table)
{
    PlayerOptions options;
    // A refused table changes nothing, neither the saved options nor the keys in use.
    if (!options.setControls(table)) return;
    options.save();
    eng::KeyboardControls::instance().setTable(table);
    showCells();
}

// While a key cell waits, the next key is its answer, not a menu key.
void OptionsLayer::onKeyDown(const std::string& keyName)
{
    // A pad button that doubles as a menu key arrives twice, first in onGamepadButton and then
    // here as a key. The flags, each cleared as it is read, drop that second arrival if a cell was
    // waiting at the press. Without this, the press that fills a button cell would also act on the
    // menu, and a key cell would take it for a keyboard key.
    if (std::exchange(padKeyFollows, false)) {
        if (!std::exchange(dropPadKey, false)) KeyboardLayer::onKeyDown(keyName);
        return;
    }
    if (!waitingForInput()) return KeyboardLayer::onKeyDown(keyName);
    // Goes past KeyboardLayer, so an arrow or Enter is offered to the cell and does not act on the
    // menu.
    if (waitingColumn < Table::kKeysPerControl) return keyChosen(keyName);
    // A button cell hears the pad itself; Escape still cancels.
    if (keyName == "Escape") {
        stopWaiting();
        say(kHint);
    }
}

void OptionsLayer::keyChosen(const std::string& keyName)
{
    // Copied first, as stopWaiting sets both to -1.
    const int row = waitingRow, column = waitingColumn;
    stopWaiting();
    // Escape is spent on cancelling, so it cannot be assigned here.
    if (keyName == "Escape") return say(kHint);
    const bool clear = keyName == "Delete" || keyName == "Backspace";
    // A copy, so a refused change leaves the table in use as it was.
    Table table = eng::KeyboardControls::instance().table();
    const Table::Verdict verdict = table.setKey(targetOfRow(row), column, clear ? std::string() : keyName);
    if (verdict.refusal == Table::Refusal::NoFirstKey) return say(kNeedsKey);
    // The verdict's other is the control that already holds the key; its row picks the picture
    // that names it.
    if (verdict.refusal == Table::Refusal::KeyTaken) return say(kActions[rowOfTarget(verdict.other)].taken);
    if (!verdict.accepted()) return say(kHint);
    applyTable(table);
    say(kHint);
}

void OptionsLayer::onGamepadButton(eng::GamepadButton button)
{
    padKeyFollows = eng::KeyboardControls::menuKeyOf(button) != nullptr;
    // Read before buttonChosen, which ends the wait. A key cell goes on waiting, and only the menu
    // key of this press is dropped.
    dropPadKey = waitingForInput();
    if (waitingForInput() && waitingColumn >= Table::kKeysPerControl) buttonChosen(button);
}

void OptionsLayer::buttonChosen(eng::GamepadButton button)
{
    const int row = waitingRow;
    stopWaiting();
    // The pad's Back cancels as Escape does, so it cannot be assigned here either.
    if (button == eng::GamepadButton::Back) return say(kHint);
    Table table = eng::KeyboardControls::instance().table();
    const Table::Verdict verdict = table.setButton(targetOfRow(row), button);
    if (verdict.refusal == Table::Refusal::ButtonTaken) return say(kActions[rowOfTarget(verdict.other)].taken);
    if (!verdict.accepted()) return say(kHint);
    applyTable(table);
    say(kHint);
}

eng::MenuItem* OptionsLayer::stepButton(Setting setting, int by) const
{
    return steppers[std::size_t(setting)][by < 0 ? 0 : 1];
}

eng::MenuItem* OptionsLayer::cellButton(int row, int column) const
{
    // Out of range gives null, as does a cell whose button could not be made.
    if (row < 0 || row >= kControls || column < 0 || column >= kCellsPerRow) return nullptr;
    return cells[std::size_t(row)][std::size_t(column)];
}

void OptionsLayer::onMenuKey(MenuKey key)
{
    if (leaving) return;
    if (const std::optional<eng::FocusDirection> direction = focusDirectionFor(key)) {
        focus.move(*direction);
        return;
    }
    if (key == MenuKey::Confirm) {
        focus.activate();
    } else if (key == MenuKey::Back) {
        // Same path as the Back button: from another page the first press returns to General, and
        // the next one leaves.
        backTap();
    }
}

void OptionsLayer::onMenuHover(eng::Vec2 world)
{
    if (!leaving) focus.hover(world);
}
