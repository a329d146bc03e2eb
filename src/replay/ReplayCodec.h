// The one reader and writer of replay files (docs/replay-format.md): a
// versioned header, the input coded compactly and deflated, and a checksum
// over everything. The reader refuses a damaged, cut-short or foreign file
// with one clear message and never trusts a count it has not checked
// against what the file can hold.
#pragma once

#include "replay/Replay.h"

#include <cstdint>
#include <string>
#include <vector>

namespace replaycodec {

// The version this build writes and the only one it reads.
constexpr std::uint16_t kFormatVersion = 1;
// Bigger files are refused unread.
constexpr std::size_t kMaxFileBytes = 8u << 20;

std::vector<std::uint8_t> write(const Replay& replay);

// The CRC-32 (as zlib computes it) that closes a file, over all bytes before it.
std::uint32_t checksum(const std::uint8_t* data, std::size_t size);

// True and `replay` filled when the bytes are a replay this build can play;
// otherwise false and `error` says in one line what is wrong.
bool read(const std::vector<std::uint8_t>& bytes, Replay& replay, std::string& error);

// The same for a file; a missing or unreadable file is an error as well.
bool readFile(const std::string& path, Replay& replay, std::string& error);
// Written atomically (a temporary file renamed over the old one).
bool writeFile(const std::string& path, const Replay& replay);

} // namespace replaycodec
