/*
 * Hears keys between onEnter() and onExit(), leaves the listeners again in the destructor in case
 * no exit came, and passes on just the keys that menuKeyFor() knows.
 */
#include "ui/KeyboardLayer.h"

KeyboardLayer::~KeyboardLayer() { eng::KeyboardControls::instance().removeListener(this); }

void KeyboardLayer::onEnter()
{
    eng::Layer::onEnter();
    eng::KeyboardControls::instance().addListener(this);
}

void KeyboardLayer::onExit()
{
    eng::KeyboardControls::instance().removeListener(this);
    eng::Layer::onExit();
}

void KeyboardLayer::onKeyDown(const std::string& keyName)
{
    const MenuKey key = menuKeyFor(keyName);
    if (key != MenuKey::None) onMenuKey(key);
}

void KeyboardLayer::onPointerMoved(eng::Vec2 world) { onMenuHover(world); }
