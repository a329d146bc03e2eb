// What the two wave-raising bosses share: their arrival, the opening that
// lets shots through, the tour and the waves of enemies they raise.
#include "WaveBossWorld.h"

namespace {

// Runs each test once for Bubblevicious and once for ShellShock, taking what differs between them
// (score, music, tour, soft spots, wave) from WaveBossTraits. The base class depends on T, so the
// tests must reach inherited members through this->. Most tests start from fighting(), which puts
// time zero at the start of the attack loop, and compare what they record with the times
// timetable() gives for the boss's own waypoints and opening.
template <class T> class WaveBossTest : public WaveBossWorld<T> {
};

using WaveBosses = ::testing::Types<Bubblevicious, ShellShock>;
TYPED_TEST_SUITE(WaveBossTest, WaveBosses);

TYPED_TEST(WaveBossTest, ShowsUpAfterItsHiddenWaitWithItsOwnTrack)
{
    using Traits = WaveBossTraits<TypeParam>;
    const eng::RefPtr<TypeParam> b = this->released();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->getGameObjectTypeValue(), Traits::kType);
    EXPECT_EQ(b->getDamagePower(), 30);
    EXPECT_EQ(b->getCharacterScoreValue(), Traits::kScore);
    EXPECT_FALSE(b->isVulnerable());
    EXPECT_EQ(b->getMinionCount(), 0);
    this->runSteps(36);
    EXPECT_EQ(this->musicPlays(Traits::kMusic), 1) << "0.6 s after the entry";
    EXPECT_EQ(this->musicPlays(Traits::kOtherMusic), 0);
    // The hidden wait may be shorter than the 0.6 s before the track.
    this->TearDown();
    this->SetUp();
    const eng::RefPtr<TypeParam> again = this->released();
    // Stopping one step short and then taking that step pins the appearance to a single step. The
    // boss is still spawning then: being visible comes before being in the fight.
    this->runSteps(Traits::kHiddenSteps - 1);
    EXPECT_FALSE(again->isVisible());
    this->runSteps(1);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->getCharacterState(), kStateSpawning);
}

TYPED_TEST(WaveBossTest, OpensHalfASecondIntoTheOpeningAndShutsWhenItEnds)
{
    const eng::RefPtr<TypeParam> b = this->fighting();
    ASSERT_EQ(b->getCharacterState(), kStateTravelling);
    const BossWaypoints grid = b->getWaypoints();
    const float pass = WaveBossWorld<TypeParam>::timetable(grid, this->kOpening).passEnd;
    // Three seconds beyond one pass leave room for the next opening, which the third switch below
    // needs.
    const std::vector<bool> trace = this->traceVulnerable(*b, int((pass + 3) * 60));
    const auto found = WaveBossWorld<TypeParam>::switches(trace);
    ASSERT_GE(found.size(), 3u);
    // Trace index i is the (i + 1)-th step of the loop.
    const auto seconds = [](std::size_t i) { return float(i + 1) / 60; };
    EXPECT_TRUE(found[0].second);
    // Half a second is step 30 of the loop, trace index 29. The tolerance is one and a half steps
    // here, and a step wider for the switch a whole pass later, where rounding has had longer to
    // add up.
    EXPECT_NEAR(seconds(found[0].first), this->kOpenDelay, 1.5f / 60);
    EXPECT_FALSE(found[1].second);
    EXPECT_NEAR(seconds(found[1].first), this->kOpening, 1.5f / 60) << "the window is the opening less 0.5 s";
    EXPECT_TRUE(found[2].second) << "the next pass opens again";
    EXPECT_NEAR(seconds(found[2].first), pass + this->kOpenDelay, 2.5f / 60);
}

