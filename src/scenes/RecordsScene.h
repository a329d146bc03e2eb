// The Records screen (kRecordsScene): one RecordsLayer.
#pragma once

#include "core/Scene.h"

class RecordsScene : public eng::Scene {
  public:
    static eng::RefPtr<RecordsScene> create();
    // The scene with its RecordsLayer; what runSceneWithID shows.
    static eng::RefPtr<RecordsScene> scene();
    bool init() override;
};
