/*
 * Lays out the watch's controls and pictures, and turns the viewer's fingers and menu keys into
 * calls of the `pressed` callback. init() makes a button for each table row plus a hidden Play
 * button in Pause's place, and show() swaps the two and updates the speed picture. controls[]
 * holds the buttons in effect, so hit testing and focus follow whichever of Pause and Play has the
 * slot.
 */
#include "scenes/ReplayWatchBar.h"

#include "scenes/SceneSprites.h"

#include <string>

namespace {

constexpr float kBottomY = 8;  // the controls' centres above the bottom edge
constexpr float kSpacing = 46; // between the controls' centres
constexpr float kBadgeDy = 27; // the badge's centre below the top edge, under the HUD
constexpr float kSpeedGap = 2; // between the badge and the speed
constexpr std::uint8_t kControlOpacity = 200;

struct ControlRow {
    ReplayWatchBar::Control control;
    const char* normal;
    const char* selected;
};

// In the order of Control: init() stores buttons by row number, while show() and getControl() look
// them up by int(control).
constexpr ControlRow kControlRows[] = {
    {ReplayWatchBar::Control::PauseOrPlay, "Replay-Pause.png", "Replay-Pause-On.png"},
    {ReplayWatchBar::Control::Faster, "Replay-Faster.png", "Replay-Faster-On.png"},
    {ReplayWatchBar::Control::Next, "Replay-Next.png", "Replay-Next-On.png"},
    {ReplayWatchBar::Control::Leave, "Replay-Leave.png", "Replay-Leave-On.png"},
};

std::string speedFrame(int speed)
{
    // Appended: GCC 12 warns falsely on a "literal" + string chain at -O3.
    std::string frame = "Replay-Speed-";
    frame += std::to_string(speed);
    frame += ".png";
    return frame;
}

} // namespace

eng::RefPtr<ReplayWatchBar> ReplayWatchBar::create(eng::Size screen, Pressed pressed)
{
    return eng::createWithInit<ReplayWatchBar>(screen, std::move(pressed));
}

bool ReplayWatchBar::init(eng::Size screen, Pressed onPressed)
{
    if (!eng::Node::init()) return false;
    pressed = std::move(onPressed);
    // Centres the row: on a screen 320 wide, left is 160 - 46 * 3 / 2 = 91, and the centres are
    // 91, 137, 183 and 229.
    const float left = screen.width / 2 - kSpacing * float(kControls - 1) / 2;
    for (int i = 0; i < kControls; ++i) {
        const ControlRow& row = kControlRows[i];
        eng::RefPtr<eng::MenuItemImage> item = scenes::makeButton(row.normal, row.selected, "", nullptr);
        // A button that cannot be made leaves its slot null, which controlAt() skips.
        if (!item) continue;
        item->setPosition(left + kSpacing * float(i), kBottomY);
        item->setOpacity(kControlOpacity);
        const Control control = row.control;
        item->setCallback([this, control](eng::MenuItem*) {
            if (pressed) pressed(control);
        });
        addChild(item.get());
        controls[i] = item.get();
        if (control == Control::PauseOrPlay) pauseItem = item;
    }
    if (pauseItem) {
        // Play reports the same control as Pause, so the watch toggles whichever picture is
        // pressed.
        playItem = scenes::makeButton("Replay-Play.png", "Replay-Play-On.png", "", [this](eng::MenuItem*) {
            if (pressed) pressed(Control::PauseOrPlay);
        });
        if (playItem) {
            playItem->setPosition(pauseItem->getPosition());
            playItem->setOpacity(kControlOpacity);
            playItem->setVisible(false);
            addChild(playItem.get());
        }
    }
    badge = scenes::addSprite(this, "Replay-Badge.png", {});
    speedPicture = scenes::addSprite(this, speedFrame(1), {});
    // Right-aligned: the badge, then the speed at the edge.
    const float speedWidth = scenes::sizeOf(speedPicture).width;
    const float badgeWidth = scenes::sizeOf(badge).width;
    // For example, on a width of 320 with a speed 20 wide and a badge 40 wide, the speed is
    // centred at 306 and the badge at 274: the badge ends at 294, and the speed runs from 296 to
    // 316.
    if (speedPicture != nullptr) speedPicture->setPosition(screen.width - 4 - speedWidth / 2, screen.height - kBadgeDy);
    if (badge != nullptr)
        badge->setPosition(screen.width - 4 - speedWidth - kSpeedGap - badgeWidth / 2, screen.height - kBadgeDy);
    focus.setItems({controls, controls + kControls}, controls[int(Control::PauseOrPlay)]);
    return true;
}

void ReplayWatchBar::show(bool paused, int speed)
{
    scenes::showFrame(speedPicture, paused ? "Replay-Paused.png" : speedFrame(speed));
    if (speedPicture != nullptr && badge != nullptr) {
        // The badge stays put beside a picture whose width changes.
        const float right = badge->getPosition().x + scenes::sizeOf(badge).width / 2 + kSpeedGap;
        speedPicture->setPosition(right + scenes::sizeOf(speedPicture).width / 2, speedPicture->getPosition().y);
    }
    if (!pauseItem || !playItem) return;
    eng::MenuItem* shown = paused ? playItem.get() : pauseItem.get();
    eng::MenuItem*& slot = controls[int(Control::PauseOrPlay)];
    // A change of speed alone ends here and leaves the focus as it was.
    if (slot == shown) return;
    // Read before the swap: if the button about to be hidden has the focus, its replacement gets
    // it; otherwise the focus stays where it is.
    const bool wasFocused = focus.focused() == slot;
    slot->setVisible(false);
    shown->setVisible(true);
    slot = shown;
    focus.setItems({controls, controls + kControls}, wasFocused ? shown : focus.focused());
}

eng::MenuItem* ReplayWatchBar::controlAt(eng::Vec2 world) const
{
    for (eng::MenuItem* item : controls) {
        if (item == nullptr || !item->isVisible()) continue;
        // The buttons are children of the bar, so the point is brought into the bar's space before
        // it is compared with their rects.
        if (item->rect().containsPoint(convertToNodeSpace(world))) return item;
    }
    return nullptr;
}

void ReplayWatchBar::onTouch(eng::InputObserver::TouchPhase phase, eng::Vec2 world)
{
    using Phase = eng::InputObserver::TouchPhase;
    switch (phase) {
    case Phase::Began:
        // Null when the finger lands beside the controls; lifting it over one then presses
        // nothing.
        touched = controlAt(world);
        if (touched != nullptr) focus.focus(touched);
        break;
    case Phase::Moved:
        break;
    case Phase::Ended:
        // If a key swaps Pause for Play while the finger is down, the button found here is no
        // longer the touched one and nothing is pressed.
        if (touched != nullptr && controlAt(world) == touched) {
            eng::MenuItem* item = touched;
            // Cleared before activating, because the press can run leave(), which takes the bar
            // off its scene; no member is used afterwards.
            touched = nullptr;
            item->activate();
            return;
        }
        touched = nullptr;
        break;
    case Phase::Cancelled:
        touched = nullptr;
        break;
    }
}

void ReplayWatchBar::onMenuKey(MenuKey key)
{
    if (key == MenuKey::Confirm) {
        focus.activate();
        return;
    }
    // The controls form a single row, so other directions are ignored.
    if (key == MenuKey::Left || key == MenuKey::Right) {
        if (const std::optional<eng::FocusDirection> direction = focusDirectionFor(key)) focus.move(*direction);
    }
}
