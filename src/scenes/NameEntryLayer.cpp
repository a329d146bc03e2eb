/*
 * Edits a player name with on-screen keys or a real keyboard and stores it once it passes the
 * check. Screen keys arrive in keyTap() and typed ones in onKeyDown(); both lead to type(),
 * deleteLast() or confirm(), and showName() redraws after a change or a refusal. The stored
 * records are changed only by confirm() and cancel(). Both then call close(), which sets done to
 * shut off further input and leaves finish() to remove the layer and call the callback one step
 * later.
 */
#include "scenes/NameEntryLayer.h"

#include "manager/GameManager.h"
#include "scenes/SceneSprites.h"

#include <cctype>

namespace {

constexpr const char* kTapSound = "SFX_TITLE_BUTTON_TAP";
constexpr const char* kLetters = "whiteletters.fnt";
constexpr std::uint8_t kCoverOpacity = 235;
constexpr int kCoverZ = 0;
constexpr int kTextZ = 10;
constexpr int kKeysZ = 20;
constexpr float kPitchX = 16;
constexpr float kPitchY = 15;
// The keys a row of the keyboard holds, top to bottom.
constexpr const char* kRows[] = {"1234567890", "ABCDEFGHIJ", "KLMNOPQRST", "UVWXYZ-"};

struct Reason {
    PlayerName::Verdict verdict;
    const char* picture;
};
constexpr Reason kReasons[] = {
    {PlayerName::Verdict::TooShort, "Name-Reason-Short.png"},
    {PlayerName::Verdict::TooLong, "Name-Reason-Long.png"},
    {PlayerName::Verdict::BadCharacter, "Name-Reason-Char.png"},
    {PlayerName::Verdict::EdgeSpace, "Name-Reason-Space.png"},
};

// The character a typed key stands for (SDL key names), or 0.
char typedCharacter(const std::string& keyName)
{
    if (keyName == "Space") return ' ';
    if (keyName == "-" || keyName == "Keypad -") return '-';
    // Letters are raised to capitals, "a" to 'A'. Other single characters pass through as well and
    // are left to type() to judge.
    if (keyName.size() == 1) return char(std::toupper(static_cast<unsigned char>(keyName[0])));
    // "Keypad 7" has eight characters, with the digit at index 7.
    if (keyName.size() == 8 && keyName.rfind("Keypad ", 0) == 0 && std::isdigit(static_cast<unsigned char>(keyName[7])))
        return keyName[7];
    return 0;
}

} // namespace

eng::RefPtr<NameEntryLayer> NameEntryLayer::create(Closed closed)
{
    return eng::createWithInit<NameEntryLayer>(std::move(closed));
}

bool NameEntryLayer::init(Closed whenClosed)
{
    if (!KeyboardLayer::init()) return false;
    closed = std::move(whenClosed);
    screenSize = GameManager::sharedGameManager()->contentSize();
    name = GameManager::sharedGameManager()->getRecords().records().playerName();
    const float w = screenSize.width, h = screenSize.height;
    // Cut to a whole number: a width of 285 gives 142, not 142.5.
    const float cx = float(int(w / 2));
    scenes::addCover(this, "Color-Black.png", screenSize, kCoverZ, eng::kNoTag, kCoverOpacity);
    scenes::addSprite(this, "Name-Title.png", {cx, h - 14}, kTextZ);
    if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create("", kLetters)) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(cx, h - 31);
        label->setScale(2);
        addChild(label.get(), kTextZ);
        nameLabel = label.get();
    }
    buildKeys();
    showName();
    // Below the keys' menu and above everything under the layer: every
    // touch that misses a key ends here.
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

void NameEntryLayer::buildKeys()
{
    const float w = screenSize.width, h = screenSize.height;
    const float cx = float(int(w / 2));
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    // c is both the key's tag and the letter drawn on it. Space, delete and OK pass 0: they get no
    // letter, and keyTap() tells them apart by pointer.
    const auto addKey = [&](const char* normal, const char* on, eng::Vec2 at, char c) -> eng::MenuItem* {
        eng::RefPtr<eng::MenuItemImage> key =
            scenes::makeButton(normal, on, "", eng::MenuItem::bind(this, &NameEntryLayer::keyTap));
        if (!key) return nullptr;
        key->setPosition(at);
        key->setTag(c);
        if (c != 0) {
            if (eng::RefPtr<eng::LabelBMFont> letter = eng::LabelBMFont::create(std::string(1, c), kLetters)) {
                const eng::Size size = key->getContentSize();
                letter->setPosition(float(int(size.width / 2)), float(int(size.height / 2)) + 1);
                key->addChild(letter.get());
            }
        }
        items.push_back(key);
        keys.push_back(key.get());
        return key.get();
    };
    for (int row = 0; row < int(std::size(kRows)); ++row) {
        // Ten keys 16 apart run from cx - 72 to cx + 72, centred; the last row has seven and
        // starts at the same left edge.
        for (int column = 0; kRows[row][column] != '\0'; ++column)
            addKey("Key-Cap.png", "Key-Cap-On.png", {cx - 72 + kPitchX * float(column), h - 64 - kPitchY * float(row)},
                   kRows[row][column]);
    }
    // Four rows put this at h - 126, 17 below the last letter row at h - 109.
    const float bottom = h - 66 - kPitchY * float(std::size(kRows));
    space = addKey("Key-Space.png", "Key-Space-On.png", {cx - 50, bottom}, 0);
    erase = addKey("Key-Delete.png", "Key-Delete-On.png", {cx, bottom}, 0);
    ok = addKey("Key-OK.png", "Key-OK-On.png", {cx + 50, bottom}, 0);
    eng::RefPtr<eng::Menu> menu = eng::Menu::createWithArray(items);
    if (!menu) return;
    // One less than the layer's own, so the keys get a touch before onTouchBegan() claims it.
    menu->setTouchPriority(kTouchPriority - 1);
    addChild(menu.get(), kKeysZ, kKeysTag);
    // The focus starts on OK, so Confirm pressed at once tries the name as it stands.
    focus.setItems(keys, ok);
}

