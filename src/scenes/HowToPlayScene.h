// The How to play screen (kHowToPlayScene): one HowToPlayLayer.
#pragma once

#include "core/Scene.h"

class HowToPlayScene : public eng::Scene {
  public:
    static eng::RefPtr<HowToPlayScene> create();
    // The scene with its HowToPlayLayer; what runSceneWithID shows.
    static eng::RefPtr<HowToPlayScene> scene();
    bool init() override;
};
