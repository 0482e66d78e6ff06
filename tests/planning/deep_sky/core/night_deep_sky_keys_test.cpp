/*
 * Pins the literal text and lists that planning builds from its settings: trimmed decimals, option
 * lists and bar-joined keys. A change in rounding, in field order or in how a missing value is
 * written shows up here as a failed comparison. Numbers in the keys keep a trailing .0, as in 8.0
 * and -18.0, unlike the trimmed text.
 */
#include "planning/deep_sky/core/night_deep_sky_keys.h"

#include <gtest/gtest.h>

#include "planning/deep_sky/core/format_decimal_trimmed.h"

namespace orvane::planning {
namespace {

TEST(FormatDecimalTrimmed, DropsOnlyATrailingPointZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Rounding comes before trimming: 7.96 becomes 8.0 and then 8. The tie 12.25, exact in binary,
  // goes up to 12.3, and 20.00 keeps both zeros.
  const Case cases[] = {{20.0, 1, "20"}, {22.5, 1, "22.5"}, {8.0, 0, "8"},    {7.96, 1, "8"},
                        {0.0, 1, "0"},   {12.25, 1, "12.3"}, {20.0, 2, "20.00"}, {-3.0, 1, "-3"}};
  for (const Case& c : cases) EXPECT_EQ(formatDecimalTrimmed(c.value, c.decimals), c.text) << c.value;
}

TEST(MinAltitudeOptions, OffersTheCurrentValueOnceInOrder) {
  const std::vector<double> standard{0, 5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 90};
  EXPECT_EQ(minAltitudeOptions(20), standard);
  EXPECT_EQ(minAltitudeOptions(22), (std::vector<double>{0, 5, 10, 15, 20, 22, 25, 30, 40, 50, 60, 75, 90}));
  EXPECT_EQ(minAltitudeOptions(90), standard);
  EXPECT_EQ(minAltitudeOptions(2.5), (std::vector<double>{0, 2.5, 5, 10, 15, 20, 25, 30, 40, 50, 60, 75, 90}));
}

TEST(FaintestMagnitudeOptions, AreFiveToTwelve) {
  EXPECT_EQ(faintestMagnitudeOptions(), (std::vector<double>{5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(NightDeepSkyKeys, JoinEveryInputWithBars) {
  EXPECT_EQ(darkWindowKey({1000, 2000}, 48.85, 2.35, -18), "1000|2000|48.85|2.35|-18.0");
  NightTargetRequestInputs inputs{.latitude = 48.8566,
                                  .longitude = -2.351,
                                  .window = {.nightStartMs = 1, .nightEndMs = 2, .darkStartMs = 3, .darkEndMs = 4},
                                  .faintestMagnitude = 8,
                                  .minTargetAltitude = 22.5,
                                  .moonTimeCounts = false,
                                  .settingsRevision = 7,
                                  .horizonKey = std::nullopt,
                                  .horizonRevision = 0};
  EXPECT_EQ(nightTargetRequestKey(inputs), "48.86|-2.35|1|2|3|4|8.0|22.5|false|7|null|0");
  // The leading coordinates are rounded to two decimals, but the horizon key keeps 48.8566 and
  // -2.351 and brings a bar of its own, so the finished key has one field more than with null.
  inputs.horizonKey = horizonPlaceKey(48.8566, -2.351);
  inputs.horizonRevision = 2;
  EXPECT_EQ(nightTargetRequestKey(inputs), "48.86|-2.35|1|2|3|4|8.0|22.5|false|7|48.8566|-2.351|2");
}

}  // namespace
}  // namespace orvane::planning
