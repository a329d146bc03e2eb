#include "enemies/KillDrill.h"

namespace {

// Starts: top (f·w, h + bh + 10), bottom (f·w - 10, -bh/2), left
// (-bw/2 - 10, f·h), right (w + bw + 10, f·h).
const EnemyPlacement::EdgeGaps kEntryGaps{EdgeGap{2, 10, 0}, EdgeGap{1, 0, -10}, EdgeGap{1, 10, 0}, EdgeGap{2, 10, 0}};

} // namespace

KillDrill::KillDrill() : ChasingEnemy(findEnemyProfile(kObjectTypeKillDrill), kEntryGaps) {}

eng::RefPtr<KillDrill> KillDrill::create() { return eng::createWithInit<KillDrill>(); }
