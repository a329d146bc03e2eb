// The scene of every identifier the game switches to. It lives with the
// application, the one place that knows every scene, and is handed to
// GameManager at start-up, so the manager (which every scene uses) needs
// none of them.
#pragma once

#include "core/Scene.h"
#include "manager/SceneTypes.h"

namespace SceneTable {

// A new scene for the identifier; null for one without a row
// (kNoSceneUninitialized or an unknown number).
eng::RefPtr<eng::Scene> build(SceneTypes id);

// Hands build() to GameManager. Every start of the game calls it before the
// first runSceneWithID: the application, the simulator, the tests.
void install();

} // namespace SceneTable
