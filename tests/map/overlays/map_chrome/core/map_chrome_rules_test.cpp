/*
 * Checks the plain rules behind the map's corner controls against tables of inputs: when the map
 * counts as turned, and how a shutter time and a shot count are written.
 */
#include <gtest/gtest.h>

#include "map/overlays/map_chrome/core/map_chrome_rules.h"

namespace orvane::map {
namespace {

TEST(MapChromeRules, TheMapIsTurnedOnceBearingOrTiltExceedsHalfADegree) {
  struct Case {
    double bearing, tilt;
    bool turned;
  };
  // The limit is exclusive and applies to each value alone. Bearings are not wrapped, so 360
  // counts as turned.
  const Case cases[] = {
      {0, 0, false},     {0.5, 0, false},  {0.51, 0, true},   {-0.51, 0, true},  {-0.5, 0, false},
      {0, 0.5, false},   {0, 0.51, true},  {0, -0.51, true},  {0.4, 0.6, true},  {0.4, 0.4, false},
      {0.5, 0.5, false}, {359.8, 0, true}, {360, 0, true},    {180, 0, true},
  };
  for (const auto& c : cases) EXPECT_EQ(mapIsTurned(c.bearing, c.tilt), c.turned) << c.bearing << " " << c.tilt;
}

TEST(MapChromeRules, HeldShutterTime) {
  struct Case {
    long long seconds;
    const char* text;
  };
  // Hours appear from 3600 on: 36,061 = 10 x 3600 + 60 + 1. Negative times show as zero.
  const Case cases[] = {{0, "0:00"}, {65, "1:05"}, {3599, "59:59"}, {3600, "1:00:00"}, {36'061, "10:01:01"}, {-3, "0:00"}};
  for (const auto& c : cases) EXPECT_EQ(heldShutterText(c.seconds), c.text);
}

TEST(MapChromeRules, IntervalShots) {
  EXPECT_EQ(intervalShotsText(3, std::nullopt), "3");
  EXPECT_EQ(intervalShotsText(3, 0), "3");
  EXPECT_EQ(intervalShotsText(3, 10), "3/10");
}

}  // namespace
}  // namespace orvane::map
