// The introduction on a new start (kStoryScene): five story panels on a
// 38-second timetable, skippable, ending in the title scene.
#pragma once

#include "core/Scene.h"

class StoryScene : public eng::Scene {
  public:
    // A bare scene.
    static eng::RefPtr<StoryScene> create();
    // The scene with its StoryLayer; what runSceneWithID shows.
    static eng::RefPtr<StoryScene> scene();
    bool init() override;
};
