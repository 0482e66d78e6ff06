/*
 * Checks how one year's azimuth extremes are folded into a running sky range result. Each test
 * builds yearly accumulators from plain azimuth lists and passes them to mergeSkyRangeYear with
 * the result so far, or nullopt for the first year. The result of one call goes into the next, so
 * years are merged in ascending order, and the spans, dates, counts and throughYear are read from
 * what comes back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "home/sky_ranges/core/sky_range.h"

namespace orvane::home {
namespace {

// Samples are dated 1 June, 2 June and so on in list order, so a date tells which sample won: in
// {60, 50, 120} the minimum 50 falls on 2 June.
SkyRangeAccumulator yearOf(int year, const std::vector<double>& azimuths) {
  SkyRangeAccumulator accumulator;
  int day = 1;
  for (const double azimuth : azimuths) {
    addAzimuthSample(accumulator, azimuth, SkyRangeDay{year, 6, day++});
    // The count is kept apart from the extremes: three samples must give 3, so addAzimuthSample
    // leaves the counting to its caller.
    ++accumulator.count;
  }
  return accumulator;
}

const SkyRangeRequest kMoon{47.0, 8.0, false, 0, 2025, 2030, SkyRangeBody::moon};

TEST(SkyRangeMergeTest, TheFirstYearIsTakenAsItIs) {
  const SkyRangeResult first =
      mergeSkyRangeYear(std::nullopt, kMoon, {2025, yearOf(2025, {60, 50, 120}), yearOf(2025, {300, 240})}, false);
  EXPECT_EQ(first.rising.body, SkyRangeBody::moon);
  EXPECT_EQ(first.rising.branch, SkyRangeBranch::rising);
  EXPECT_DOUBLE_EQ(first.rising.minAzimuth, 50);
  EXPECT_EQ(first.rising.minDate, (SkyRangeDay{2025, 6, 2}));
  EXPECT_DOUBLE_EQ(first.rising.maxAzimuth, 120);
  EXPECT_EQ(first.rising.maxDate, (SkyRangeDay{2025, 6, 3}));
  EXPECT_EQ(first.rising.count, 3);
  EXPECT_EQ(first.setting.branch, SkyRangeBranch::setting);
  EXPECT_DOUBLE_EQ(first.setting.minAzimuth, 240);
  EXPECT_DOUBLE_EQ(first.setting.maxAzimuth, 300);
  EXPECT_EQ(first.setting.count, 2);
  EXPECT_EQ(first.throughYear, 2025);
}

TEST(SkyRangeMergeTest, AnEmptyYearLeavesItsRecordButMovesTheYearOn) {
  const SkyRangeResult first =
      mergeSkyRangeYear(std::nullopt, kMoon, {2025, yearOf(2025, {60, 120}), yearOf(2025, {300, 240})}, false);
  // The setting side is empty, so its count stays 2, while the one rising sample takes that count
  // from 2 to 3.
  const SkyRangeResult second = mergeSkyRangeYear(first, kMoon, {2026, yearOf(2026, {70}), {}}, false);
  EXPECT_DOUBLE_EQ(second.setting.minAzimuth, 240);
  EXPECT_DOUBLE_EQ(second.setting.maxAzimuth, 300);
  EXPECT_EQ(second.setting.minDate, first.setting.minDate);
  EXPECT_EQ(second.setting.maxDate, first.setting.maxDate);
  EXPECT_EQ(second.setting.count, 2);
  EXPECT_EQ(second.rising.count, 3);
  EXPECT_EQ(second.throughYear, 2026);
}

TEST(SkyRangeMergeTest, AnEqualExtremeKeepsTheEarlierDate) {
  const SkyRangeResult first = mergeSkyRangeYear(std::nullopt, kMoon, {2025, yearOf(2025, {60, 120}), {}}, false);
  // The two azimuths come in swapped order, so taking the newer date on a tie would show up as
  // 2026 in both checks.
  const SkyRangeResult second = mergeSkyRangeYear(first, kMoon, {2026, yearOf(2026, {120, 60}), {}}, false);
  EXPECT_EQ(second.rising.minDate, (SkyRangeDay{2025, 6, 1}));
  EXPECT_EQ(second.rising.maxDate, (SkyRangeDay{2025, 6, 2}));
  // A wider end takes the new year's date.
  const SkyRangeResult third = mergeSkyRangeYear(second, kMoon, {2027, yearOf(2027, {121}), {}}, false);
  EXPECT_DOUBLE_EQ(third.rising.maxAzimuth, 121);
  EXPECT_EQ(third.rising.maxDate, (SkyRangeDay{2027, 6, 1}));
  EXPECT_EQ(third.rising.minDate, (SkyRangeDay{2025, 6, 1}));
}

TEST(SkyRangeMergeTest, ASunResultCoversTheSpanAfterItsFirstYear) {
  const SkyRangeRequest sun{47.0, 8.0, false, 0, 2025, 2030, SkyRangeBody::sun};
  // With the last argument true, throughYear becomes the request's end year, 2030, instead of the
  // merged year, 2025.
  const SkyRangeResult result = mergeSkyRangeYear(std::nullopt, sun, {2025, yearOf(2025, {60}), {}}, true);
  EXPECT_EQ(result.throughYear, 2030);
  EXPECT_EQ(result.rising.body, SkyRangeBody::sun);
}

TEST(SkyRangeMergeTest, YearsWithoutEventsGiveEmptyRecords) {
  std::optional<SkyRangeResult> result;
  // Only the 2027 call passes true, which is why throughYear ends at 2030. Without samples the
  // azimuths read 0 and the dates 1 January 1970, so count is what tells an empty record from a
  // real span.
  for (int year = 2025; year <= 2027; ++year) result = mergeSkyRangeYear(result, kMoon, {year, {}, {}}, year == 2027);
  EXPECT_DOUBLE_EQ(result->rising.minAzimuth, 0);
  EXPECT_DOUBLE_EQ(result->rising.maxAzimuth, 0);
  EXPECT_EQ(result->rising.minDate, (SkyRangeDay{1970, 1, 1}));
  EXPECT_EQ(result->rising.maxDate, (SkyRangeDay{1970, 1, 1}));
  EXPECT_EQ(result->rising.count, 0);
  EXPECT_EQ(result->throughYear, 2030);
}

}  // namespace
}  // namespace orvane::home
