// What the store flusher writes for a generation: the generation itself and
// a text whose length and letters change with it, so a store read back can
// be checked to hold one whole generation and not a mix of two.
#pragma once

#include <string>

inline std::string storePayload(int generation)
{
    const std::size_t length = 1 + std::size_t(generation) * 7919 % 6000;
    return std::string(length, char('a' + generation % 26)) + std::to_string(generation);
}
