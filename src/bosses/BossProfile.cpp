/*
 * Keeps one constant row per boss and finds it by object type.
 */
#include "bosses/BossProfile.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr const char* kMiniBossTrack = "bgm_mini_boss.mp4";

// Values follow the member order of BossProfile: the first row reads 25 contact damage, 10000
// points, a start 32 above the edge, arrival at row 1, column 2, 15 s hidden and 4 s to removal.
constexpr BossProfile kProfiles[] = {
    {kObjectTypeInsectidroid, 25, 10000, 32, {1, 2}, 15.0f, 4.0f, kMiniBossTrack, "insectidroid"},
    {kObjectTypeMastermind, 25, 10000, 32, {1, 2}, 15.0f, 2.0f, kMiniBossTrack, "mastermind"},
    {kObjectTypeQuadac, 20, 10000, 90, {2, 2}, 15.0f, 2.0f, kMiniBossTrack, "quadac"},
    {kObjectTypeMechganic, 30, 10000, 90, {1, 2}, 15.0f, 2.0f, kMiniBossTrack, "mechganic"},
    {kObjectTypeCrystalaze, 30, 10000, 50, {1, 2}, 15.0f, 2.0f, kMiniBossTrack, "crystalaze"},
    {kObjectTypeKillMill, 30, 10000, 50, {1, 2}, 15.0f, 2.0f, kMiniBossTrack, "killmill"},
    {kObjectTypeBubblevicious, 30, 10000, 50, {1, 2}, 15.0f, 2.0f, kMiniBossTrack, "bubblevicious"},
    {kObjectTypeShellShock, 30, 50000, 50, {1, 2}, 0.5f, 2.0f, "bgm_last_boss.mp4", "shellshock"},
};

} // namespace

const BossProfile* findBossProfile(GameObjectType type)
{
    const auto* found = std::find_if(std::begin(kProfiles), std::end(kProfiles),
                                     [type](const BossProfile& p) { return p.type == type; });
    // The row is static, so the pointer stays valid. The bosses' profile() methods dereference it
    // unchecked and need their row here.
    return found == std::end(kProfiles) ? nullptr : found;
}
