/*
 * Feeds liveViewPublication a live view in radians beside the map's own values in degrees and
 * millimetres, and compares the direction, pitch and focal length it hands back. A part that
 * already agrees with the map comes back empty, so a row lists just the values expected to change.
 * One loop runs the whole table, which also covers bringing the yaw into one compass turn, the
 * limits on pitch and lens, and the views that tell no focal length.
 */
#include "viewfinder/page/core/live_view_direction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

namespace orvane::viewfinder {
namespace {

constexpr double kRadians = std::numbers::pi / 180;

TEST(LiveViewDirection, PublishesWhatDiffersFromTheHomeMap) {
  // A 36 mm frame across 2·atan(18 / f) is a lens of f mm.
  const double fov50 = 2 * std::atan(18.0 / 50);
  // The lens rows go through 18 / tan(fieldOfView / 2): atan(36 / 9000) is half the view of a 4500
  // mm lens, which is cut to 3000, and a view of 3.0 rad is a lens of about 1.28 mm, which is
  // raised to 4.
  const struct {
    const char* name;
    LiveViewInputs inputs;
    LiveViewPublication publication;
  } cases[] = {
      {"a yaw of -30° is the azimuth 330",
       {.yaw = -30 * kRadians, .pitch = 0, .fieldOfView = fov50, .mapDirectionDeg = 0, .mapFocalMm = 50},
       {330, std::nullopt, std::nullopt}},
      {"a full turn and a bit",
       {.yaw = 370 * kRadians, .pitch = 5 * kRadians, .fieldOfView = fov50, .mapFocalMm = 50},
       {10, 5, std::nullopt}},
      {"0.00005° off publishes nothing",
       {.yaw = 120.00005 * kRadians,
        .pitch = -10.00005 * kRadians,
        .fieldOfView = fov50,
        .mapDirectionDeg = 120,
        .mapPitchDeg = -10,
        .mapFocalMm = 50},
       {}},
      {"0.0002° off publishes",
       {.yaw = 120.0002 * kRadians,
        .pitch = -10 * kRadians,
        .fieldOfView = fov50,
        .mapDirectionDeg = 120,
        .mapPitchDeg = -10,
        .mapFocalMm = 50},
       {120.0002, std::nullopt, std::nullopt}},
      {"the pitch is kept within ±90",
       {.yaw = 0, .pitch = 100 * kRadians, .fieldOfView = fov50, .mapPitchDeg = 0, .mapFocalMm = 50},
       {std::nullopt, 90, std::nullopt}},
      {"a 3000 mm lens",
       {.fieldOfView = 2 * std::atan(36.0 / 6000), .mapFocalMm = 35},
       {std::nullopt, std::nullopt, 3000}},
      {"longer lenses are told as 3000 mm",
       {.fieldOfView = 2 * std::atan(36.0 / 9000), .mapFocalMm = 35},
       {std::nullopt, std::nullopt, 3000}},
      {"a lens below 4 mm is told as 4", {.fieldOfView = 3.0, .mapFocalMm = 35}, {std::nullopt, std::nullopt, 4}},
      {"no focal length for a fisheye", {.fieldOfView = 3.0, .rectilinear = false, .mapFocalMm = 35}, {}},
      {"nor in the panorama simulation", {.fieldOfView = 3.0, .panoramaSimulationOn = true, .mapFocalMm = 35}, {}},
  };
  for (const auto& c : cases) {
    const LiveViewPublication p = liveViewPublication(c.inputs);
    // Presence is asserted first because the comparisons below dereference the expected value
    // whenever the result holds one.
    ASSERT_EQ(p.directionDeg.has_value(), c.publication.directionDeg.has_value()) << c.name;
    ASSERT_EQ(p.pitchDeg.has_value(), c.publication.pitchDeg.has_value()) << c.name;
    ASSERT_EQ(p.focalMm.has_value(), c.publication.focalMm.has_value()) << c.name;
    // The tolerance is far finer than the 0.0002° step of the table, so 120.0002 can't pass for
    // the map's 120.
    if (p.directionDeg) EXPECT_NEAR(*p.directionDeg, *c.publication.directionDeg, 1e-9) << c.name;
    if (p.pitchDeg) EXPECT_NEAR(*p.pitchDeg, *c.publication.pitchDeg, 1e-9) << c.name;
    if (p.focalMm) EXPECT_NEAR(*p.focalMm, *c.publication.focalMm, 1e-6) << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
