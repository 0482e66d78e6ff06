/*
 * Checks two measures of a view: the focal length that matches an angle over a frame side, and the
 * eye height and ground elevation a page works from. The second pair is chosen from several
 * optional inputs by precedence, so the cases fill in competing values and see which one wins.
 */
#include "viewfinder/scene_loading/core/view_measures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

TEST(ViewMeasuresTest, RectilinearFocalLengthOverTheFrameSide) {
  // A 50 mm lens over 24 mm sees 2 atan(12 / 50) = 27.0 degrees.
  EXPECT_NEAR(rectilinearFocalLengthMm(ViewfinderProjection::rectilinear, 2 * std::atan(12.0 / 50), 24), 50, 1e-9);
  // A 200 mm lens over 36 mm: 10.3 degrees.
  EXPECT_NEAR(rectilinearFocalLengthMm(ViewfinderProjection::rectilinear, 2 * std::atan(18.0 / 200), 36), 200, 1e-9);
  // Other projections have no such focal length here and report 0.
  EXPECT_EQ(rectilinearFocalLengthMm(ViewfinderProjection::fisheye, 1, 36), 0);
  EXPECT_EQ(rectilinearFocalLengthMm(ViewfinderProjection::sphere360, 1, 36), 0);
}

TEST(ViewMeasuresTest, ReferenceHeightAndGroundOfThePage) {
  struct Case {
    std::string name;
    ViewerHeightInputs in;
    double height;
    std::optional<double> ground;
  };
  // An aerial altitude beats the opened eye height, which beats the pin's; the opened ground
  // likewise beats the pin's, 12 over 420.
  const std::vector<Case> cases{
      {"the camera pin's", {.pinEyeElevation = 1.7, .pinGroundElevation = 420}, 1.7, 420},
      {"the page's own",
       {.openedEyeElevation = 30, .openedGroundElevation = 12, .pinEyeElevation = 1.7, .pinGroundElevation = 420},
       30,
       12},
      {"the aerial shot's altitude",
       {.aerialMode = true, .aerialAltitude = 120, .openedEyeElevation = 30, .pinEyeElevation = 1.7},
       120,
       std::nullopt},
      {"no ground known", {.pinEyeElevation = 2}, 2, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(viewerReferenceHeight(c.in), c.height);
    EXPECT_EQ(openedGroundElevation(c.in), c.ground);
  }
}

}  // namespace
}  // namespace orvane::viewfinder
