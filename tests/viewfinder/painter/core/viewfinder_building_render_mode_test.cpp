/*
 * Checks which way of clipping buildings is picked when the choice is automatic. The decision
 * rests on the stored setting, the projection, the focal length worked out from the field of view,
 * and the triangle count of the last paint, if there was one. A table of cases runs through these
 * in turn.
 */
#include "viewfinder/painter/core/viewfinder_building_render_mode.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvane::viewfinder {
namespace {

using Mode = ViewfinderBuildingRenderMode;

// The vertical field of view that gives an equivalent focal length on a
// 36 mm frame width.
double fieldOfViewFor(double focalMm) { return 2 * std::atan(36 / (2 * focalMm)); }

ViewfinderRenderStats withTriangles(std::int64_t triangles) {
  ViewfinderRenderStats s;
  s.modelTriangles = triangles;
  return s;
}

TEST(BuildingRenderMode, AutomaticChoiceFollowsLensAndLastPaint) {
  struct Case {
    const char* name;
    BuildingRenderModeInputs page;
    std::optional<ViewfinderRenderStats> stats;
    Mode expected;
  };
  const auto lens = [](double focal) {
    BuildingRenderModeInputs page;
    page.verticalFieldOfView = fieldOfViewFor(focal);
    return page;
  };
  // At 300 mm the automatic choice would be accurate clips, so getting ordered clips back proves
  // that the stored mode wins.
  BuildingRenderModeInputs manual = lens(300);
  manual.automatic = false;
  manual.storedMode = Mode::orderedClips;
  // The same long lens again: only the projection can turn the answer to batched clips.
  BuildingRenderModeInputs fisheye = lens(300);
  fisheye.rectilinear = false;
  BuildingRenderModeInputs unknown;
  // A NaN field of view yields no usable focal length, which must still end in a definite mode.
  unknown.verticalFieldOfView = std::nan("");
  const Case cases[] = {
      {"manual keeps the stored mode", manual, std::nullopt, Mode::orderedClips},
      {"angular projection", fisheye, std::nullopt, Mode::batchedClips},
      {"200 mm and longer always", lens(200.5), withTriangles(900000), Mode::accurateClips},
      {"85 mm without statistics", lens(85.5), std::nullopt, Mode::accurateClips},
      {"85 mm with a light last paint", lens(100), withTriangles(18000), Mode::accurateClips},
      {"85 mm with a heavy last paint", lens(100), withTriangles(18001), Mode::batchedClips},
      {"unknown focal length", unknown, std::nullopt, Mode::accurateClips},
      {"wide lens", lens(35), std::nullopt, Mode::batchedClips},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(autoBuildingRenderMode(c.page, c.stats), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace orvane::viewfinder
