// The level select (kLevelSelectScene): one LevelSelectLayer.
#pragma once

#include "core/Scene.h"

class LevelSelectScene : public eng::Scene {
  public:
    // A bare scene.
    static eng::RefPtr<LevelSelectScene> create();
    // The scene with its LevelSelectLayer; what runSceneWithID shows.
    static eng::RefPtr<LevelSelectScene> scene();
    bool init() override;
};
