// The simulator's --input script: any text parses without fault, every
// action it keeps is well formed, and no warning carries a control character.
#include "InputScript.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InputScript script = parseInputScript(std::string(reinterpret_cast<const char*>(data), size));
    double previous = 0;
    for (const InputAction& action : script.actions) {
        if (!std::isfinite(action.seconds) || action.seconds < previous) std::abort();
        if (action.kind != InputAction::Kind::Tap && action.key.empty()) std::abort();
        previous = action.seconds;
    }
    for (const std::string& warning : script.warnings) {
        for (const char c : warning) {
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) std::abort();
        }
    }
    return 0;
}
