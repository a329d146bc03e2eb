#include "RankCounts.h"

namespace rank_counts {

namespace {

constexpr int fineBits = 8;
constexpr int coarseBits = 16;

// Arithmetic shifts: a negative score falls in a negative range.
std::int64_t fine(std::int64_t score) { return score >> fineBits; }
std::int64_t coarse(std::int64_t score) { return score >> coarseBits; }

void add(SqlConnection& db, const std::string& board, std::int64_t week, std::int64_t score, std::int64_t by)
{
    for (const auto& [level, bucket] :
         {std::pair{std::int64_t{0}, fine(score)}, std::pair{std::int64_t{1}, coarse(score)}})
        db.query("INSERT INTO best_counts (board, week, level, bucket, count) VALUES ($1, $2, $3, $4, $5)"
                 " ON CONFLICT (board, week, level, bucket) DO UPDATE SET count = best_counts.count + excluded.count",
                 {board, week, level, bucket, by});
}

} // namespace

void moved(SqlConnection& db, const std::string& board, std::int64_t week, std::optional<std::int64_t> before,
           std::int64_t after)
{
    if (before) add(db, board, week, *before, -1);
    add(db, board, week, after, 1);
}

std::int64_t ahead(SqlConnection& db, const std::string& board, std::int64_t week, std::int64_t score,
                   std::int64_t runId)
{
    const std::int64_t fineEnd = (fine(score) + 1) << fineBits;
    const std::int64_t coarseFineEnd = (coarse(score) + 1) << (coarseBits - fineBits);
    const SqlRows rows =
        db.query("SELECT"
                 " (SELECT COALESCE(SUM(count), 0) FROM best_counts WHERE board = $1 AND week = $2 AND level = 1 AND "
                 "bucket > $3)"
                 " + (SELECT COALESCE(SUM(count), 0) FROM best_counts WHERE board = $1 AND week = $2 AND level = 0"
                 "    AND bucket > $4 AND bucket < $5)"
                 " + (SELECT COUNT(*) FROM best WHERE board = $1 AND week = $2 AND score > $6 AND score < $7)"
                 " + (SELECT COUNT(*) FROM best WHERE board = $1 AND week = $2 AND score = $6 AND run_id < $8)",
                 {board, week, coarse(score), fine(score), coarseFineEnd, score, fineEnd, runId});
    return rows.integer(0, 0);
}

} // namespace rank_counts
