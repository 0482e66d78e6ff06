// Dead reckoning of a live aircraft between fetches.
#include <gtest/gtest.h>

#include <cmath>

#include "aerospace/aircraft/core/advance_live_aircraft.h"
#include "aerospace/aircraft/core/aircraft_ground_geometry.h"

namespace orvane::aerospace {
namespace {

// Flies east at 360 knots and climbs 1200 feet a minute, so 30 s add 600 feet. Both altitudes and
// both ages are set, which shows which of them a step changes.
LiveAircraft climbing() {
  LiveAircraft a;
  a.icao = "3c6444";
  a.latitude = 50;
  a.longitude = 8;
  a.track = 90;
  a.groundSpeed = 360;
  a.verticalRate = 1200;
  a.geometricAltitude = 10000;
  a.barometricAltitude = 9800;
  a.posAgeSec = 40;
  a.dataAgeSec = 35;
  return a;
}

TEST(AdvanceLiveAircraft, ClimbMovesOnlyTheFirstPresentAltitude) {
  const LiveAircraft moved = advanceLiveAircraft(climbing(), 30);
  EXPECT_DOUBLE_EQ(*moved.geometricAltitude, 10600);
  EXPECT_DOUBLE_EQ(*moved.barometricAltitude, 9800);
  EXPECT_FALSE(moved.geometricAltitudeMsl);
}

TEST(AdvanceLiveAircraft, PositionMovesAlongTheTrackAndAgesShrink) {
  const LiveAircraft start = climbing();
  // The position moves for 30 s and the altitude for 20 s: 10000 + 1200 * 20 / 60 = 10400. The
  // position age shrinks by the first, 40 - 30 = 10, and the data age by the second, 35 - 20 = 15.
  const LiveAircraft moved = advanceLiveAircraft(start, 30, 20);
  EXPECT_NEAR(haversineMetres(start.latitude, start.longitude, moved.latitude, moved.longitude),
              360 * 0.514444 * 30, 1.0);
  EXPECT_GT(moved.longitude, start.longitude);
  EXPECT_DOUBLE_EQ(moved.posAgeSec, 10);
  EXPECT_DOUBLE_EQ(*moved.dataAgeSec, 15);
  EXPECT_DOUBLE_EQ(*moved.geometricAltitude, 10400) << "the climb over the altitude seconds";
  EXPECT_EQ(moved.icao, start.icao);
  // A step longer than the ages leaves them at 0, not below.
  const LiveAircraft beyond = advanceLiveAircraft(start, 60);
  EXPECT_EQ(beyond.posAgeSec, 0);
  EXPECT_EQ(*beyond.dataAgeSec, 0);
}

TEST(AdvanceLiveAircraft, FreshAircraftWithATinyStepStaysAsItIs) {
  LiveAircraft fresh = climbing();
  fresh.posAgeSec = 0;
  fresh.dataAgeSec.reset();
  // The limit for a step too small to matter lies between 0.04 and 0.06 s.
  EXPECT_EQ(advanceLiveAircraft(fresh, 0.04), fresh);
  EXPECT_NE(advanceLiveAircraft(fresh, 0.06), fresh);
  LiveAircraft aged = fresh;
  aged.posAgeSec = 1;
  EXPECT_EQ(advanceLiveAircraft(aged, 0).posAgeSec, 1) << "no step leaves the age";
}

TEST(AdvanceLiveAircraft, DescentStopsAtTheGroundAndLongitudesWrap) {
  LiveAircraft low = climbing();
  low.verticalRate = -6000;
  low.geometricAltitude = 500;
  // Half a minute at -6000 would take 3000 off 500, so the result is held at 0.
  EXPECT_EQ(*advanceLiveAircraft(low, 30).geometricAltitude, 0);
  LiveAircraft east = climbing();
  east.longitude = 179.99;
  // About 11 km east at latitude 50 is some 0.155 degrees, so 179.99 passes 180 and comes out near
  // -179.86.
  EXPECT_LT(advanceLiveAircraft(east, 60).longitude, -179);
}

}  // namespace
}  // namespace orvane::aerospace
