// Where a scene's frame goes, the same for every renderer: the frame covers
// what the scene was built for (its content through its root transform, at
// most the window it was built for), keeps that size when the output
// changes, and is fitted to the output (render/WindowFit.h).
#pragma once

#include "render/FrameLayout.h"
#include "render/WindowFit.h"

namespace eng {

class Node;

struct ScenePlacement {
    FrameLayout layout;
    WindowFit fit;

    // `scene` may be null (no scene yet: the frame is the output).
    static ScenePlacement choose(const Node* scene, int outputWidth, int outputHeight);
};

} // namespace eng
