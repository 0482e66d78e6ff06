/*
 * Checks the keys that tell whether a rendered panorama still matches the current inputs, and the
 * angle the sky has turned since a render. The sky key combines a whole minute with a place, and
 * the scene key a place with the mesh, the background and a flag. Both take the planning place if
 * there is one and the camera otherwise. Keys are compared as a whole, so a difference in one
 * field makes them differ.
 */
#include "viewfinder/panorama/core/panorama_scene_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(PanoramaSceneKeysTest, SkyKeyCountsWholeMinutesSinceTheEpoch) {
  const common::GeoPoint camera{47.5, 11.25};
  // 2027-01-03 12:00:00 UTC is 29 982 960 minutes after 1970-01-01.
  const base::DateTime noon = base::DateTime::utc(2027, 1, 3, 12, 0, 0);
  // 20 821 days of 1440 minutes make 29 982 240, and 720 more lead to noon.
  EXPECT_EQ(panoramaSkyKey(noon, std::nullopt, camera).minutesSinceEpoch, 29'982'960);
  // 30 s on stays in the minute; one microsecond before it is the minute before.
  EXPECT_EQ(panoramaSkyKey(base::DateTime::utc(2027, 1, 3, 12, 0, 30), std::nullopt, camera),
            panoramaSkyKey(noon, std::nullopt, camera));
  EXPECT_EQ(panoramaSkyKey(base::DateTime::utc(2027, 1, 3, 12, 0, 59, 999), std::nullopt, camera),
            panoramaSkyKey(noon, std::nullopt, camera));
  // The minute is rounded down, never to the nearest: even 59.999999 s stays in the earlier
  // minute.
  EXPECT_EQ(
      panoramaSkyKey(base::DateTime::utc(2027, 1, 3, 11, 59, 59, 999, 999), std::nullopt, camera).minutesSinceEpoch,
      29'982'959);
  EXPECT_EQ(panoramaSkyKey(base::DateTime::utc(2027, 1, 3, 12, 1, 0), std::nullopt, camera).minutesSinceEpoch,
            29'982'961);
  // Before the epoch the minute is counted down: 30 s before it lies in minute -1.
  EXPECT_EQ(panoramaSkyKey(base::DateTime::utc(1969, 12, 31, 23, 59, 30), std::nullopt, camera).minutesSinceEpoch, -1);
  // Exactly 60 s before the epoch is the first instant of minute -1.
  EXPECT_EQ(panoramaSkyKey(base::DateTime::utc(1969, 12, 31, 23, 59, 0), std::nullopt, camera).minutesSinceEpoch, -1);
  // At 61 s before, rounding toward zero would give -1; rounding down gives -2, so minutes keep
  // the same length on both sides of the epoch.
  EXPECT_EQ(panoramaSkyKey(base::DateTime::utc(1969, 12, 31, 23, 58, 59), std::nullopt, camera).minutesSinceEpoch, -2);
  // The same instant read in the device zone is the same key.
  EXPECT_EQ(panoramaSkyKey(noon.toLocal(), std::nullopt, camera), panoramaSkyKey(noon, std::nullopt, camera));
}

TEST(PanoramaSceneKeysTest, KeysTakeThePlanningPlaceElseTheCamera) {
  const common::GeoPoint camera{47.5, 11.25};
  const common::GeoPoint planning{-33.9, 151.2};
  const base::DateTime time = base::DateTime::utc(2027, 1, 3, 12, 0, 0);
  // With no planning place the key carries the camera's coordinates unchanged.
  const PanoramaSkyKey own = panoramaSkyKey(time, std::nullopt, camera);
  EXPECT_EQ(own.latitude, 47.5);
  EXPECT_EQ(own.longitude, 11.25);
  const PanoramaSkyKey planned = panoramaSkyKey(time, planning, camera);
  EXPECT_EQ(planned.latitude, -33.9);
  EXPECT_EQ(planned.longitude, 151.2);

  // Two objects with equal values but different addresses: the scene key tells meshes apart by
  // address, not by content, so plain ints are enough here.
  const int mesh = 0, otherMesh = 0;
  const PanoramaSceneKey key = panoramaSceneKey(planning, camera, &mesh, ViewfinderBackground::synthetic, false);
  EXPECT_EQ(key.latitude, -33.9);
  EXPECT_EQ(key.longitude, 151.2);
  EXPECT_EQ(key.mesh, &mesh);
  EXPECT_EQ(panoramaSceneKey(std::nullopt, camera, &mesh, ViewfinderBackground::synthetic, false).latitude, 47.5);
  // Every field tells keys apart.
  EXPECT_EQ(key, panoramaSceneKey(planning, camera, &mesh, ViewfinderBackground::synthetic, false));
  EXPECT_NE(key, panoramaSceneKey(planning, camera, &otherMesh, ViewfinderBackground::synthetic, false));
  // The planning place is dropped, so only the coordinates differ, now those of the camera.
  EXPECT_NE(key, panoramaSceneKey(std::nullopt, camera, &mesh, ViewfinderBackground::synthetic, false));
  EXPECT_NE(key, panoramaSceneKey(planning, camera, &mesh, ViewfinderBackground::streetView, false));
  EXPECT_NE(key, panoramaSceneKey(planning, camera, &mesh, ViewfinderBackground::synthetic, true));
}

TEST(PanoramaSceneKeysTest, SkyTurnsAtTheSiderealRate) {
  // The turn is counted from this instant, so an earlier time gives a negative angle. A full turn
  // stays 360 and is not wrapped back to 0.
  const base::DateTime rendered = base::DateTime::utc(2027, 1, 3, 12, 0, 0);
  struct Case {
    base::DateTime time;
    double degrees;
  };
  // A sidereal day (23 h 56 min 4.0905 s) turns the sky once round.
  const std::vector<Case> cases = {
      {rendered, 0},
      {base::DateTime::utc(2027, 1, 3, 13, 0, 0), 15.0410686},
      {base::DateTime::utc(2027, 1, 3, 11, 30, 0), -7.5205343},
      {base::DateTime::utc(2027, 1, 3, 12, 0, 30), 0.12534224},
      {base::DateTime::utc(2027, 1, 4, 11, 56, 4, 90, 500), 360.0},
  };
  // The sky turns about 0.00418 degrees a second, so 2e-6 degrees is just under half a
  // millisecond. Losing the 500 microseconds of the last case would already exceed it.
  for (const Case& c : cases) EXPECT_NEAR(panoramaSkyTurnDeg(rendered, c.time), c.degrees, 2e-6) << c.degrees;
}

}  // namespace
}  // namespace orvane::viewfinder
