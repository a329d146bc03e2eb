// A menu item that is a word in the letter font: grey, white while focused.
// For the few buttons whose caption has no picture of its own.
#pragma once

#include "render/LabelBMFont.h"
#include "render/MenuItem.h"

#include <string>

class TextButton : public eng::MenuItem {
  public:
    static eng::RefPtr<TextButton> create(const std::string& text, Callback callback);
    bool init(const std::string& text, Callback callback);

    void selected() override;
    void unselected() override;
    void setText(const std::string& text);
    [[nodiscard]] const std::string& getText() const { return text_; }

  private:
    void show();

    std::string text_;
    eng::LabelBMFont* normal_ = nullptr; // children
    eng::LabelBMFont* focused_ = nullptr;
};
