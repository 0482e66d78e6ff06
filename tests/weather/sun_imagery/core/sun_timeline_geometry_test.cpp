#include "weather/sun_imagery/core/sun_timeline_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "weather/sun_imagery/core/solar_flare.h"

namespace orvane::weather {
namespace {

using base::DateTime;
using base::Duration;

const DateTime kStart = DateTime::utc(2024, 5, 10, 0);
const DateTime kEnd = kStart + Duration::hours(10);

TEST(SunTimelineGeometry, ChartAreaOfAStrip) {
  EXPECT_DOUBLE_EQ(timelineChartWidth(326), 300);
  EXPECT_DOUBLE_EQ(timelineChartHeight(84), 66);
}

TEST(SunTimelineGeometry, TimesMapAlongTheSpanClamped) {
  struct Case {
    DateTime time;
    double x;
  };
  const Case cases[] = {
      {kStart, 6},
      {kStart + Duration::hours(5), 156},
      {kEnd, 306},
      {kStart - Duration::hours(3), 6},
      {kEnd + Duration::hours(3), 306},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(timelineX(c.time, kStart, kEnd, 300), c.x);
  // A single frame: every time on the left edge.
  EXPECT_DOUBLE_EQ(timelineX(kEnd, kStart, kStart, 300), 6);
  EXPECT_DOUBLE_EQ(timelineX(kStart, kStart, kStart + Duration::milliseconds(1), 300), 6);
}

TEST(SunTimelineGeometry, FluxHeightsOnTheLogScale) {
  const double h = 47;  // 10 pixels per decade
  struct Case {
    double flux;
    double y;
  };
  const Case cases[] = {
      {1e-8, 6 + 47},        // A1 on the bottom line
      {std::pow(10.0, -3.3), 6},  // the top line
      {1e-6, 6 + 27},
      {1e-4, 6 + 7},
      {0, 6 + 47},
      {-1e-5, 6 + 47},  // not above zero: the bottom line
      {1e-9, 6 + 47},
      {5e-4, 6.0103},  // X5 lies just under 10^-3.3
      {6e-4, 6},        // stronger: the top line
      {1e-2, 6},
  };
  for (const Case& c : cases) EXPECT_NEAR(timelineFluxY(c.flux, h), c.y, 1e-3) << c.flux;
}

TEST(SunTimelineGeometry, SeekPicksTheNearestFrameFirstOfEqual) {
  const std::vector<DateTime> times{kStart, kStart + Duration::hours(4), kStart + Duration::hours(6), kEnd};
  struct Case {
    double x;
    std::size_t index;
  };
  const Case cases[] = {
      {6, 0},   {-50, 0},  // past the left end: the oldest
      {900, 3},            // past the right end: the newest
      {6 + 60, 0},         // 2 h: equal to frames 0 and 1, the older wins
      {6 + 61, 1}, {6 + 150, 1},  // 5 h: equal to 1 and 2
      {6 + 151, 2}, {306, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(timelineSeekIndex(times, c.x, 300), c.index) << c.x;
  EXPECT_EQ(timelineSeekIndex({kStart}, 100, 300), std::nullopt) << "a single frame spans no time";
  EXPECT_EQ(timelineSeekIndex(times, 100, 0), std::nullopt) << "no chart width";
  EXPECT_EQ(timelineSeekIndex({}, 100, 300), std::nullopt);
}

TEST(SolarFlareColours, ByTheFirstLetterOfTheClass) {
  struct Case {
    const char* flareClass;
    std::uint32_t colour;
  };
  const Case cases[] = {
      {"X2.1", 0xFFFF4D4D}, {"x1", 0xFFFF4D4D}, {"M1.5", 0xFFFF9F40}, {"m", 0xFFFF9F40},
      {"C3", 0xFFFFD23F},   {"B9", 0xFF8FB7FF}, {"A1", 0xFF8FB7FF},   {"", 0xFF8FB7FF},
  };
  for (const Case& c : cases) EXPECT_EQ(flareClassColour(c.flareClass), c.colour) << c.flareClass;
}

}  // namespace
}  // namespace orvane::weather
