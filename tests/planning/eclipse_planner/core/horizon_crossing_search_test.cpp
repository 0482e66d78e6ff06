#include "planning/eclipse_planner/core/horizon_crossing_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "astronomy/engine/sun_shortcuts.h"

namespace orvane::planning {
namespace {

// An altitude falling through 0 at `crossing` (degrees per millisecond `rate`).
AltitudeAtMillis sinkingThrough(std::int64_t crossing, double rate = 1e-5) {
  return [=](std::int64_t ms) { return -(static_cast<double>(ms - crossing)) * rate; };
}

TEST(HorizonCrossingSearchTest, SetsOfASyntheticBody) {
  struct Case {
    std::int64_t crossing;
    std::int64_t from;
    std::int64_t to;
    std::optional<std::int64_t> expected;
    const char* what;
  };
  const Case cases[] = {
      {1'000'000, 0, 10'000'000, 1'000'000, "mid-minute crossing"},
      {1'234'567, 0, 10'000'000, 1'234'567, "to two milliseconds"},
      {60'000, 0, 10'000'000, 60'000, "exactly at the first step"},
      {500, 1'000, 10'000'000, std::nullopt, "already set at from"},
      {20'000'000, 0, 10'000'000, std::nullopt, "up until to"},
      {9'990'000, 0, 10'000'000, 9'990'000, "in the short last step before to"},
  };
  for (const Case& c : cases) {
    const auto found = firstSetBetween(sinkingThrough(c.crossing), c.from, c.to);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.what;
    if (!found) continue;
    // 15 halvings of a minute resolve the crossing to 60000 / 2^15 ms, at or after it.
    EXPECT_GE(*found, *c.expected) << c.what;
    EXPECT_LE(*found, *c.expected + 2) << c.what;
  }
}

TEST(HorizonCrossingSearchTest, TheStepsCountTheAltitudeReads) {
  int reads = 0;
  const AltitudeAtMillis counted = [&](std::int64_t ms) {
    ++reads;
    return sinkingThrough(600'000)(ms);
  };
  ASSERT_EQ(firstSetBetween(counted, 0, 3'600'000), 600'000);
  // One read at from, ten one-minute steps, at most 15 halvings.
  EXPECT_LE(reads, 1 + 10 + 15);
}

TEST(HorizonCrossingSearchTest, RisesAreTheMirror) {
  const AltitudeAtMillis rising = [](std::int64_t ms) { return (static_cast<double>(ms) - 750'000) * 1e-5; };
  const auto rise = firstRiseBetween(rising, 0, 3'600'000);
  ASSERT_TRUE(rise.has_value());
  EXPECT_GT(*rise, 750'000) << "strictly above 0";
  EXPECT_LE(*rise, 750'002);
  EXPECT_EQ(firstRiseBetween(rising, 800'000, 3'600'000), std::nullopt) << "already up";
}

TEST(HorizonCrossingSearchTest, SunsetOverGreenwich) {
  // 20 June 2024: the Sun sets at Greenwich near 20:21 UTC (refracted limb ignored: centre at 0).
  const std::int64_t noon = 1718884800000;  // 2024-06-20T12:00:00Z
  const auto sunset = bodySetBetween(astro::Body::Sun, noon, noon + 12 * 3'600'000, 51.48, 0.0);
  ASSERT_TRUE(sunset.has_value());
  EXPECT_LE(astro::sunAltitudeAt(*sunset, 51.48, 0.0), 0.0);
  EXPECT_GT(astro::sunAltitudeAt(*sunset - 2, 51.48, 0.0), 0.0) << "the first moment, to the step of the halvings";
  EXPECT_NEAR(static_cast<double>(*sunset - noon) / 3'600'000, 8.3, 0.25);
  // At midnight the Sun is down: no sunset to find.
  EXPECT_FALSE(bodySetBetween(astro::Body::Sun, noon + 12 * 3'600'000, noon + 13 * 3'600'000, 51.48, 0.0));
  EXPECT_THROW(bodySetBetween(astro::Body::Mars, noon, noon + 1, 0, 0), std::invalid_argument);
}

}  // namespace
}  // namespace orvane::planning
