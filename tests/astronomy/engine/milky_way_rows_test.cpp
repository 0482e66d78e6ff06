#include "astronomy/engine/milky_way_rows.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astronomy/engine/horizontal_frame.h"
#include "astronomy/engine/viviz_orientation.h"
#include "base/angle_math.h"

namespace orvane::astro {
namespace {

using base::ZonedDateTime;

const Observer kObserver{36.0, -112.1, 0.0};  // Grand Canyon
constexpr std::int32_t kMst = -7 * 3600;

TEST(MilkyWayRows, NightsFollowTheSiderealDay) {
  std::optional<MilkyWayCompositionRow> previous;
  int rows = 0;
  for (int day = 1; day <= 10; ++day) {
    const std::optional<MilkyWayCompositionRow> row =
        milkyWayCompositionRowAt(kObserver, 2024, 7, day, kMst, kObserver.longitude, 18.0, -12.0);
    ASSERT_TRUE(row) << day;
    // The same sidereal time gives the same sky: the core stands where it stood.
    const AstroTime t((static_cast<double>(row->timeMs) - 946728000000.0) / 86400000.0);
    EXPECT_NEAR(base::normalizeDegrees(15.0 * siderealTime(t) + kObserver.longitude) / 15.0, 18.0, 1e-4);
    if (previous) {
      EXPECT_NEAR(static_cast<double>(row->timeMs - previous->timeMs) / 1000.0, 86400.0 - 235.9, 1.0);
      EXPECT_NEAR(row->mwcAlt, previous->mwcAlt, 0.02);
      EXPECT_NEAR(row->mwcAz, previous->mwcAz, 0.02);
    }
    EXPECT_LT(row->sunAlt, -12.0);
    EXPECT_GE(row->moonIllum, 0.0);
    EXPECT_LE(row->moonIllum, 1.0);
    EXPECT_GT(row->moonDistKm, 350000.0);
    EXPECT_NEAR(row->gap, altAzSeparation(row->moonAlt, row->moonAz, row->mwcAlt, row->mwcAz), 0.0);
    previous = row;
    ++rows;
  }
  EXPECT_EQ(rows, 10);
}

TEST(MilkyWayRows, DaylightGivesNoRowAndMidnightGivesZeroOffset) {
  // At a sidereal time reached in daylight the sheet has a gap.
  EXPECT_FALSE(milkyWayCompositionRowAt(kObserver, 2024, 7, 1, kMst, kObserver.longitude, 9.0, -12.0));
  const std::int64_t midnight = ZonedDateTime::fromWallClock({2024, 7, 1}, kMst).millisecondsSinceEpoch();
  const AstroTime t0((static_cast<double>(midnight) - 946728000000.0) / 86400000.0);
  const double lst0 = base::normalizeDegrees(15.0 * siderealTime(t0) + kObserver.longitude) / 15.0;
  const std::optional<MilkyWayCompositionRow> row =
      milkyWayCompositionRowAt(kObserver, 2024, 7, 1, kMst, kObserver.longitude, lst0, 0.0);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->timeMs, midnight);
}

TEST(MilkyWayRows, CoreAndArcHighPoints) {
  const std::int64_t ms = ZonedDateTime::utc(2024, 7, 5, 6, 0).millisecondsSinceEpoch();
  const MilkyWayCompositionRow row = milkyWayCompositionRow(ms, kObserver, kObserver.longitude);
  const auto [az, alt] = horizontalFromEquatorial(ZonedDateTime::fromMillisecondsSinceEpoch(ms), kGalacticCoreDec,
                                                  kObserver.latitude, kObserver.longitude, kGalacticCoreRa * 15.0);
  EXPECT_NEAR(row.mwcAlt, alt, 0.05);
  EXPECT_NEAR(row.mwcAz, az, 0.1);
  // The core-side high point is at least as high as the core itself.
  EXPECT_GE(row.sArE, row.mwcAlt - 0.5);
  EXPECT_GE(row.moonPa, 0.0);
  EXPECT_LT(row.moonPa, 360.0);
  EXPECT_NEAR(altAzSeparation(10.0, 20.0, 10.0, 20.0), 0.0, 1e-6);
  EXPECT_NEAR(altAzSeparation(0.0, 0.0, 0.0, 90.0), 90.0, 1e-12);
  EXPECT_NEAR(altAzSeparation(90.0, 0.0, -90.0, 0.0), 180.0, 1e-12);
}

}  // namespace
}  // namespace orvane::astro
