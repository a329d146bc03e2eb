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

// The version this build writes; it reads this one and every older one.
constexpr std::uint16_t kFormatVersion = 2;
constexpr std::uint16_t kOldestFormatVersion = 1;
// Bigger files are refused unread.
constexpr std::size_t kMaxFileBytes = 8u << 20;

std::vector<std::uint8_t> write(const Replay& replay);

// The CRC-32 (as zlib computes it) that closes a file, over all bytes before it.
std::uint32_t checksum(const std::uint8_t* data, std::size_t size);

// True and `replay` filled when the bytes are a replay this build can play;
// otherwise false and `error` says in one line what is wrong.
bool read(const std::vector<std::uint8_t>& bytes, Replay& replay, std::string& error);

// Empty when a level can be played with these controls, else what is wrong
// with them in one line ("damaged (...)"): a key or button bound twice, a
// control without a key, a button or touch size that does not exist. The
// reader refuses such a file; the verifier such a replay from elsewhere.
std::string controlsProblem(const ReplayControls& controls);

// The same for a file; a missing or unreadable file is an error as well.
bool readFile(const std::string& path, Replay& replay, std::string& error);
// Written atomically (a temporary file renamed over the old one).
bool writeFile(const std::string& path, const Replay& replay);

} // namespace replaycodec
