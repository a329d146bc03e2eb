// A layer that hears the keyboard (and the gamepad, which reaches it as
// keys) while it is on screen: it joins the key listeners when it enters the
// running scene and leaves them when it exits, so a layer of a scene that
// has been replaced hears nothing. Mouse movements reach it as hovers.
#pragma once

#include "core/Layer.h"
#include "input/KeyboardControls.h"
#include "ui/MenuKeys.h"

class KeyboardLayer : public eng::Layer, public eng::KeyListener {
  public:
    ~KeyboardLayer() override;

    void onEnter() override;
    void onExit() override;
    void onKeyDown(const std::string& keyName) override;
    void onPointerMoved(eng::Vec2 world) override;

  protected:
    // A key went down that means something to menus.
    virtual void onMenuKey(MenuKey key) = 0;
    // The mouse moved over the screen (world space); menus move their focus.
    virtual void onMenuHover(eng::Vec2 world) { (void)world; }
};
