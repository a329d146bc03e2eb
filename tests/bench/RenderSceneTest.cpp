// The render benchmark must time the scene it describes: the whole play
// field, magnified onto the whole output.
#include "RenderSceneLoad.h"

#include "render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint8_t> drawn(int scale)
{
    const bench::SceneSetup setup = bench::buildScene(scale);
    const auto renderer = eng::Renderer::createOffscreen(bench::kFieldW * scale, bench::kFieldH * scale);
    if (!renderer) return {};
    renderer->renderScene(setup.scene.get());
    return renderer->readPixels();
}

} // namespace

// Every output pixel shows the field pixel it magnifies, as the same scene
// draws it unmagnified: a frame of a slice of the field, or of the field
// shifted, would differ from the first wrong block on.
TEST(RenderSceneTest, TheBenchmarkDrawsTheWholeFieldMagnifiedOntoTheWholeOutput)
{
    const std::vector<std::uint8_t> field = drawn(1);
    const std::vector<std::uint8_t> output = drawn(bench::kScale);
    ASSERT_EQ(field.size(), std::size_t(bench::kFieldW) * bench::kFieldH * 4);
    ASSERT_EQ(output.size(), std::size_t(bench::kOutputW) * bench::kOutputH * 4);
    int wrong = 0;
    for (int y = 0; y < bench::kOutputH; ++y) {
        for (int x = 0; x < bench::kOutputW; ++x) {
            const std::size_t at = (std::size_t(y) * bench::kOutputW + std::size_t(x)) * 4;
            const std::size_t from =
                (std::size_t(y / bench::kScale) * bench::kFieldW + std::size_t(x / bench::kScale)) * 4;
            for (std::size_t c = 0; c < 4; ++c)
                wrong += output[at + c] != field[from + c] ? 1 : 0;
        }
    }
    EXPECT_EQ(wrong, 0);
}
