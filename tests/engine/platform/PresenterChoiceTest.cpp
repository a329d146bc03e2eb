// Which way the desktop window presents its frames.
#include "platform/PresenterChoice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using eng::PresenterChoice;

// "Mesa" and "LLVM" each appear in both software and hardware names here, so neither word can
// decide the answer. The last row is the trap: it names LLVM 15.0.6 just as the first does, yet
// must count as hardware.
TEST(PresenterChoiceTest, SoftwareOpenGlDriversAreToldFromGpus)
{
    struct Case {
        const char* renderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 Software Rasterizer", true},
        {"Google SwiftShader", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-9-amd64)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresenterChoice::isSoftwareOpenGl(c.renderer), c.software) << c.renderer;
}

// Without a GPU device the renderer name does not matter: the software presenter is used. With
// one, the name decides, and a software driver overrules the device.
TEST(PresenterChoiceTest, OnlyAGpuWithAHardwareDriverKeepsTheAcceleratedPresenter)
{
    struct Case {
        const char* name;
        bool gpuDevice;
        // nullopt means no answer was had, which is not the same as an answer that names no
        // renderer: with a GPU device the first keeps the accelerated presenter, the second does
        // not.
        std::optional<std::string> renderer;
        bool software;
    };
    const Case cases[] = {
        {"no GPU device", false, std::nullopt, true},
        {"no GPU device, OpenGL in software", false, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"GPU with its driver", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"GPU device but OpenGL in software", true, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"GPU device, OpenGL names no renderer", true, "", true},
        // OpenGL could not be asked at all: SDL picks as it always has.
        {"GPU device, no OpenGL answer", true, std::nullopt, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PresenterChoice::useSoftwarePresenter(c.gpuDevice, c.renderer), c.software) << c.name;
}

} // namespace
