#include "home/sky_search/core/search_result_merge.h"

#include <gtest/gtest.h>

namespace orvane::home {
namespace {

using base::ZonedDateTime;

const std::int64_t kBase = ZonedDateTime::utc(2025, 3, 1, 20).microsecondsSinceEpoch();

ZonedDateTime at(std::int64_t micros) { return ZonedDateTime(kBase + micros, 0); }

constexpr std::int64_t kSecond = 1'000'000;

const common::SkyFraming kFraming{.centreAzimuth = 90, .centreAltitude = 10, .rectangular = true, .halfWidth = 5,
                                  .halfHeight = 5};

SkySearchResult window(const char* label, std::int64_t start, std::int64_t end, double bestAzimuth) {
  return {label, at(start), at(end), at((start + end) / 2), bestAzimuth, 10};
}

TEST(MergeSearchResults, JoinsWindowsAtMostTwoSecondsApart) {
  struct Case {
    const char* what;
    std::int64_t gap;
    std::size_t count;
  };
  const Case cases[] = {{"2 s apart", 2 * kSecond, 1},
                        {"2.000001 s apart", 2 * kSecond + 1, 2},
                        {"touching", 0, 1},
                        {"overlapping", -30 * kSecond, 1}};
  for (const Case& c : cases) {
    const std::int64_t secondStart = 60 * kSecond + c.gap;
    const auto merged = mergeSearchResults(
        kFraming, {window("A", 0, 60 * kSecond, 91), window("B", secondStart, secondStart + 60 * kSecond, 92)});
    ASSERT_EQ(merged.size(), c.count) << c.what;
    if (c.count == 1) {
      EXPECT_EQ(merged[0].start, at(0)) << c.what;
      EXPECT_EQ(merged[0].end, at(secondStart + 60 * kSecond)) << c.what;
    }
  }
}

TEST(MergeSearchResults, KeepsTheFirstLabelAndTheBestPositionNearerTheCentre) {
  const auto merged = mergeSearchResults(
      kFraming, {window("Later", 61 * kSecond, 120 * kSecond, 90.5), window("Earlier", 0, 60 * kSecond, 93)});
  ASSERT_EQ(merged.size(), 1u);
  EXPECT_EQ(merged[0].label, "Earlier") << "sorted by start before merging";
  EXPECT_EQ(merged[0].bestAzimuth, 90.5);
  EXPECT_EQ(merged[0].bestTime, at((61 * kSecond + 120 * kSecond) / 2));

  // Equally close: the earlier window's best stays.
  const auto tie = mergeSearchResults(kFraming, {window("A", 0, 60 * kSecond, 92), window("B", 60 * kSecond, 90 * kSecond, 88)});
  ASSERT_EQ(tie.size(), 1u);
  EXPECT_EQ(tie[0].bestAzimuth, 92);
}

TEST(MergeSearchResults, AWindowInsideAnotherKeepsTheLaterEnd) {
  const auto merged = mergeSearchResults(
      kFraming, {window("Long", 0, 600 * kSecond, 95), window("Short", 100 * kSecond, 200 * kSecond, 94),
                 window("Apart", 700 * kSecond, 760 * kSecond, 90)});
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0].end, at(600 * kSecond));
  EXPECT_EQ(merged[0].bestAzimuth, 94);
  EXPECT_EQ(merged[1].label, "Apart");
  EXPECT_TRUE(mergeSearchResults(kFraming, {}).empty());
}

}  // namespace
}  // namespace orvane::home
