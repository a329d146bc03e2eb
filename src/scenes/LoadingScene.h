// The first scene after launch (kLoadingScene): the logo and its jingle, the
// load of the localised sprite sheet that every later scene relies on, and
// after 1.6 s the way on: the story on a new start, or straight back into
// the saved level when the last run left a game in progress.
#pragma once

#include "core/Scene.h"

class LoadingScene : public eng::Scene {
  public:
    // A bare scene.
    static eng::RefPtr<LoadingScene> create();
    // The scene with its LoadingLayer; what runSceneWithID shows.
    static eng::RefPtr<LoadingScene> scene();
    bool init() override;
};
