// The closing sequence after the last level (kEndingScene): one EndingLayer.
#pragma once

#include "core/Scene.h"

class EndingScene : public eng::Scene {
  public:
    // A bare scene.
    static eng::RefPtr<EndingScene> create();
    // The scene with its EndingLayer; what runSceneWithID shows.
    static eng::RefPtr<EndingScene> scene();
    bool init() override;
};
