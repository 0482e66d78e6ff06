#include "viewfinder/overlays/core/sky_aircraft_labels.h"

#include <gtest/gtest.h>

namespace orvane::viewfinder {
namespace {

TEST(SkyAircraftLabels, TextInBothUnitSystems) {
  EXPECT_EQ(skyAircraftLabelText("DLH4AB", 35000, true), "DLH4AB  35k ft");
  EXPECT_EQ(skyAircraftLabelText("DLH4AB", 35000, false), "DLH4AB  10.67 km");
  EXPECT_EQ(skyAircraftLabelText("N1", 1499, true), "N1  1k ft");
  EXPECT_EQ(skyAircraftLabelText("N1", 1500, true), "N1  2k ft");
  EXPECT_EQ(skyAircraftLabelText("N1", 0, false), "N1  0.00 km");
}

TEST(SkyAircraftLabels, BoxesAndWhichLabelsAreLeftOut) {
  // 10 characters at 11 px: 60.5 wide, from 8 px below, 14.3 high.
  const SkyLabelBox box = skyAircraftLabelBox(100, 50, 10, 11);
  EXPECT_DOUBLE_EQ(box.left, 100 - 30.25);
  EXPECT_DOUBLE_EQ(box.right, 100 + 30.25);
  EXPECT_DOUBLE_EQ(box.top, 58);
  EXPECT_NEAR(box.bottom, 58 + 14.3, 1e-12);
  // Two aircraft 5 px apart: the nearer one keeps its label.
  EXPECT_EQ(keepSkyAircraftLabels({box, skyAircraftLabelBox(105, 50, 10, 11)}), (std::vector<bool>{true, false}));
  // A box 0.5 px from a placed one overlaps once grown by 1 px; 1.5 px away it does not.
  const SkyLabelBox a{0, 0, 10, 10};
  EXPECT_TRUE(skyLabelOverlaps(SkyLabelBox{10.5, 0, 20, 10}, {a}));
  EXPECT_FALSE(skyLabelOverlaps(SkyLabelBox{11.5, 0, 20, 10}, {a}));
  EXPECT_EQ(keepSkyAircraftLabels({a, {5, 5, 15, 15}, {30, 0, 40, 10}}), (std::vector<bool>{true, false, true}));
}

TEST(SkyAircraftLabels, TrailPointsJoinNearTheCanvasAndWhenClose) {
  // A 400 × 300 canvas: the extended bounds run from −400 to 800 and −300 to 600.
  EXPECT_TRUE(joinsSkyTrailPoints(10, 10, 100, 100, 400, 300));
  EXPECT_TRUE(joinsSkyTrailPoints(-500, 10, -200, 10, 400, 300)) << "one end inside the margin";
  EXPECT_FALSE(joinsSkyTrailPoints(-500, 10, -450, 10, 400, 300)) << "both beyond it";
  EXPECT_FALSE(joinsSkyTrailPoints(0, 0, 400, 0, 400, 300)) << "as far apart as the larger side";
  EXPECT_TRUE(joinsSkyTrailPoints(0, 0, 399, 0, 400, 300));
}

}  // namespace
}  // namespace orvane::viewfinder
