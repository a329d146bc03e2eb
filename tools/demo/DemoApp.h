// The demo application: one scene magnified to fill the window, with a
// turning ship, twinkling stars, a walking creature, a label and a button
// that beeps and counts its taps.
#pragma once

#include "core/Scene.h"
#include "platform/Application.h"
#include "render/LabelBMFont.h"
#include "render/Menu.h"

#include <string>

namespace demo {

class DemoApp : public eng::Application {
  public:
    static constexpr float kFieldWidth = 320, kFieldHeight = 180;

    ~DemoApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // The button's centre in window pixels, for scripted taps.
    [[nodiscard]] eng::Vec2 buttonInWindow() const;
    [[nodiscard]] int taps() const { return taps_; }

  private:
    void buildScene();
    void buttonTapped(eng::MenuItem* item);

    std::string assetFolder_;
    eng::RefPtr<eng::Scene> scene_;
    eng::LabelBMFont* counter_ = nullptr; // child of the scene
    eng::MenuItem* button_ = nullptr;     // child of the menu
    int taps_ = 0;
};

} // namespace demo
