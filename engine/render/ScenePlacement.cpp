/*
 * Turns a scene and an output size into a frame layout and the fit that shows it, working out the
 * frame's size from the scene first and the output only as a fallback.
 */
#include "render/ScenePlacement.h"

#include "core/Node.h"
#include "core/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

ScenePlacement ScenePlacement::choose(const Node* scene, int outputWidth, int outputHeight)
{
    const AffineTransform root = scene != nullptr ? scene->nodeToParentTransform() : AffineTransform{};
    float frameWidth = float(outputWidth), frameHeight = float(outputHeight);
    if (scene != nullptr && scene->getContentSize().width > 0 && scene->getContentSize().height > 0) {
        const Rect built = root.applyToRect({{0, 0}, scene->getContentSize()});
        // The far edges are taken rather than the size, so an offset in the root transform counts
        // too: content 480 wide, scaled by 2 and shifted by 10, needs 970.
        frameWidth = built.maxX();
        frameHeight = built.maxY();
        if (const auto* asScene = dynamic_cast<const Scene*>(scene)) {
            const Size window = asScene->getBuiltForSize();
            if (window.width > 0 && window.height > 0) {
                frameWidth = std::min(frameWidth, window.width);
                frameHeight = std::min(frameHeight, window.height);
            }
        }
    }
    ScenePlacement placement;
    placement.layout = FrameLayout::choose(root, int(std::ceil(frameWidth)), int(std::ceil(frameHeight)));
    const float k = float(placement.layout.magnification);
    // The fit takes the size before magnification: 960 at k = 2 is passed as 480.
    placement.fit = WindowFit::choose({float(outputWidth), float(outputHeight)}, {frameWidth / k, frameHeight / k});
    return placement;
}

} // namespace eng
