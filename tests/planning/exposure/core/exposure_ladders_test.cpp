/*
 * Pins the exposure ladders and the filter table to lists written out here, then checks how
 * arbitrary values snap to a rung. Contents and order come first because the later sweeps take
 * neighbours and expected results from the ladders themselves. Shutter times snap by ratio, while
 * f-numbers, ISO values and bracket counts snap by difference, and a tie goes to the smaller rung.
 * Filters are found and compared by id alone, with a default row for unknown ids.
 */
#include "planning/exposure/core/exposure_ladders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/numeric_helpers.h"

namespace orvane::planning {
namespace {

// The ladders as the camera shows them.
const std::vector<double> kShutterAsShown = {
    1.0 / 32000, 1.0 / 25600, 1.0 / 20000, 1.0 / 16000, 1.0 / 12800, 1.0 / 10000, 1.0 / 8000, 1.0 / 6400,
    1.0 / 5000,  1.0 / 4000,  1.0 / 3200,  1.0 / 2500,  1.0 / 2000,  1.0 / 1600,  1.0 / 1250, 1.0 / 1000,
    1.0 / 800,   1.0 / 640,   1.0 / 500,   1.0 / 400,   1.0 / 320,   1.0 / 250,   1.0 / 200,  1.0 / 160,
    1.0 / 125,   1.0 / 100,   1.0 / 80,    1.0 / 60,    1.0 / 50,    1.0 / 40,    1.0 / 30,   1.0 / 25,
    1.0 / 20,    1.0 / 15,    1.0 / 13,    1.0 / 10,    1.0 / 8,     1.0 / 6,     1.0 / 5,    1.0 / 4,
    0.3,         0.4,         0.5,         0.6,         0.8,         1,           1.3,        1.6,
    2,           2.5,         3.2,         4,           5,           6,           8,          10,
    13,          15,          20,          25,          30};
const std::vector<double> kFNumbersAsShown = {1.0, 1.1, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.5, 2.8, 3.2,
                                              3.5, 4.0, 4.5, 5.0, 5.6, 6.3, 7.1, 8.0, 9.0, 10,  11,
                                              13,  14,  16,  18,  20,  22,  25,  29,  32};
const std::vector<std::int64_t> kIsoAsShown = {50,   64,   80,   100,  125,   160,   200,   250,   320,   400,
                                               500,  640,  800,  1000, 1250,  1600,  2000,  2500,  3200,  4000,
                                               5000, 6400, 8000, 10000, 12800, 16000, 20000, 25600, 51200, 102400};

TEST(ExposureLaddersTest, LaddersHoldEveryRungInOrder) {
  // A size mismatch must stop the test here, or the loop below could index past the shorter list.
  ASSERT_EQ(kShutterSpeedLadder.size(), kShutterAsShown.size());
  for (std::size_t i = 0; i < kShutterAsShown.size(); ++i) EXPECT_EQ(kShutterSpeedLadder[i], kShutterAsShown[i]) << i;
  // The fractions are the doubles the division gives.
  EXPECT_EQ(kShutterSpeedLadder[27], 0.016666666666666666);
  EXPECT_EQ(kShutterSpeedLadder[34], 0.07692307692307693);
  ASSERT_EQ(kFNumberLadder.size(), kFNumbersAsShown.size());
  for (std::size_t i = 0; i < kFNumbersAsShown.size(); ++i) EXPECT_EQ(kFNumberLadder[i], kFNumbersAsShown[i]) << i;
  ASSERT_EQ(kStandardIsoLadder.size(), kIsoAsShown.size());
  for (std::size_t i = 0; i < kIsoAsShown.size(); ++i) EXPECT_EQ(kStandardIsoLadder[i], kIsoAsShown[i]) << i;
  // Copying into a vector compares length and elements in one check; the extra parentheses keep
  // the commas in braces from splitting the macro's arguments.
  EXPECT_EQ(std::vector<int>(kBracketShotCounts.begin(), kBracketShotCounts.end()), (std::vector<int>{1, 3, 5, 7}));
}

// Against the exact third-stop series: rung k from the base is base × 2^(k/3)
// (f-numbers 2^(k/6)); the nominal values cameras show stay near it.
TEST(ExposureLaddersTest, RungsFollowTheThirdStopSeries) {
  for (std::size_t k = 0; k < kShutterSpeedLadder.size(); ++k) {
    const double exact = std::pow(2.0, (static_cast<double>(k) - 45.0) / 3.0);  // rung 45 is 1 s
    // The 10 % margin is needed for nominal times: rung 60 shows 30 s where the series gives 2^5 =
    // 32 s, a ratio of 0.9375.
    EXPECT_NEAR(kShutterSpeedLadder[k] / exact, 1.0, 0.1) << k;
  }
  for (std::size_t k = 0; k < kFNumberLadder.size(); ++k) {
    // Rung 2 shows f/1.2 where 2^(2/6) is about 1.26, a ratio of 0.952 that only just fits the 5 %
    // margin.
    EXPECT_NEAR(kFNumberLadder[k] / std::pow(2.0, static_cast<double>(k) / 6.0), 1.0, 0.05) << k;
  }
  // Third stops up to 25600, then two whole stops.
  for (std::size_t k = 0; k < kStandardIsoLadder.size(); ++k) {
    // Index 27 is 50 x 2^9 = 25600. Index 28 then counts as 10 stops (51200) and index 29 as 11
    // (102400).
    const double stops = k <= 27 ? static_cast<double>(k) / 3.0 : 9.0 + static_cast<double>(k - 27);
    EXPECT_NEAR(static_cast<double>(kStandardIsoLadder[k]) / (50.0 * std::pow(2.0, stops)), 1.0, 0.03) << k;
  }
}

TEST(ExposureLaddersTest, ShutterSnapsByRatioWithTheShorterRungOnATie) {
  // By difference 0.7 would lie midway between 0.6 and 0.8, but the midpoint by ratio is
  // sqrt(0.48), about 0.693, so it goes to 0.8. Times beyond either end take the end rung, and
  // zero and NaN, which have no usable ratio, take the shortest.
  const std::pair<double, double> cases[] = {
      {0.0085, 1.0 / 125}, {45, 30},   {0.000001, 1.0 / 32000}, {0.7, 0.8}, {1.0 / 60, 1.0 / 60},
      {1e9, 30},           {31, 30},   {1.0 / 13.5, 1.0 / 13},    {0.35, 0.4},
      // Exactly between by ratio (sqrt(2 × 2.5), sqrt(4 × 5) as doubles).
      {2.23606797749979, 2}, {4.47213595499958, 4},
      {std::numeric_limits<double>::quiet_NaN(), 1.0 / 32000}, {0.0, 1.0 / 32000},
  };
  for (const auto& [seconds, rung] : cases) EXPECT_EQ(nearestShutterSpeed(seconds), rung) << seconds;
  // Every rung is its own nearest; just either side of the ratio midpoint of
  // two neighbours the snap goes to the nearer one.
  for (std::size_t i = 0; i < kShutterSpeedLadder.size(); ++i) {
    const double rung = kShutterSpeedLadder[i];
    EXPECT_EQ(nearestShutterSpeed(rung), rung) << i;
    // The last rung has no longer neighbour to form a midpoint with.
    if (i + 1 == kShutterSpeedLadder.size()) continue;
    // The geometric mean is equally far from both rungs by ratio. The 1e-9 nudges keep rounding of
    // the square root from deciding the side.
    const double middle = std::sqrt(rung * kShutterSpeedLadder[i + 1]);
    EXPECT_EQ(nearestShutterSpeed(middle * (1 - 1e-9)), rung) << i;
    EXPECT_EQ(nearestShutterSpeed(middle * (1 + 1e-9)), kShutterSpeedLadder[i + 1]) << i;
  }
}

TEST(ExposureLaddersTest, FNumberSnapsByDifferenceWithTheEarlierRungOnATie) {
  // 5.3 is the plain midpoint of 5.0 and 5.6 and stays at 5.0; snapping by ratio would give 5.6,
  // since sqrt(5.0 x 5.6) is about 5.29.
  const std::pair<double, double> cases[] = {{0.5, 1.0}, {40, 32},   {5.3, 5.0}, {5.31, 5.6},
                                             {2.65, 2.5}, {2.66, 2.8}, {8.0, 8.0}};
  for (const auto& [f, rung] : cases) EXPECT_EQ(base::snapToNearest(kFNumberLadder, f), rung) << f;
  for (std::size_t i = 0; i + 1 < kFNumberLadder.size(); ++i) {
    const double middle = (kFNumberLadder[i] + kFNumberLadder[i + 1]) / 2;
    EXPECT_EQ(base::snapToNearest(kFNumberLadder, kFNumberLadder[i]), kFNumberLadder[i]);
    EXPECT_EQ(base::snapToNearest(kFNumberLadder, middle - 1e-6), kFNumberLadder[i]) << i;
    EXPECT_EQ(base::snapToNearest(kFNumberLadder, middle + 1e-6), kFNumberLadder[i + 1]) << i;
  }
}

TEST(ExposureLaddersTest, IsoSnapsToTheLowerRungOnATie) {
  // 38400 is the midpoint of 25600 and 51200, so it stays low, while 40000 is 11200 from the upper
  // rung and 14400 from the lower. The extreme inputs matter because a plain signed subtraction
  // from the minimum would overflow.
  const std::pair<std::int64_t, std::int64_t> cases[] = {
      {38000, 25600},
      {38400, 25600},
      {40000, 51200},
      {std::numeric_limits<std::int64_t>::min(), 50},
      {std::numeric_limits<std::int64_t>::max(), 102400},
  };
  for (const auto& [iso, rung] : cases) EXPECT_EQ(nearestStandardIso(iso), rung) << iso;
}

TEST(ExposureLaddersTest, BracketShotCountsSnapToTheSmallerOnATie) {
  // Each even count from 2 to 6 is midway between two odd ones and drops to the smaller.
  const std::pair<int, int> cases[] = {{std::numeric_limits<int>::min(), 1}, {-3, 1}, {0, 1}, {1, 1}, {2, 1},
                                       {3, 3}, {4, 3}, {5, 5}, {6, 5}, {7, 7}, {8, 7}, {100, 7},
                                       {std::numeric_limits<int>::max(), 7}};
  for (const auto& [shots, count] : cases) EXPECT_EQ(nearestBracketShotCount(shots), count) << shots;
}

TEST(ExposureLaddersTest, FilterTableHoldsEveryRowInOrder) {
  struct Row {
    std::string id;
    double stops;
    std::optional<int> nd;
  };
  const std::vector<Row> rows = {
      {"none", 0.0, std::nullopt}, {"nd1", 1.0, 1},    {"nd3", 3.0, 3},
      {"nd6", 6.0, 6},             {"nd10", 10.0, 10}, {"nd11", 11.0, 11},
      {"nd12", 12.0, 12},          {"baader_photo", 12.6, std::nullopt},
      {"nd13", 13.0, 13},          {"nd14", 14.0, 14}, {"nd15", 15.0, 15},
      {"nd16", 16.0, 16},          {"baader_visual", 16.6, std::nullopt},
      {"solar", 16.6, std::nullopt}, {"nd17", 17.0, 17},
  };
  ASSERT_EQ(kExposureFilters.size(), rows.size());
  // Comparing addresses shows that the lookup hands back the table's own element, so two rows with
  // equal stops, such as the two at 16.6, cannot be mistaken for each other.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(kExposureFilters[i].id, rows[i].id) << i;
    EXPECT_EQ(kExposureFilters[i].stops, rows[i].stops) << i;
    EXPECT_EQ(kExposureFilters[i].ndStopNumber, rows[i].nd) << i;
    // Each id finds its own row.
    EXPECT_EQ(&ndFilterById(rows[i].id), &kExposureFilters[i]) << rows[i].id;
  }
  EXPECT_EQ(kDefaultSolarFilterId, "baader_photo");
}

// An unknown id is no error: the caller gets the default row of 12.6 stops and has to compare ids
// to notice.
TEST(ExposureLaddersTest, UnknownFilterIdsGiveTheBaaderPhotoRow) {
  // Ids compare exactly, case and blanks included.
  for (const char* id : {"ND10", "nd10 ", "", "nd2", "Solar"}) EXPECT_EQ(ndFilterById(id).id, "baader_photo") << id;
}

TEST(ExposureFilterEquality, TwoChoicesAreEqualExactlyWhenTheirIdsAre) {
  // The choice list's own order and stops, which equality must not look at.
  const std::pair<std::string_view, double> choices[] = {
      {"none", 0},  {"nd1", 1},  {"nd3", 3},           {"nd6", 6},           {"nd10", 10},
      {"nd11", 11}, {"nd12", 12}, {"baader_photo", 12.6}, {"nd13", 13},      {"nd14", 14},
      {"nd15", 15}, {"nd16", 16}, {"baader_visual", 16.6}, {"solar", 16.6}, {"nd17", 17}};
  ASSERT_EQ(kExposureFilters.size(), std::size(choices));
  for (std::size_t i = 0; i < std::size(choices); ++i) {
    EXPECT_EQ(kExposureFilters[i].id, choices[i].first);
    EXPECT_EQ(kExposureFilters[i].stops, choices[i].second) << choices[i].first;
  }
  for (const auto& [id, stops] : choices) {
    // The ND number is left empty even for rows that have one, so a match with nd10, for example,
    // shows that the number is ignored.
    const ExposureFilter filter{id, stops, std::nullopt};
    for (const ExposureFilter& other : kExposureFilters) {
      EXPECT_EQ(filter == other, other.id == id) << id << " against " << other.id;
    }
  }
  EXPECT_EQ((ExposureFilter{"solar", 16.6, std::nullopt}), (ExposureFilter{"solar", 5.0, 5}))
      << "stops and ND number are not compared";
  EXPECT_NE((ExposureFilter{"baader_visual", 16.6, std::nullopt}), (ExposureFilter{"solar", 16.6, std::nullopt}))
      << "equal stops, different ids";
}

}  // namespace
}  // namespace orvane::planning
