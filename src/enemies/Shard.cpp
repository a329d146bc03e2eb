#include "enemies/Shard.h"

namespace {

// Starts: top (f·w, h + bh/2 + 10), bottom (f·w - 10, 0), left (-10, f·h),
// right (w + bw/2 + 10, f·h).
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{1, 10, 0}, EdgeGap{0, 0, -10}, EdgeGap{0, 10, 0}, EdgeGap{1, 10, 0}};

} // namespace

Shard::Shard() : ChasingEnemy(findEnemyProfile(kObjectTypeShard), kEntryGaps) {}

eng::RefPtr<Shard> Shard::create() { return eng::createWithInit<Shard>(); }
