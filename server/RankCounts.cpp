/*
 * Keeps counts of best entries by score range at two widths, and builds the SQL that turns them
 * into a number of entries ahead. moved() writes the counts through add(), one row per level, and
 * aheadSql() reads them back. Both rely on the same shifts and level numbers, so changing those
 * makes the stored rows wrong.
 */
#include "RankCounts.h"

namespace rank_counts {

namespace {

// A score of 70,000 is in fine range 273 and coarse range 1.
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

// Opens no transaction itself: the caller's must cover both steps and the change to `best`, or the
// counts drift from the entries.
void moved(SqlConnection& db, const std::string& board, std::int64_t week, std::optional<std::int64_t> before,
           std::int64_t after)
{
    if (before) add(db, board, week, *before, -1);
    add(db, board, week, after, 1);
}

std::string aheadSql(const std::string& score, const std::string& runId)
{
    // The ranges of fine() and coarse() (SQL's >> is arithmetic too), and
    // where the score's fine range and its coarse range end.
    auto shifted = [&score](int bits) {
        std::string range = "(";
        range += score;
        range += " >> ";
        range += std::to_string(bits);
        range += ')';
        return range;
    };
    auto nextStart = [](const std::string& range, int bits) {
        std::string start = "((";
        start += range;
        start += " + 1) << ";
        start += std::to_string(bits);
        start += ')';
        return start;
    };
    const std::string fineRange = shifted(fineBits);
    const std::string coarseRange = shifted(coarseBits);
    // SUM over no rows is NULL, which would make the whole total NULL.
    const std::string counts = "(SELECT COALESCE(SUM(count), 0) FROM best_counts WHERE board = $1 AND week = $2";
    const std::string entries = " + (SELECT COUNT(*) FROM best WHERE board = $1 AND week = $2";
    // For a score of 70,000 this adds coarse ranges from 2 up, fine ranges 274 to 511, entries
    // scoring 70,001 to 70,143, and ties with a lower run id.
    std::string sql = "(";
    sql += counts;
    sql += " AND level = 1 AND bucket > ";
    sql += coarseRange;
    sql += ") + ";
    sql += counts;
    sql += " AND level = 0 AND bucket > ";
    sql += fineRange;
    sql += " AND bucket < ";
    sql += nextStart(coarseRange, coarseBits - fineBits);
    sql += ')';
    sql += entries;
    sql += " AND score > ";
    sql += score;
    sql += " AND score < ";
    sql += nextStart(fineRange, fineBits);
    sql += ')';
    sql += entries;
    sql += " AND score = ";
    sql += score;
    sql += " AND run_id < ";
    sql += runId;
    sql += "))";
    return sql;
}

} // namespace rank_counts
