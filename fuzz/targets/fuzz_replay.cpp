// Replay files: any bytes are read without fault; a file that reads writes
// back to bytes that read as the same replay, and a refusal is one line.
// Each input is also read with its last four bytes made the right checksum,
// so that the fuzzer reaches the contents behind the checksum.
#include "replay/ReplayCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void check(const std::vector<std::uint8_t>& bytes)
{
    Replay replay;
    std::string error;
    if (!replaycodec::read(bytes, replay, error)) {
        if (error.empty() || error.find('\n') != std::string::npos || !replay.segments.empty()) std::abort();
        return;
    }
    if (replay.segments.empty()) std::abort();
    Replay again;
    if (!replaycodec::read(replaycodec::write(replay), again, error) || !(again == replay)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    check(bytes);
    if (bytes.size() < 4) return 0;
    const std::uint32_t sum = replaycodec::checksum(bytes.data(), bytes.size() - 4);
    for (int i = 0; i < 4; ++i)
        bytes[bytes.size() - 4 + std::size_t(i)] = std::uint8_t(sum >> (8 * i));
    check(bytes);
    return 0;
}
