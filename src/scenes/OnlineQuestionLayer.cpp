/*
 * Puts one question over the screen that opened it and hands the chosen answer to the online
 * boards. init builds the cover, the text and a button for each choice, and gives the buttons to
 * the focus. A tap, Enter and Escape end in answer(), which takes effect once: it records the
 * answer, takes the layer out of its parent and then runs the closed callback.
 */
#include "scenes/OnlineQuestionLayer.h"

#include "manager/GameManager.h"
#include "render/LabelBMFont.h"
#include "scenes/SceneSprites.h"
#include "scenes/TextButton.h"

#include <string>

namespace {

constexpr int kCoverZ = 0;
constexpr int kTextZ = 10;
constexpr int kButtonsZ = 20;
constexpr std::uint8_t kCoverOpacity = 220;

struct Choice {
    OnlineBoards::Answer answer;
    const char* text;
    float x; // from the screen's centre
};
constexpr Choice kChoices[] = {
    {OnlineBoards::Answer::Yes, "YES", -60},
    {OnlineBoards::Answer::NotNow, "NOT NOW", 0},
    {OnlineBoards::Answer::Never, "NEVER", 60},
};

void addLine(eng::Node* parent, const std::string& text, eng::Vec2 at, const char* font = "whiteletters.fnt")
{
    if (eng::RefPtr<eng::LabelBMFont> label = eng::LabelBMFont::create(text, font)) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(at);
        parent->addChild(label.get(), kTextZ);
    }
}

} // namespace

eng::RefPtr<OnlineQuestionLayer> OnlineQuestionLayer::create(Closed closed)
{
    return eng::createWithInit<OnlineQuestionLayer>(std::move(closed));
}

bool OnlineQuestionLayer::init(Closed closed)
{
    if (!KeyboardLayer::init()) return false;
    closed_ = std::move(closed);
    GameManager* manager = GameManager::sharedGameManager();
    const eng::Size screen = manager->contentSize();
    const float cx = float(int(screen.width / 2)), cy = float(int(screen.height / 2));
    scenes::addCover(this, "Color-Black.png", screen, kCoverZ, eng::kNoTag, kCoverOpacity);
    std::string server = manager->getOnlineBoards() != nullptr ? manager->getOnlineBoards()->settings().server : "";
    // Allows 5 units a character with 20 kept free: a screen 320 wide gives 60, so a longer server
    // shows 57 characters and three dots. The floor of 12 keeps most - 3 from wrapping below zero.
    const std::size_t most = std::size_t(std::max(12.0f, (screen.width - 20) / 5.0f));
    if (server.size() > most) server = server.substr(0, most - 3) + "...";
    addLine(this, "PUBLISH YOUR RUNS", {cx, cy + 36});
    addLine(this, "UNDER YOUR NAME AT", {cx, cy + 24});
    addLine(this, server, {cx, cy + 10}, "greyletters.fnt");
    addLine(this, "ONLINE BOARDS LIST THEM, ANYONE CAN WATCH", {cx, cy - 6}, "greyletters.fnt");
    std::vector<eng::RefPtr<eng::MenuItem>> items;
    std::vector<eng::MenuItem*> order;
    for (const Choice& choice : kChoices) {
        const OnlineBoards::Answer given = choice.answer;
        eng::RefPtr<TextButton> button =
            TextButton::create(choice.text, [this, given](eng::MenuItem*) { answer(given); });
        if (!button) continue;
        button->setPosition({cx + choice.x, cy - 30});
        // The answer's number is the index, so the answers must stay within 0 to 2. A button that
        // could not be made leaves its slot null.
        buttons[int(given)] = button.get();
        order.push_back(button.get());
        items.push_back(button);
    }
    if (eng::RefPtr<eng::Menu> menu = eng::Menu::createWithArray(items)) {
        menu->setPosition({0, 0});
        // One less than the layer's own priority, so the buttons get a touch before the layer
        // swallows it.
        menu->setTouchPriority(kTouchPriority - 1);
        addChild(menu.get(), kButtonsZ);
    }
    focus.setItems(order, buttons[int(OnlineBoards::Answer::NotNow)]);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    return true;
}

eng::MenuItem* OnlineQuestionLayer::answerButton(OnlineBoards::Answer answer) const { return buttons[int(answer)]; }

void OnlineQuestionLayer::answer(OnlineBoards::Answer given)
{
    if (done) return;
    // Set before anything else, so a second tap or key cannot answer again.
    done = true;
    GameManager* manager = GameManager::sharedGameManager();
    manager->playSoundEffect("SFX_TITLE_BUTTON_TAP");
    // With no boards the answer is dropped, but the layer still closes.
    if (OnlineBoards* boards = manager->getOnlineBoards()) boards->answerQuestion(given);
    // Leaving the parent may drop the last reference to this layer, and closed_ is still read
    // after that, so this one keeps it alive to the end.
    const eng::RefPtr<OnlineQuestionLayer> self(this);
    removeFromParent();
    if (closed_) closed_();
}

bool OnlineQuestionLayer::onTouchBegan(eng::Touch&) { return !done; }

void OnlineQuestionLayer::onMenuHover(eng::Vec2 world) { focus.hover(world); }

void OnlineQuestionLayer::onMenuKey(MenuKey key)
{
    if (done) return;
    switch (key) {
    case MenuKey::Left:
    case MenuKey::Right:
    case MenuKey::Up:
    case MenuKey::Down:
        if (const auto direction = focusDirectionFor(key)) focus.move(*direction);
        break;
    case MenuKey::Confirm:
        focus.activate();
        break;
    case MenuKey::Back:
        answer(OnlineBoards::Answer::NotNow);
        break;
    case MenuKey::None:
        break;
    }
}