// Three keys share the tag 0, so 0 finds nothing rather than the first of them.
eng::MenuItem* NameEntryLayer::keyFor(char c) const
{
    for (eng::MenuItem* key : keys)
        if (c != 0 && key->getTag() == c) return key;
    return nullptr;
}

void NameEntryLayer::keyTap(eng::MenuItem* item)
{
    if (done || item == nullptr) return;
    GameManager::sharedGameManager()->playSoundEffect(kTapSound);
    // Brings the highlight to the tapped key, so the arrow keys go on from there.
    focus.focus(item);
    if (item == ok)
        confirm();
    else if (item == erase)
        deleteLast();
    else if (item == space)
        type(' ');
    else
        type(char(item->getTag()));
}

void NameEntryLayer::type(char c)
{
    if (done) return;
    // A refusal leaves the name as it was. The character is judged before the length, so a
    // forbidden one typed into a full name reports BadCharacter, not TooLong.
    if (!PlayerName::allowed(c)) return refuse(PlayerName::Verdict::BadCharacter);
    if (name.size() >= PlayerName::kMaxLength) return refuse(PlayerName::Verdict::TooLong);
    name += c;
    refusal.reset();
    showName();
}

void NameEntryLayer::deleteLast()
{
    if (done) return;
    if (!name.empty()) name.pop_back();
    refusal.reset();
    showName();
}

void NameEntryLayer::confirm()
{
    if (done) return;
    // TooShort and EdgeSpace can come up only here, since type() refuses for the character or the
    // length limit alone.
    const PlayerName::Verdict verdict = PlayerName::check(name);
    if (verdict != PlayerName::Verdict::Accepted) return refuse(verdict);
    RecordKeeper& records = GameManager::sharedGameManager()->getRecords();
    records.records().setPlayerName(name);
    records.records().setNameAsked();
    records.save();
    close();
}

void NameEntryLayer::cancel()
{
    if (done) return;
    RecordKeeper& records = GameManager::sharedGameManager()->getRecords();
    // Declining counts as having been asked too; the stored name stays and the edits are dropped.
    records.records().setNameAsked();
    records.save();
    close();
}

void NameEntryLayer::refuse(PlayerName::Verdict why)
{
    refusal = why;
    showName();
}

// The name with a cursor while there is room, and the reason of a refusal.
void NameEntryLayer::showName()
{
    if (nameLabel != nullptr) nameLabel->setString(name.size() < PlayerName::kMaxLength ? name + "_" : name);
    // The old picture goes first, so at most one reason shows, and none once the refusal is
    // cleared.
    removeChildByTag(kReasonTag, true);
    reason = nullptr;
    if (!refusal) return;
    for (const Reason& r : kReasons) {
        if (r.verdict == *refusal)
            reason = scenes::addSprite(this, r.picture, {float(int(screenSize.width / 2)), screenSize.height - 47},
                                       kTextZ, kReasonTag);
    }
}

// The keys' menu may be the one calling: the layer goes at the next step.
void NameEntryLayer::close()
{
    done = true;
    setVisible(false);
    if (auto* menu = dynamic_cast<eng::Menu*>(getChildByTag(kKeysTag))) menu->setEnabled(false);
    scheduleOnce(&NameEntryLayer::finish, 0);
}

void NameEntryLayer::finish(float)
{
    // Copied first, because removing the layer may destroy it together with its closed member;
    // nothing of the layer is used after removeFromParent().
    const Closed whenClosed = closed;
    removeFromParent();
    if (whenClosed) whenClosed();
}

void NameEntryLayer::onKeyDown(const std::string& keyName)
{
    if (done) return;
    if (keyName == "Backspace" || keyName == "Delete") return deleteLast();
    // Tried before the base class, so Space types a space here instead of acting as Confirm.
    if (const char c = typedCharacter(keyName); c != 0) return type(c);
    KeyboardLayer::onKeyDown(keyName);
}

void NameEntryLayer::onMenuKey(MenuKey key)
{
    if (done) return;
    if (const std::optional<eng::FocusDirection> direction = focusDirectionFor(key)) {
        focus.move(*direction);
    } else if (key == MenuKey::Confirm) {
        focus.activate();
    } else if (key == MenuKey::Back) {
        cancel();
    }
}

void NameEntryLayer::onMenuHover(eng::Vec2 world)
{
    if (!done) focus.hover(world);
}

// Once done is set, touches are no longer claimed, although the layer stays until finish() runs.
bool NameEntryLayer::onTouchBegan(eng::Touch& /*touch*/) { return !done; }
