// The circle of confusion of a camera, and the depth of field and hyperfocal
// distance built on it, against thin-lens values worked by hand:
// H = f² / (N c) + f, near = s (H − f) / (H + s − 2f), far = s (H − f) / (H − s)
// (infinite from s = H on). The first row matches the common printed tables
// (50 mm, f/8, 5 m on 35 mm film: 3.43 m to 9.2 m, H about 10.9 m).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/settings/camera_sensor.h"
#include "map/pins/core/depth_of_field.h"

namespace orvane::planning {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

TEST(DepthOfFieldReference, CircleOfConfusionDepthOfFieldAndHyperfocalDistance) {
  struct Case {
    common::CameraSensor camera;
    bool pixelLevel;
    double focalMm, fNumber, focusM;
    double cocMm, hyperfocalM, nearM, farM;
  };
  const Case cases[] = {
      {{"FF", "X", 36, 24, 24.0}, false, 50, 8, 5, 0.028844, 10.8840, 3.4320, 9.2063},
      {{"FF", "X", 36, 24, 24.0}, true, 50, 8, 5, 0.012000, 26.0917, 4.2014, 6.1734},
      {{"FF", "X", 36, 24, 45.0}, true, 24, 11, kInfinity, 0.0087636, 5.9992, 5.9992, kInfinity},
      {{"APS-C", "X", 23.6, 15.6, 24.0}, false, 35, 5.6, 3, 0.018860, 11.6337, 2.3892, 4.0303},
      {{"M43", "X", 17.3, 13, 20.0}, true, 12, 4, 2, 0.006707, 5.3798, 1.4595, 3.1764},
      // No megapixels: the pixel-level mode falls back to the diagonal; focused beyond H.
      {{"FF", std::nullopt, 36, 24, std::nullopt}, true, 14, 2.8, 10, 0.028844, 2.4408, 1.9551, kInfinity},
      {{"1in", "X", 13.2, 8.8, 20.0}, false, 9, 2.8, 1, 0.010576, 2.7442, 0.7340, 1.5682},
      {{"MF", "X", 44, 33, 50.0}, true, 80, 16, 30, 0.010778, 37.1935, 16.6097, 154.7796},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.camera.name + (c.pixelLevel ? " pixel-level " : " standard ") + std::to_string(c.focalMm) +
                 " mm");
    const double coc = common::circleOfConfusionMm(c.camera, c.pixelLevel);
    EXPECT_NEAR(coc, c.cocMm, 5e-7);
    const map::DepthOfField dof = map::computeDepthOfField(c.focalMm, c.fNumber, coc, c.focusM);
    EXPECT_NEAR(dof.hyperfocalM, c.hyperfocalM, 5e-4);
    EXPECT_NEAR(dof.nearM, c.nearM, 5e-4);
    if (std::isinf(c.farM)) {
      EXPECT_TRUE(std::isinf(dof.farM)) << dof.farM;
    } else {
      EXPECT_NEAR(dof.farM, c.farM, 5e-4);
    }
  }
}

}  // namespace
}  // namespace orvane::planning
