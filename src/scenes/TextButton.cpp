/*
 * Keeps the same word in two fonts, one label on top of the other, and shows the one that matches
 * the selected state. selected(), unselected() and setText() all end in show(), so the visible
 * label follows the base class's state.
 */
#include "scenes/TextButton.h"

namespace {

// A finger's size, whatever the word's.
constexpr eng::Size kTouchSize{44, 22};

} // namespace

eng::RefPtr<TextButton> TextButton::create(const std::string& text, Callback callback)
{
    return eng::createWithInit<TextButton>(text, std::move(callback));
}

bool TextButton::init(const std::string& text, Callback callback)
{
    eng::RefPtr<eng::LabelBMFont> normal = eng::LabelBMFont::create(text, "greyletters.fnt");
    eng::RefPtr<eng::LabelBMFont> focused = eng::LabelBMFont::create(text, "whiteletters.fnt");
    // Later methods use both labels unchecked, so one missing font fails the whole button.
    if (!normal || !focused) return false;
    normal_ = normal.get();
    focused_ = focused.get();
    addChild(normal.get());
    addChild(focused.get());
    setCallback(std::move(callback));
    setMinimumTouchSize(kTouchSize);
    setText(text);
    return true;
}

void TextButton::setText(const std::string& text)
{
    text_ = text;
    normal_->setString(text);
    focused_->setString(text);
    // The white label sets the item's size, and both labels are centred in it so that the word
    // keeps its place when the focus changes.
    const eng::Size size = focused_->getContentSize();
    setContentSize(size);
    for (eng::LabelBMFont* label : {normal_, focused_}) {
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition({size.width / 2, size.height / 2});
    }
    show();
}

void TextButton::selected()
{
    MenuItem::selected();
    show();
}

void TextButton::unselected()
{
    MenuItem::unselected();
    show();
}

void TextButton::show()
{
    normal_->setVisible(!isSelected());
    focused_->setVisible(isSelected());
}
