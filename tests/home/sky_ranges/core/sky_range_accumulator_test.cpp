/*
 * Checks how azimuths are gathered into a span that may cross north, and how such spans are
 * stored, merged by year and keyed. The first sample is the reference, and later ones are held as
 * signed offsets from it, so the ends are found without comparing raw degrees. An accumulator can
 * become a stored range and be rebuilt from that range's two ends, which lets a later year widen
 * an earlier result.
 */
#include "home/sky_ranges/core/sky_range_accumulator.h"

#include <gtest/gtest.h>

#include <vector>

#include "home/sky_ranges/core/sky_range.h"
#include "home/sky_ranges/core/sky_range_request.h"

namespace orvane::home {
namespace {

// Gives the samples consecutive days from 1 January 2025, so a day in an expectation names the
// sample's position.
SkyRangeAccumulator accumulate(const std::vector<double>& azimuths) {
  SkyRangeAccumulator accumulator;
  int day = 1;
  for (const double azimuth : azimuths) {
    addAzimuthSample(accumulator, azimuth, SkyRangeDay{2025, 1, day++});
    // Adding a sample does not count it; the caller has to.
    ++accumulator.count;
  }
  return accumulator;
}

TEST(SkyRangeAccumulatorTest, SpansAreWalkedEastwardAcrossNorth) {
  struct Case {
    std::vector<double> azimuths;
    double min;
    double max;
  };
  // Offsets run from the first sample. In the first case 60 is -40 and 120 is +20 from 100. In the
  // third, 350 is -20 from 10, so the span starts at 350 and ends at 10.
  const std::vector<Case> cases{
      {{100, 60, 120, 80}, 60, 120},
      {{350, 0, 10, 355}, 350, 10},  // across north: not 10 to 350
      {{10, 350}, 350, 10},
      {{270}, 270, 270},
      {{179, 181, 200}, 179, 200},
  };
  for (const Case& c : cases) {
    const SkyRangeAccumulator accumulator = accumulate(c.azimuths);
    EXPECT_NEAR(accumulatorMinAzimuth(accumulator), c.min, 1e-9) << c.azimuths.front();
    EXPECT_NEAR(accumulatorMaxAzimuth(accumulator), c.max, 1e-9) << c.azimuths.front();
  }
  const SkyRangeAccumulator north = accumulate({350, 0, 10});
  // From 350, the samples 0 and 10 lie at +10 and +20, and the reference itself is the low end at
  // 0.
  EXPECT_DOUBLE_EQ(*north.firstAzimuth, 350);
  EXPECT_DOUBLE_EQ(north.lowestOffset, 0);
  EXPECT_DOUBLE_EQ(north.highestOffset, 20);
}

TEST(SkyRangeAccumulatorTest, ExtremesKeepTheDayTheyFirstOccurred) {
  // 80 comes on days 2 and 3 and 100 on days 4 and 5. An equal value does not replace the day, so
  // 2 and 4 remain.
  const SkyRangeAccumulator accumulator = accumulate({90, 80, 80, 100, 100});
  EXPECT_EQ(accumulator.lowestDate, (SkyRangeDay{2025, 1, 2}));
  EXPECT_EQ(accumulator.highestDate, (SkyRangeDay{2025, 1, 4}));
  EXPECT_EQ(accumulator.count, 5);
  // An empty accumulator has no reference and answers 0, so the count must be used to tell it from
  // a real azimuth of 0.
  EXPECT_DOUBLE_EQ(accumulatorMinAzimuth(SkyRangeAccumulator{}), 0);
}

TEST(SkyRangeAccumulatorTest, MergingWidensByTheOtherEndsAndAddsCounts) {
  SkyRangeAccumulator into = accumulate({60, 90});
  // Seen from 60, the other range's ends 50 and 95 lie at -10 and +35, which widens both sides of
  // 0 to +30. The counts add up as 2 + 3.
  mergeAzimuthRange(into, accumulate({50, 70, 95}));
  EXPECT_DOUBLE_EQ(accumulatorMinAzimuth(into), 50);
  EXPECT_DOUBLE_EQ(accumulatorMaxAzimuth(into), 95);
  EXPECT_EQ(into.count, 5);
  EXPECT_EQ(into.lowestDate, (SkyRangeDay{2025, 1, 1}));

  SkyRangeAccumulator unchanged = accumulate({60, 90});
  // An empty range has no ends to add, so neither span nor count changes.
  mergeAzimuthRange(unchanged, SkyRangeAccumulator{});
  EXPECT_EQ(unchanged.count, 2);
  EXPECT_DOUBLE_EQ(accumulatorMaxAzimuth(unchanged), 90);

  SkyRangeAccumulator empty;
  // With no reference of its own, the empty side takes over the other range, including its
  // crossing of north.
  mergeAzimuthRange(empty, accumulate({355, 5}));
  EXPECT_DOUBLE_EQ(accumulatorMinAzimuth(empty), 355);
  EXPECT_DOUBLE_EQ(accumulatorMaxAzimuth(empty), 5);
}

TEST(SkyRangeTest, RangesRoundTripThroughAccumulatorsAndYearsMerge) {
  const SkyRange across = newSkyRange(SkyRangeBody::moon, SkyRangeBranch::setting, accumulate({350, 10, 5}));
  EXPECT_DOUBLE_EQ(across.minAzimuth, 350);
  EXPECT_DOUBLE_EQ(across.maxAzimuth, 10);
  EXPECT_EQ(across.maxDate, (SkyRangeDay{2025, 1, 2}));
  const SkyRangeAccumulator back = accumulatorFromRange(across);
  EXPECT_DOUBLE_EQ(accumulatorMinAzimuth(back), 350);
  EXPECT_DOUBLE_EQ(accumulatorMaxAzimuth(back), 10);
  EXPECT_EQ(back.count, 3);

  const SkyRange empty = newSkyRange(SkyRangeBody::sun, SkyRangeBranch::rising, SkyRangeAccumulator{});
  EXPECT_EQ(empty.count, 0);
  // A stored range needs some day even when empty, so 1 January 1970 fills the field. A count of 0
  // marks it as meaningless.
  EXPECT_EQ(empty.minDate, (SkyRangeDay{1970, 1, 1}));
  EXPECT_FALSE(accumulatorFromRange(empty).firstAzimuth.has_value());

  const SkyRangeRequest request{47.0, 8.0, false, 0, 2025, 2027, SkyRangeBody::moon};
  // The year's data lists rising, then setting. With no earlier result, the merge starts from this
  // year alone.
  const SkyRangeResult first = mergeSkyRangeYear(std::nullopt, request, {2025, accumulate({60, 120}), {}}, false);
  EXPECT_EQ(first.throughYear, 2025);
  EXPECT_EQ(first.setting.count, 0);
  // Rising 60 to 120 and 55 to 100 join as 55 to 120 with 2 + 2 samples. Setting was empty until
  // now and takes the single 300.
  const SkyRangeResult second = mergeSkyRangeYear(first, request, {2026, accumulate({55, 100}), accumulate({300})}, false);
  EXPECT_EQ(second.throughYear, 2026);
  EXPECT_DOUBLE_EQ(second.rising.minAzimuth, 55);
  EXPECT_DOUBLE_EQ(second.rising.maxAzimuth, 120);
  EXPECT_EQ(second.rising.count, 4);
  EXPECT_DOUBLE_EQ(second.setting.minAzimuth, 300);
  // A year without samples still moves throughYear forward and keeps the spans found so far.
  const SkyRangeResult last = mergeSkyRangeYear(second, request, {2027, {}, {}}, true);
  EXPECT_EQ(last.throughYear, 2027);
  EXPECT_EQ(last.rising.count, 4);
}

// The stored span is rebuilt from its two ends: the first end becomes the
// reference, so a span across north keeps its 20 degrees and both end days.
TEST(SkyRangeTest, AStoredSpanRebuildsFromItsEndsAndAnEmptyOneRebuildsEmpty) {
  const SkyRange across{SkyRangeBody::sun, SkyRangeBranch::rising, 350, 10, {2024, 12, 21}, {2025, 6, 21}, 180};
  const SkyRangeAccumulator back = accumulatorFromRange(across);
  ASSERT_TRUE(back.firstAzimuth.has_value());
  EXPECT_DOUBLE_EQ(*back.firstAzimuth, 350);
  EXPECT_DOUBLE_EQ(back.lowestOffset, 0);
  // Going east from 350 to 10 is 20 degrees; a plain subtraction would give -340.
  EXPECT_DOUBLE_EQ(back.highestOffset, 20);
  EXPECT_EQ(back.lowestDate, (SkyRangeDay{2024, 12, 21}));
  EXPECT_EQ(back.highestDate, (SkyRangeDay{2025, 6, 21}));
  EXPECT_EQ(back.count, 180);
  EXPECT_DOUBLE_EQ(accumulatorMinAzimuth(back), 350);
  EXPECT_DOUBLE_EQ(accumulatorMaxAzimuth(back), 10);

  // A count of 0 wins over whatever the azimuth and day fields hold.
  const SkyRange uncounted{SkyRangeBody::moon, SkyRangeBranch::setting, 120, 240, {2025, 3, 1}, {2025, 9, 1}, 0};
  const SkyRangeAccumulator empty = accumulatorFromRange(uncounted);
  EXPECT_FALSE(empty.firstAzimuth.has_value());
  EXPECT_DOUBLE_EQ(empty.lowestOffset, 0);
  EXPECT_DOUBLE_EQ(empty.highestOffset, 0);
  EXPECT_FALSE(empty.lowestDate.has_value());
  EXPECT_FALSE(empty.highestDate.has_value());
  EXPECT_EQ(empty.count, 0);
}

TEST(SkyRangeRequestTest, KeysHoldTwoDecimalsYearsAndBody) {
  struct Case {
    SkyRangeRequest request;
    const char* key;
  };
  // Values are rounded, not cut: 47.3769 becomes 47.38. Tiny negatives such as -0.001 round to
  // zero and must lose their sign, or one place would have two keys, 0.00 and -0.00.
  const std::vector<Case> cases{
      {{47.3769, 8.5417, true, 0, 2025, 2025, SkyRangeBody::sun}, "47.38|8.54|0.00|2025|2025|sun"},
      {{-33.8688, 151.2093, false, 12.25, 2025, 2030, SkyRangeBody::moon}, "-33.87|151.21|12.25|2025|2030|moon"},
      {{-0.001, -0.004, false, -18, 2024, 2024, SkyRangeBody::sun}, "0.00|0.00|-18.00|2024|2024|sun"},
  };
  for (const Case& c : cases) EXPECT_EQ(skyRangeKey(c.request), c.key);
  SkyRangeRequest other = cases[0].request;
  // The default flag is not part of the key, so both requests share one.
  other.isDefault = false;
  EXPECT_EQ(skyRangeKey(other), skyRangeKey(cases[0].request));
}

}  // namespace
}  // namespace orvane::home
