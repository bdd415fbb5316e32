// Session numbers: the level-up meter, game over and the rescue offers, bombs, best score,
// bad stored values, and the board sizing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/Rules/SessionRules.h"

namespace ninefold::rules {
namespace {

// Forty steps of 0.025 would make exactly 1 on paper, but the float sum stops just short of it, so
// the meter needs one more update. Changing the step, the float type or the way it is summed can
// move the level-up to the fortieth update.
TEST(LevelUpMeter, TheFortyFirstUpdateFillsIt) {
  LevelUpMeter meter;
  for (int i = 1; i <= 40; ++i) ASSERT_FALSE(meter.update()) << "update " << i;
  EXPECT_LT(meter.fill, 1.f);
  EXPECT_GT(meter.fill, 0.9999f);
  EXPECT_EQ(meter.LevelUpStartCount, 0);
  EXPECT_TRUE(meter.update());
  EXPECT_EQ(meter.LevelUpStartCount, 1);
  EXPECT_EQ(meter.LevelUpEndCount, 2);
  // A level-up empties both the fill and the progress value meant for storage; if either stayed
  // full, the next update would level up again.
  EXPECT_EQ(meter.fill, 0.f);
  EXPECT_EQ(meter.LevelUpProgress, 0.f);
  EXPECT_EQ(levelUpCounterStep(kLevelUpRewardCoins), 1);
}

// A step of 0 leaves the fill and the level counts alone but still copies the fill into
// LevelUpProgress, which is how the loaded state becomes visible without being advanced.
TEST(LevelUpMeter, DrawingTheStateAddsNothing) {
  LevelUpMeter meter{0.5f, 3, 4};
  EXPECT_FALSE(meter.update(0.f));
  EXPECT_EQ(meter.fill, 0.5f);
  EXPECT_EQ(meter.LevelUpProgress, 0.5f);
}

// Each row loads a stored value and makes one default update. Unusable values count as 0, so one
// step gives 0.025. A stored 5 is finite and past full: it levels up once, and the surplus is
// dropped rather than carried into the next level.
TEST(LevelUpMeter, BadStoredProgress) {
  struct Case {
    const char* name;
    float stored;
    bool levelsUp;
    float fillAfter;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"not a number starts from empty", nan, false, 0.025f},
      {"infinity starts from empty", inf, false, 0.025f},
      {"negative starts from empty", -100.f, false, 0.025f},
      {"already full levels up at once", 5.f, true, 0.f},
  };
  for (const Case& c : cases) {
    LevelUpMeter meter{c.stored, 0, 1};
    EXPECT_EQ(meter.update(), c.levelsUp) << c.name;
    EXPECT_FLOAT_EQ(meter.fill, c.fillAfter) << c.name;
    // What gets stored next must be finite, because a NaN compares false with everything and a
    // meter holding one could never reach full.
    EXPECT_TRUE(std::isfinite(meter.LevelUpProgress)) << c.name;
  }
}

// The price grows by 200 per rescue already taken: count 0 costs 200 and count 4 costs 1000. The
// video is offered with the first rescue alone, and count 4 already flags itself as the last.
TEST(Rescue, PriceTableAndLimit) {
  struct Case {
    int rescueCntBefore;
    int price;
    bool video;
    bool lastOffer;
  };
  const Case cases[] = {
      {0, 200, true, false}, {1, 400, false, false}, {2, 600, false, false},
      {3, 800, false, false}, {4, 1000, false, true},
  };
  for (const Case& c : cases) {
    const GameOverDecision d = decideGameOver(1, false, false, c.rescueCntBefore);
    EXPECT_TRUE(d.offerRescue) << c.rescueCntBefore;
    EXPECT_EQ(d.isRescueDone, c.lastOffer) << c.rescueCntBefore;
    const RescueOffer o = openRescueOffer(c.rescueCntBefore);
    EXPECT_EQ(o.rescueCnt, c.rescueCntBefore + 1);
    EXPECT_EQ(o.price, c.price);
    EXPECT_EQ(o.videoOffered, c.video);
  }
  // Count 4 got an offer in the loop with both flags false. With both flags true the same count is
  // refused, so the flags end the game here, not the count.
  EXPECT_FALSE(decideGameOver(1, true, true, 4).offerRescue) << "after the last offer the game ends";
}

// With FirstLevelLoad at 0 the first game over makes no offer and only turns it into 1. The caller
// has to pass the returned fields into the next decision, otherwise each game over would look like
// the first.
TEST(Rescue, FirstGameOverOnADevice) {
  const GameOverDecision first = decideGameOver(0, false, false, 0);
  EXPECT_FALSE(first.offerRescue);
  EXPECT_EQ(first.FirstLevelLoad, 1);
  EXPECT_TRUE(decideGameOver(first.FirstLevelLoad, first.IsRescueAvailable, false, 0).offerRescue);
}

// Stored counts are clamped before the price is worked out. Applied directly, 200 per step would
// make count -3 cost -400, and two billion would overflow an int. Clamped, they cost the same as
// counts 0 and 4.
TEST(Rescue, BadStoredCounts) {
  struct Case {
    const char* name;
    int stored;
    int price;
    bool video;
    bool lastOffer;
  };
  const Case cases[] = {
      {"negative count is a first offer, never free", -3, 200, true, false},
      {"far past the limit is the last offer", 2000000000, 1000, false, true},
  };
  for (const Case& c : cases) {
    const RescueOffer o = openRescueOffer(c.stored);
    EXPECT_EQ(o.price, c.price) << c.name;
    EXPECT_GT(o.price, 0) << c.name;
    EXPECT_EQ(o.videoOffered, c.video) << c.name;
    EXPECT_EQ(decideGameOver(1, true, false, c.stored).isRescueDone, c.lastOffer) << c.name;
  }
  EXPECT_FALSE(decideGameOver(1, true, false, 0, 0).offerRescue) << "a limit of 0 offers none";
}

// A balance equal to the price is refused, so paying leaves at least one coin. The last two rows
// therefore also fix kBombCoinPrice at 400.
TEST(Coins, StrictlyAboveThePrice) {
  const std::tuple<int, int, bool> cases[] = {
      {200, 200, false}, {201, 200, true}, {400, kBombCoinPrice, false}, {401, kBombCoinPrice, true}};
  for (auto [balance, price, ok] : cases) EXPECT_EQ(canPayCoins(balance, price), ok) << balance;
}

TEST(Bombs, Presses) {
  struct Case {
    int count;
    bool purchase;
    bool armed;
    int after;
  };
  // A press with bombs left arms one and takes it off the count straight away. At zero or below it
  // opens the purchase instead and returns the count untouched, so -4 stays -4.
  const Case cases[] = {{2, false, true, 1}, {1, false, true, 0}, {0, true, false, 0}, {-4, true, false, -4}};
  for (const Case& c : cases) {
    const BombPress p = pressBomb(c.count);
    EXPECT_EQ(p.openPurchase, c.purchase) << c.count;
    EXPECT_EQ(p.armed, c.armed) << c.count;
    EXPECT_EQ(p.TotalBombCount, c.after) << c.count;
  }
  EXPECT_EQ(kDefaultBombCount, 2);
  EXPECT_FALSE(bombCountShown(0));
}

TEST(Score, BestAndStoredValues) {
  EXPECT_FALSE(isNewBestScore(500, 500));
  EXPECT_TRUE(isNewBestScore(501, 500));
  EXPECT_FALSE(bestScoreBadgeShown(0));
  EXPECT_EQ(sanitizeScore(-20), 0);
  // The sum would be 2147483700, 53 more than an int can hold, so it stops at the maximum instead
  // of wrapping to a negative score.
  EXPECT_EQ(addScore(2147483600, 100), 2147483647);
  EXPECT_EQ(dropPoints(4, false), 4);
  EXPECT_EQ(dropPoints(4, true), 0);
  EXPECT_EQ(sanitizeDailyProgress(-1), 0);
  EXPECT_EQ(sanitizeDailyProgress(250), 100);
}

// The expected scales are written as the divisions they come from: 1.1 / 1.5 is about 0.733 and
// 5.2 / 7 about 0.743. A smaller board is thus drawn at a larger scale than the 0.6 of 9 x 9.
TEST(BoardSizing, FrameAndBoardScales) {
  EXPECT_FLOAT_EQ(frameScale(1080, 1920), 1.1f);
  EXPECT_FLOAT_EQ(frameScale(1500, 2000), 1.1f / 1.5f);
  EXPECT_FLOAT_EQ(squareBoardScale(9, 9), 0.6f);
  EXPECT_FLOAT_EQ(squareBoardScale(7, 6), 5.2f / 7.f);
}

}  // namespace
}  // namespace ninefold::rules
