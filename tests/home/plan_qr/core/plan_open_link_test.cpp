/*
 * Pins the text form of the open link, from its smallest parts up to the whole string. Number,
 * point and escaping rules come first, then the tab names, then complete links built from a state
 * that tokyoCamera fills with fixed values, and last the map box seen around a centre. The links
 * are compared character by character, so a change in key order or rounding shows up here.
 */
#include "home/plan_qr/core/plan_open_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace orvane::home {
namespace {

// Rounding comes before trimming: 1.71887338539 becomes 1.718873, and 12.500000 becomes 12.5.
// Trimming has to stop at the decimal point, or 100 would shrink to 1. A tiny negative number
// rounds to zero but keeps its sign, hence "-0".
TEST(PlanOpenLinkTest, NumbersKeepSixDecimalsWithoutTrailingZeros) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{35, "35"},
               {12.5, "12.5"},
               {0, "0"},
               {100, "100"},
               {1.71887338539, "1.718873"},
               {-0.0000001, "-0"},
               {139.7454, "139.7454"},
               {std::numeric_limits<double>::quiet_NaN(), "NaN"},
               {std::numeric_limits<double>::infinity(), "Infinity"},
               {-std::numeric_limits<double>::infinity(), "-Infinity"}};
  for (const auto& entry : cases) EXPECT_EQ(formatLinkNumber(entry.value), entry.text) << entry.value;
}

// A NaN third value is dropped together with its comma, so the reader of the link sees a plain
// pair.
TEST(PlanOpenLinkTest, PointsTakeAThirdValueOnlyWhenFinite) {
  EXPECT_EQ(formatLinkPoint(35.6586, 139.7454), "35.6586,139.7454");
  EXPECT_EQ(formatLinkPoint(35.6586, 139.7454, 1.5), "35.6586,139.7454,1.5");
  EXPECT_EQ(formatLinkPoint(1, 2, std::numeric_limits<double>::quiet_NaN()), "1,2");
}

TEST(PlanOpenLinkTest, ValuesArePercentEncodedWithReadableCommas) {
  EXPECT_EQ(encodeLinkValue("a b&c=d,e"), "a%20b%26c%3Dd,e");
  EXPECT_EQ(encodeLinkValue("-_.!~*'()"), "-_.!~*'()");
  // The two UTF-8 bytes of one accented letter are escaped byte by byte.
  EXPECT_EQ(encodeLinkValue("\xC3\xA9"), "%C3%A9");
}

// Index 0 and negative indexes have no name, so the link can leave the tab out. An index past the
// last tab falls back to the last name: 9 gives "weather", as 4 does.
TEST(PlanOpenLinkTest, EphemerisTabsAreNamedAfterTheFirst) {
  const struct {
    int index;
    std::optional<std::string> name;
  } cases[] = {{-3, std::nullopt}, {0, std::nullopt}, {1, "time"}, {2, "align"}, {3, "sky"}, {4, "weather"}, {9, "weather"}};
  for (const auto& entry : cases) EXPECT_EQ(ephemerisTabName(entry.index), entry.name) << entry.index;
}

OpenLinkState tokyoCamera() {
  OpenLinkState state;
  state.cameraPin = OpenLinkState::Point{35.6586, 139.7454};
  state.cameraEyeHeight = 1.5;
  state.viewfinderPitchRadians = 0.03;
  // With these arguments the angle is 2 * atan(36 / (2 * 35)), which is 54.432223 degrees, so the
  // 36 side counts and the 24 side does not.
  state.horizontalAngleOfView = linkHorizontalAngleOfView(35, 36, 24, false);
  state.nowMilliseconds = 1700000000123;
  return state;
}

TEST(PlanOpenLinkTest, ACameraPinAloneWritesTheFixedKeysInOrder) {
  // The pitch of 0.03 radians is written in degrees: 0.03 * 180 / pi gives 1.718873. The keys az
  // and or appear although tokyoCamera sets nothing for them.
  EXPECT_EQ(openLinkText(tokyoCamera()),
            "orvane://open?v=2&ca=35.6586,139.7454,1.5&az=0&el=1.718873&av=54.432223&or=l&tm=1700000000123");
}

TEST(PlanOpenLinkTest, OptionalKeysAppearOnlyWhenTheirStateIsThere) {
  OpenLinkState state = tokyoCamera();
  state.scenePin = OpenLinkState::Point{35.7, 139.8};  // no scene height: two values
  state.mapTarget = OpenLinkState::Point{35.68, 139.76};
  state.mapZoom = 13.5;
  state.mapBearing = 0.0004;  // too small to write
  state.mapTilt = 30;
  state.cameraGroundElevation = 12;
  state.portrait = true;
  state.ephemerisTab = 3;
  // Optional keys slot in between the fixed ones: sc to ti stand before az, and vw stands before
  // tm. The bearing of 0.0004 leaves no key at all.
  EXPECT_EQ(openLinkText(state),
            "orvane://open?v=2&ca=35.6586,139.7454,1.5&sc=35.7,139.8&ce=35.68,139.76&ge=12&zm=13.5&ti=30&az=0"
            "&el=1.718873&av=54.432223&or=p&vw=sky&tm=1700000000123");
  // Without an attached map there is no centre and no zoom.
  state.mapTarget.reset();
  // mapZoom still holds 13.5 here, so the zoom key depends on the map target as well as on its own
  // value.
  EXPECT_EQ(openLinkText(state).find("zm="), std::string::npos);
  EXPECT_EQ(openLinkText(state).find("ce="), std::string::npos);
}

// The world is 256 * 2^zoom pixels wide. At zoom 2 that is 1024, so 256 pixels cover 90 degrees,
// 45 to either side of 10. At zoom 4 it is 4096, so 512 pixels cover 45 degrees, and 170 + 22.5 is
// cut to 180.
TEST(PlanOpenLinkTest, TheVisibleBoxSpansTheViewAroundItsCentreWithinTheLimits) {
  const struct {
    double latitude, longitude, zoom, width, height;
    LinkMapBox box;
  } cases[] = {
      // The whole world at zoom 0 in a 256 px square: the Mercator limits.
      {0, 0, 0, 256, 256, {-85, -180, 85, 180}},
      // 256 px wide at zoom 2 is a quarter of the world around the centre.
      {0, 10, 2, 256, 2, {-0.351560, -35, 0.351560, 55}},
      // A view reaching past the date line stops at 180.
      {0, 170, 4, 512, 2, {-0.087890, 147.5, 0.087890, 180}},
  };
  for (const auto& entry : cases) {
    const LinkMapBox box = visibleMapBox(entry.latitude, entry.longitude, entry.zoom, entry.width, entry.height);
    // Latitudes pass through the Mercator formula and are rounded in the table, so they get a
    // wider tolerance than the longitudes, which are exact. The longitude differs from row to row
    // and so names the failing one.
    EXPECT_NEAR(box.south, entry.box.south, 1e-5) << entry.longitude;
    EXPECT_NEAR(box.west, entry.box.west, 1e-9) << entry.longitude;
    EXPECT_NEAR(box.north, entry.box.north, 1e-5) << entry.longitude;
    EXPECT_NEAR(box.east, entry.box.east, 1e-9) << entry.longitude;
  }
}

}  // namespace
}  // namespace orvane::home