TYPED_TEST(WaveBossTest, TheTourVisitsItsWaypointsInOrderAtAHundredPointsASecond)
{
    using Traits = WaveBossTraits<TypeParam>;
    const eng::RefPtr<TypeParam> b = this->fighting();
    const BossWaypoints grid = b->getWaypoints();
    const auto table = WaveBossWorld<TypeParam>::timetable(grid, this->kOpening);
    std::vector<eng::Vec2> positions;
    for (int i = 0; i < int((table.passEnd + 1) * 60); ++i) {
        this->runSteps(1);
        positions.push_back(b->getPosition());
    }
    // Each search starts after the step that reached the previous waypoint, so a place crossed too
    // early cannot count for a later leg and the order is tested too.
    std::size_t from = 0;
    for (std::size_t leg = 0; leg < Traits::kTour.size(); ++leg) {
        const eng::Vec2 target = grid.at(Traits::kTour[leg]);
        std::size_t i = from;
        // At 100 points a second the boss moves about 1.67 points a step, less than the 2 points
        // across this circle, so flying through a waypoint cannot slip between two steps.
        while (i < positions.size() && positions[i].distance(target) > 1.0f)
            ++i;
        ASSERT_LT(i, positions.size()) << "leg " << leg + 1 << " never reaches its waypoint";
        EXPECT_NEAR(float(i + 1) / 60, table.arrivals[leg], 2.5f / 60) << "leg " << leg + 1;
        from = i + 1;
    }
}

TYPED_TEST(WaveBossTest, ShotsAtTheShutBossAreDeniedAndUsedUp)
{
    const eng::RefPtr<TypeParam> b = this->fighting();
    // A strike may take up to eight steps, about 0.13 s, so starting at 0.2 s it still ends before
    // the boss opens at 0.5 s.
    this->runSeconds(0.2);
    ASSERT_FALSE(b->isVulnerable());
    // Shut before it opens, and again on its tour.
    for (const double wait : {0.0, 5.0}) {
        SCOPED_TRACE(wait);
        this->runSeconds(wait);
        ASSERT_FALSE(b->isVulnerable());
        const int denied = this->playCount("SFX_WEAPON_DENIED");
        EXPECT_TRUE(this->strike(b.get()));
        // Exactly one more denial: the tries of strike() that miss make no sound, and only the
        // shot that is used up counts.
        EXPECT_EQ(this->playCount("SFX_WEAPON_DENIED"), denied + 1);
        EXPECT_EQ(this->bossLife(), 100);
        EXPECT_EQ(this->playCount("SFX_ENEMY_DAMAGE"), 0);
    }
}

TYPED_TEST(WaveBossTest, TheOpenBossIsHurtWhereItIsSoft)
{
    using Traits = WaveBossTraits<TypeParam>;
    const eng::RefPtr<TypeParam> b = this->fighting();
    ASSERT_TRUE(this->runUntilOpen(*b));
    // Each strike uses up part of the window, so the boss is checked to be open before every one.
    // A shot may land up to 3 points left or 4 right of the listed offset, so an offset has to
    // give the same result across that span.
    for (const auto& [offset, damages] : Traits::openHits()) {
        SCOPED_TRACE(testing::Message() << "offset " << offset.x << ", " << offset.y);
        ASSERT_TRUE(b->isVulnerable());
        // Set afresh for each offset, so that every strike is judged alone: 58 after a damaging
        // hit, 60 after a denied one.
        this->setBossLife(60);
        const int denied = this->playCount("SFX_WEAPON_DENIED");
        EXPECT_TRUE(this->strike(b.get(), offset)) << "the shot is used up";
        EXPECT_EQ(this->bossLife(), damages ? 58 : 60);
        EXPECT_EQ(this->playCount("SFX_WEAPON_DENIED"), damages ? denied : denied + 1);
    }
}

// The opening lasts 0.25 s, less than the 0.5 s delay, so the boss opens at 0.25 + 0.5 = 0.75 s,
// step 45, after the opening has ended. Nothing shuts it again until the next pass begins.
TYPED_TEST(WaveBossTest, AShortOpeningLeavesTheBossOpenThroughTheTour)
{
    const float opening = 0.25f;
    const eng::RefPtr<eng::Animation> shortOpening =
        EnemyWorld::animationLasting(opening, WaveBossTraits<TypeParam>::kOpenPicture);
    const eng::RefPtr<TypeParam> b = this->fighting(shortOpening.get());
    const BossWaypoints grid = b->getWaypoints();
    // The pass length depends on the opening, so the timetable is worked out with the short one
    // and not with kOpening.
    const float pass = WaveBossWorld<TypeParam>::timetable(grid, opening).passEnd;
    const std::vector<bool> trace = this->traceVulnerable(*b, int((pass + 2) * 60));
    const auto found = WaveBossWorld<TypeParam>::switches(trace);
    ASSERT_GE(found.size(), 3u);
    const auto seconds = [](std::size_t i) { return float(i + 1) / 60; };
    EXPECT_TRUE(found[0].second);
    EXPECT_NEAR(seconds(found[0].first), opening + this->kOpenDelay, 1.5f / 60) << "0.5 s after the close";
    EXPECT_FALSE(found[1].second) << "open through the closing and the tour";
    EXPECT_NEAR(seconds(found[1].first), pass, 2.5f / 60) << "until the next pass begins";
    EXPECT_TRUE(found[2].second);
    EXPECT_NEAR(seconds(found[2].first), pass + opening + this->kOpenDelay, 2.5f / 60);
}

