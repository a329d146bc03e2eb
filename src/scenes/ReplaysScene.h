// The Replays screen (kReplaysScene): one ReplaysLayer.
#pragma once

#include "core/Scene.h"

class ReplaysScene : public eng::Scene {
  public:
    static eng::RefPtr<ReplaysScene> create();
    // The scene with its ReplaysLayer; what runSceneWithID shows.
    static eng::RefPtr<ReplaysScene> scene();
    bool init() override;
};
