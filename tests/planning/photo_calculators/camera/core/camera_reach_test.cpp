/*
 * Compares a set of shoot limits with the ranges a camera reports, and pins the numbering of the
 * ramping orders. Each table row hands checkCameraReach a camera and limits and compares the whole
 * list of issues, so an extra issue fails a row just as a missing one does. The helpers fill one
 * range and leave the others unset, which keeps a row about a single quantity. A second test fills
 * three ranges at once to fix the order in which issues come back.
 */
#include "planning/photo_calculators/camera/core/camera_reach.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "planning/photo_calculators/camera/core/ramping_priority.h"

namespace orvane::planning {
namespace {

using camera::CameraExposureRanges;
using camera::CameraValueRange;
using F = ShootLimitField;
using K = ShootLimitKind;

CameraExposureRanges shutterOnly(double longest, double shortest) {
  return {.shutter = CameraValueRange<double>{longest, shortest}};
}
CameraExposureRanges isoOnly(std::int64_t highest, std::int64_t lowest) {
  return {.iso = CameraValueRange<std::int64_t>{highest, lowest}};
}
// Narrowest comes first, which is the larger f-number: a lens from f/2.8 to f/22 is written (22,
// 2.8).
CameraExposureRanges apertureOnly(double narrowest, double widest) {
  return {.aperture = CameraValueRange<double>{narrowest, widest}};
}

// One limit against one camera value, each direction on both sides of the 2 % band.
TEST(CameraReachTest, EachLimitComparesInItsOwnDirection) {
  struct Case {
    const char* what;
    CameraExposureRanges camera;
    ShootLimits limits;
    std::vector<ShootLimitIssue> expected;
  };
  // The default limits, which the expected issues repeat: 30 s to 1/8000 s, f/2.8 to f/22, ISO 100
  // to 25600. Changing a default moves many rows below.
  const ShootLimits d{};
  // An issue holds the limit first and the camera's value second. At 30 s the 2 % band is 0.6 s
  // wide on either side: 29.5 s is 0.5 s off and stays silent, while 29.3 s and 30.7 s are 0.7 s
  // off and are reported. Spare room below the ISO floor depends on the camera's own lowest value,
  // not on the gap: 50 is silent under a floor of 200, yet 101 is reported under 400.
  const std::vector<Case> cases = {
      {"longest 30 s, camera 30 s", shutterOnly(30, 1.0 / 8000), d, {}},
      {"longest 30 s, camera 60 s", shutterOnly(60, 1.0 / 8000), d, {{F::shutterLongest, K::roomToSpare, 30, 60}}},
      {"longest 30 s, camera 15 s", shutterOnly(15, 1.0 / 8000), d, {{F::shutterLongest, K::outOfReach, 30, 15}}},
      {"longest 30 s, camera 29.5 s (inside 2 %)", shutterOnly(29.5, 1.0 / 8000), d, {}},
      {"longest 30 s, camera 29.3 s (past 2 %)", shutterOnly(29.3, 1.0 / 8000), d,
       {{F::shutterLongest, K::outOfReach, 30, 29.3}}},
      {"longest 30 s, camera 30.7 s (past 2 %)", shutterOnly(30.7, 1.0 / 8000), d,
       {{F::shutterLongest, K::roomToSpare, 30, 30.7}}},
      {"shortest 1/8000, camera 1/4000", shutterOnly(30, 1.0 / 4000), d,
       {{F::shutterShortest, K::outOfReach, 1.0 / 8000, 1.0 / 4000}}},
      {"shortest 1/8000, camera 1/8000", shutterOnly(30, 1.0 / 8000), d, {}},
      {"shortest 1/8000, camera 1/16000", shutterOnly(30, 1.0 / 16000), d,
       {{F::shutterShortest, K::roomToSpare, 1.0 / 8000, 1.0 / 16000}}},
      {"widest f/2.8, lens f/4", apertureOnly(22, 4), d, {{F::apertureWidest, K::outOfReach, 2.8, 4}}},
      {"widest f/2.8, lens f/1.4", apertureOnly(22, 1.4), d, {{F::apertureWidest, K::roomToSpare, 2.8, 1.4}}},
      {"narrowest f/22, lens f/16", apertureOnly(16, 2.8), d, {{F::apertureNarrowest, K::outOfReach, 22, 16}}},
      {"narrowest f/22, lens f/32", apertureOnly(32, 2.8), d, {{F::apertureNarrowest, K::roomToSpare, 22, 32}}},
      {"floor 100, camera 50: spare suppressed", isoOnly(25600, 50), d, {}},
      {"floor 200, camera 50: still suppressed", isoOnly(25600, 50), {.lowestIso = 200}, {}},
      {"floor 400, camera 200", isoOnly(25600, 200), {.lowestIso = 400}, {{F::isoFloor, K::roomToSpare, 400, 200}}},
      {"floor 400, camera 101: not suppressed", isoOnly(25600, 101), {.lowestIso = 400},
       {{F::isoFloor, K::roomToSpare, 400, 101}}},
      {"floor 100, camera 200", isoOnly(25600, 200), d, {{F::isoFloor, K::outOfReach, 100, 200}}},
      {"ceiling 25600, camera 12800", isoOnly(12800, 100), d, {{F::isoCeiling, K::outOfReach, 25600, 12800}}},
      {"ceiling 25600, camera 204800", isoOnly(204800, 100), d, {{F::isoCeiling, K::roomToSpare, 25600, 204800}}},
      {"no ranges known", {}, d, {}},
      {"a body reporting 0 s says nothing", shutterOnly(0, 0), d, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(checkCameraReach(c.camera, c.limits), c.expected) << c.what;
}

// Shutter longest is first in field order but has room to spare, so it must come after the three
// limits out of reach. The ISO floor equals the camera's 100 and adds no issue.
TEST(CameraReachTest, OutOfReachComesFirstAndEachKindKeepsFieldOrder) {
  const CameraExposureRanges camera{.shutter = CameraValueRange<double>{60, 1.0 / 4000},
                                    .aperture = CameraValueRange<double>{32, 4},
                                    .iso = CameraValueRange<std::int64_t>{12800, 100}};
  const std::vector<ShootLimitIssue> expected = {
      {F::shutterShortest, K::outOfReach, 1.0 / 8000, 1.0 / 4000},
      {F::apertureWidest, K::outOfReach, 2.8, 4},
      {F::isoCeiling, K::outOfReach, 25600, 12800},
      {F::shutterLongest, K::roomToSpare, 30, 60},
      {F::apertureNarrowest, K::roomToSpare, 22, 32},
  };
  EXPECT_EQ(checkCameraReach(camera, ShootLimits{}), expected);
}

// The index is what the rampingPriority setting holds, so reordering this table would change the
// meaning of a stored choice.
TEST(RampingPriorityTest, TheSixOrdersByIndex) {
  using C = ExposureControl;
  const std::vector<RampingOrder> expected = {
      {C::shutter, C::aperture, C::iso}, {C::shutter, C::iso, C::aperture}, {C::aperture, C::shutter, C::iso},
      {C::aperture, C::iso, C::shutter}, {C::iso, C::aperture, C::shutter}, {C::iso, C::shutter, C::aperture},
  };
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rampingOrder(i), expected[static_cast<std::size_t>(i)]) << i;
  // An index just outside 0 to 5 gives no order at all, not a fallback to the nearest one.
  EXPECT_EQ(rampingOrder(-1), std::nullopt);
  EXPECT_EQ(rampingOrder(6), std::nullopt);
}

}  // namespace
}  // namespace orvane::planning
