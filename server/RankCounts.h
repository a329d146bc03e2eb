// A player's rank without counting everyone ahead: the number of best
// entries per score range, kept beside the `best` table in the same
// transactions. Ranges are 256 points wide (fine) and 65,536 wide (coarse);
// the rank of a score sums the coarse ranges above it, the fine ranges above
// it within its own coarse range, and the entries above it within its own
// fine range, so no query reads more than a few hundred rows.
#pragma once

#include "SqlConnection.h"

#include <cstdint>
#include <optional>
#include <string>

namespace rank_counts {

// A best entry of `board` and `week` went from `before` (nothing: a new
// entry) to `after`.
void moved(SqlConnection& db, const std::string& board, std::int64_t week, std::optional<std::int64_t> before,
           std::int64_t after);

// An SQL expression that counts the entries of board $1 and week $2
// ranked above the entry with score `score` and run `runId` (two SQL
// expressions; ties rank the earlier run first).
std::string aheadSql(const std::string& score, const std::string& runId);

} // namespace rank_counts
