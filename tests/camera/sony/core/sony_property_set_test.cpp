/*
 * Checks the queries on a set of parsed camera properties: the fixed candidate tables, whether a
 * property can be set, and which values may be offered. The tests fill the maps of the set by
 * hand, so no blob is parsed. A missing entry mostly has to come back as unknown (nullopt) and not
 * as false, and that difference runs through the cases. Allowed values come from an enumeration if
 * there is one, otherwise from the candidates that fit the range.
 */
#include <gtest/gtest.h>

#include "camera/sony/core/sony_property_set.h"

namespace orvane::camera {
namespace {

using Values = std::vector<std::int64_t>;

TEST(SonyCandidateTables, ApertureCandidatesAreTheFortyFNumbers) {
  const Values expected{70,   80,   90,   100,  110,  120,  140,  160,  180,  200,  220,  250,  280,  320,
                        350,  400,  450,  500,  560,  630,  710,  800,  900,  1000, 1100, 1300, 1400, 1600,
                        1800, 2000, 2200, 2500, 2900, 3200, 3600, 4000, 4500, 5100, 5700, 6400};
  EXPECT_EQ(kSonyApertureCandidates, expected);
}

TEST(SonyCandidateTables, ShutterCandidatesAreBulbThenTwentyLongTimesThenThirtyFiveFractions) {
  Values expected{0xFFFFFFFF};
  // Long times are tenths of a second: the numerator sits in the upper 16 bits over a denominator
  // of 10, so 300 gives 0x012C000A, 30 s.
  for (std::int64_t n : {300, 250, 200, 150, 130, 100, 80, 60, 50, 40, 32, 25, 20, 16, 13, 10, 8, 6, 5, 4}) {
    expected.push_back(n * 65536 + 10);
  }
  for (std::int64_t d : {3,   4,   5,   6,   8,   10,  13,  15,  20,   25,   30,   40,   50,   60,   80,   100,  125, 160,
                         200, 250, 320, 400, 500, 640, 800, 1000, 1250, 1600, 2000, 2500, 3200, 4000, 5000, 6400, 8000}) {
    // Fractions have 1 in the upper half and the divisor in the lower: 1/8000 is 0x10000 + 0x1F40
    // = 0x11F40.
    expected.push_back(65536 + d);
  }
  ASSERT_EQ(expected.size(), 56u);
  EXPECT_EQ(kSonyShutterCandidates, expected);
  EXPECT_EQ(kSonyShutterCandidates[1], 0x012C000A);  // 30 s
  EXPECT_EQ(kSonyShutterCandidates[20], 0x0004000A);  // 0.4 s
  EXPECT_EQ(kSonyShutterCandidates.back(), 0x00011F40);  // 1/8000 s
}

TEST(SonyPropertySetQueries, AccessBytesDecideSettabilityAndAccessText) {
  SonyPropertySet set = newSonyPropertySet();
  set.accessBytes[0x5007] = {1, 1};
  set.accessBytes[0xD21E] = {1, 2};
  set.accessBytes[0xD20D] = {0, 0};
  EXPECT_EQ(set.isPropertySettable(0x5007), true);
  EXPECT_EQ(set.isPropertySettable(0xD21E), false);
  EXPECT_EQ(set.isPropertySettable(0xD20D), false);
  // No access bytes means unknown, not read-only.
  EXPECT_EQ(set.isPropertySettable(0x500A), std::nullopt);
  EXPECT_EQ(set.accessText(0x5007), "01/01");
  EXPECT_EQ(set.accessText(0xD21E), "01/02");
  EXPECT_EQ(set.accessText(0xD20D), "00/00");
  EXPECT_EQ(set.accessText(0x500A), "--");
  // Text is two lowercase hex digits per byte, zero-padded, whatever the value.
  set.accessBytes[0x500A] = {0xAB, 0x1F};
  EXPECT_EQ(set.accessText(0x500A), "ab/1f");
}

TEST(SonyPropertySetQueries, RecordingHeldStillsAndSaveDestination) {
  SonyPropertySet set;
  EXPECT_FALSE(set.sonyRecordingFlag());
  EXPECT_EQ(set.heldStillCount(), std::nullopt);
  EXPECT_EQ(set.savesToHost(), std::nullopt);
  set.currentValues[0xD21D] = 0;
  // 0x8003 without bit 15 leaves 3; 0x7FFF below is the largest count.
  set.currentValues[0xD215] = 0x8003;  // the top bit is not part of the count
  set.currentValues[0xD222] = 0x10;
  EXPECT_FALSE(set.sonyRecordingFlag());
  EXPECT_EQ(set.heldStillCount(), 3);
  EXPECT_EQ(set.savesToHost(), false);
  set.currentValues[0xD21D] = 1;
  set.currentValues[0xD215] = 0x7FFF;
  EXPECT_TRUE(set.sonyRecordingFlag());
  EXPECT_EQ(set.heldStillCount(), 0x7FFF);
  // Of the values tried, 0x10 alone means the host gets no copy; even 0 counts as saving to the
  // host.
  for (std::int64_t destination : {0x11, 0x0, 0x12, 0x20}) {
    set.currentValues[0xD222] = destination;
    EXPECT_EQ(set.savesToHost(), true) << destination;
  }
}

TEST(SonyPropertySetQueries, ExposureSettableIsFalseOverUnknownOverTrue) {
  struct Case {
    std::optional<std::uint8_t> shutter, aperture, iso;
    std::optional<bool> expected;
  };
  // One control that cannot be set settles the answer, so false needs no knowledge of the others.
  // True needs all three to be known and settable.
  const Case cases[] = {
      {1, 1, 1, true},
      {1, 2, 1, false},
      {std::nullopt, 0, 1, false},  // a false wins over an unknown
      {std::nullopt, 1, 1, std::nullopt},
      {1, 1, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SonyPropertySet set;
    // The first byte stays 1, so the second alone makes the difference.
    if (c.shutter) set.accessBytes[0xD20D] = {1, *c.shutter};
    if (c.aperture) set.accessBytes[0x5007] = {1, *c.aperture};
    if (c.iso) set.accessBytes[0xD21E] = {1, *c.iso};
    EXPECT_EQ(set.exposureSettable(), c.expected);
  }
}

TEST(SonyAllowedValues, EnumerationWinsOverRange) {
  SonyPropertySet set;
  set.enumerations[0x5007] = {400, 280};
  set.ranges[0x5007] = {100, 1600, 100};
  // The list comes back in its own order, neither sorted nor checked against the range.
  EXPECT_EQ(set.allowedApertures(), (Values{400, 280}));
}

TEST(SonyAllowedValues, ARangeTakesTheCandidatesOnItsStepsAndAppendsTheCurrentValue) {
  SonyPropertySet set;
  set.ranges[0x5007] = {100, 1600, 100};
  set.currentValues[0x5007] = 150;
  // A candidate stays if it lies on a step counted from the minimum: 280 is 180 above 100 and
  // drops out, 400 is 300 above and stays. The current 150 is off the steps, yet it is added at
  // the end because the camera is using it.
  EXPECT_EQ(set.allowedApertures(), (Values{100, 200, 400, 500, 800, 900, 1000, 1100, 1300, 1400, 1600, 150}));
  set.currentValues[0x5007] = 400;  // already collected: not repeated
  EXPECT_EQ(set.allowedApertures()->size(), 11u);
  set.currentValues[0x5007] = 1700;  // outside the range
  EXPECT_EQ(set.allowedApertures()->size(), 11u);
  set.currentValues[0x5007] = 0;  // not above 0
  EXPECT_EQ(set.allowedApertures()->size(), 11u);
}

TEST(SonyAllowedValues, BoundsAreInclusiveAndShutterUsesItsOwnCandidates) {
  SonyPropertySet set;
  // Bounds are compared as packed numbers. The long times start at 0x0004000A and bulb is
  // 0xFFFFFFFF, both above 0x11F40, so just the 35 fractions remain.
  set.ranges[0xD20D] = {0x10000 | 3, 0x10000 | 8000, 1};
  const auto allowed = set.allowedShutterSpeeds();
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->size(), 35u);
  EXPECT_EQ(allowed->front(), 0x10003);
  EXPECT_EQ(allowed->back(), 0x11F40);
}

TEST(SonyAllowedValues, NoFormOrABrokenRangeGivesNone) {
  SonyPropertySet set;
  EXPECT_EQ(set.allowedApertures(), std::nullopt);
  // A step of 0 or below, or a minimum above the maximum, makes the range unusable, which gives
  // none and not an empty list.
  set.ranges[0x5007] = {100, 1600, 0};
  EXPECT_EQ(set.allowedApertures(), std::nullopt);
  set.ranges[0x5007] = {100, 1600, -100};
  EXPECT_EQ(set.allowedApertures(), std::nullopt);
  set.ranges[0x5007] = {1600, 100, 100};
  EXPECT_EQ(set.allowedApertures(), std::nullopt);
  set.ranges[0x5007] = {1600, 1600, 100};  // a range of one value is fine
  EXPECT_EQ(set.allowedApertures(), (Values{1600}));
}

TEST(SonyNonZeroChoices, DropsZerosAndValuesBelowTheMinimum) {
  EXPECT_EQ(nonZeroChoices(std::nullopt), Values{});
  EXPECT_EQ(nonZeroChoices(Values{0, 70, 100}, 1), (Values{70, 100}));
  EXPECT_EQ(nonZeroChoices(Values{0, 70, 100}, 71), (Values{100}));
  // Without a minimum only zeros go, so negative values survive; a minimum of 1 drops them as
  // well.
  EXPECT_EQ(nonZeroChoices(Values{0, -5, 7}), (Values{-5, 7}));
  EXPECT_EQ(nonZeroChoices(Values{0, -5, 7}, 1), (Values{7}));
}

}  // namespace
}  // namespace orvane::camera
