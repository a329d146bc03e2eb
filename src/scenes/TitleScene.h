// The title scene (kTitleScene): one TitleLayer under tag 2022.
#pragma once

#include "core/Scene.h"

class TitleScene : public eng::Scene {
  public:
    static constexpr int kTitleLayerTag = 2022;

    // A bare scene.
    static eng::RefPtr<TitleScene> create();
    // The scene with its TitleLayer; what runSceneWithID shows.
    static eng::RefPtr<TitleScene> scene();
    bool init() override;
};