TYPED_TEST(WaveBossTest, EachPassRaisesItsWaveInThreeBurstsTwoSecondsApart)
{
    const eng::RefPtr<TypeParam> b = this->fighting();
    const std::vector<ExpectedMinion> wave = WaveBossTraits<TypeParam>::wave();
    // A clock for the loop, in seconds, kept by hand: every run below must be added to it, or the
    // later bursts are looked for at the wrong time.
    float now = float(1) / 60;
    std::vector<eng::RefPtr<GameCharacter>> seen;
    for (const ExpectedMinion& m : wave) {
        SCOPED_TRACE(m.tag);
        // A step before its burst it is not there; right after, it is.
        const float before = this->kOpening + m.seconds - float(2) / 60;
        // Only the first minion of a burst gets here. The run goes from two steps before the burst
        // to two after it, so the others of that burst find their time already past and are
        // checked at once. The wave must therefore be listed in order of time.
        if (before > now) {
            this->runSeconds(before - now);
            now = before;
            EXPECT_EQ(this->level->getChildByTag(m.tag), nullptr);
            this->runSteps(4);
            now += float(4) / 60;
        }
        auto* minion = dynamic_cast<GameCharacter*>(this->level->getChildByTag(m.tag));
        ASSERT_NE(minion, nullptr);
        seen.emplace_back(minion);
        EXPECT_EQ(minion->getGameObjectTypeValue(), m.type);
        EXPECT_EQ(minion->getPositionTag(), m.positionTag);
        EXPECT_EQ(minion->getOffsetTag(), m.offsetTag);
        EXPECT_EQ(minion->getZOrder(), 10);
    }
    EXPECT_EQ(b->getMinionCount(), 8);
    // The count runs on through the fight: the next pass starts at 9.
    const float pass = WaveBossWorld<TypeParam>::timetable(b->getWaypoints(), this->kOpening).passEnd;
    // Runs to three steps after the first burst of the second pass. Its three minions bring the
    // count from 8 to 11, and the first one's tag is 8 above that of its counterpart in the first
    // pass.
    this->runSeconds(pass + this->kOpening + wave.front().seconds - now + float(3) / 60);
    EXPECT_EQ(b->getMinionCount(), 11);
    EXPECT_NE(this->level->getChildByTag(wave.front().tag + 8), nullptr);
}

TYPED_TEST(WaveBossTest, TheWaveRunsOnWhileTheBossDiesAndEndsWithItsRemoval)
{
    const eng::RefPtr<TypeParam> b = this->fighting();
    // Longer than the rest of the test, so the removal expected within 4.6 s of the death cannot
    // be put down to this animation ending.
    b->setDeathAnim(EnemyWorld::animationLasting(10, "Boss-Explosion-1.png").get());
    this->runSeconds(this->kOpening + 0.5);
    ASSERT_EQ(b->getMinionCount(), 3);
    b->changeState(kStateDead);
    // Now 2.1 s past the opening, just beyond the second burst, which adds two minions to the
    // first three.
    this->runSeconds(1.6);
    EXPECT_TRUE(this->inLevel(b.get())) << "dead, not yet removed";
    EXPECT_EQ(b->getMinionCount(), 5) << "the second burst comes all the same";
    // Now 5.1 s past the opening. The third burst would have come at about 4 s, so a count still
    // at 5 shows that the removal ended the wave.
    this->runSeconds(3);
    EXPECT_FALSE(this->inLevel(b.get()));
    EXPECT_EQ(b->getMinionCount(), 5) << "the third never comes";
    // The boss's own value and no more: the five minions raised have added nothing to the score.
    EXPECT_EQ(this->score(), WaveBossTraits<TypeParam>::kScore);
}

} // namespace
