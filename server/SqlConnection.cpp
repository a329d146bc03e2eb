/*
 * Converts a text cell of a result into a 64-bit integer.
 */
#include "SqlConnection.h"

#include <charconv>

std::int64_t SqlRows::integer(std::size_t row, std::size_t column) const
{
    const std::string& value = text(row, column);
    std::int64_t result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size()) {
        // An empty cell, and so a NULL, reads as 0; other text that is not wholly a number throws.
        if (value.empty()) return 0;
        std::string what = "not an integer: ";
        what += value.substr(0, 40);
        throw SqlError(what, false);
    }
    return result;
}
