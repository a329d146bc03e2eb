// The options screens (kOptionsScene), reached from the title's options
// panel: one OptionsLayer.
#pragma once

#include "core/Scene.h"

class OptionsScene : public eng::Scene {
  public:
    static eng::RefPtr<OptionsScene> create();
    // The scene with its OptionsLayer; what runSceneWithID shows.
    static eng::RefPtr<OptionsScene> scene();
    bool init() override;
};
