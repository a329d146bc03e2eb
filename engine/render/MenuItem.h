// Image buttons for menus.
//
// MenuItemImage shows its normal picture, the selected picture while a finger
// that went down on it is still inside, and the disabled picture when
// disabled. Its callback runs when the finger is lifted inside it.
// MenuItemToggle cycles through sub-items on each activation and then calls
// its callback; getSelectedIndex tells which sub-item shows.
// Opacity set on an item applies to its pictures.
#pragma once

#include "core/Node.h"
#include "render/Sprite.h"

#include <functional>
#include <vector>

namespace eng {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;
    template <class T> static Callback bind(T* target, void (T::*fn)(MenuItem*))
    {
        return [target, fn](MenuItem* item) { (target->*fn)(item); };
    }

    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    [[nodiscard]] bool isSelected() const { return selected_; }
    virtual void setEnabled(bool e) { enabled_ = e; }
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    void setCallback(Callback cb) { callback_ = std::move(cb); }
    // The item's box in its parent's (the menu's) space.
    [[nodiscard]] Rect rect() const { return boundingBox(); }
    // Fingers find the item within its box grown about its centre to at
    // least this size (in the menu's space), so a small picture is still a
    // target a finger can hit; the picture stays as it is.
    void setMinimumTouchSize(Size size) { minimumTouchSize_ = size; }
    [[nodiscard]] Rect touchRect() const;

  protected:
    MenuItem();
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
    Size minimumTouchSize_;
};

class MenuItemImage : public MenuItem {
  public:
    // Pictures are sprites; disabled may be null (then normal is used).
    static RefPtr<MenuItemImage> create(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb);
    // By sprite-frame names; null when the normal frame is missing.
    static RefPtr<MenuItemImage> createWithFrameNames(const std::string& normal, const std::string& selected,
                                                      const std::string& disabled, Callback cb);
    bool init(Sprite* normal, Sprite* selected, Sprite* disabled, Callback cb);
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    void setOpacity(std::uint8_t o) override;
    [[nodiscard]] Sprite* getNormalImage() const { return normal_; }
    [[nodiscard]] Sprite* getSelectedImage() const { return selectedImg_; }
    [[nodiscard]] Sprite* getDisabledImage() const { return disabled_; }

  private:
    void updateImages();
    Sprite* normal_ = nullptr; // children of this item
    Sprite* selectedImg_ = nullptr;
    Sprite* disabled_ = nullptr;
};

class MenuItemToggle : public MenuItem {
  public:
    static RefPtr<MenuItemToggle> create(std::vector<RefPtr<MenuItem>> items, Callback cb);
    bool init(std::vector<RefPtr<MenuItem>> items, Callback cb);
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool e) override;
    void setOpacity(std::uint8_t o) override;
    void setSelectedIndex(unsigned index);
    [[nodiscard]] unsigned getSelectedIndex() const { return index_; }
    [[nodiscard]] MenuItem* selectedItem() const;
    [[nodiscard]] const std::vector<RefPtr<MenuItem>>& getSubItems() const { return items_; }

  private:
    std::vector<RefPtr<MenuItem>> items_;
    unsigned index_ = 0;
};

} // namespace eng
