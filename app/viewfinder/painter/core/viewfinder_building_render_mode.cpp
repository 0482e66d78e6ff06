/*
 * Names the building render modes and picks the next painter's mode from the page's projection and
 * lens, and from the triangle tally of the latest paint.
 */
#include "viewfinder/painter/core/viewfinder_building_render_mode.h"

#include <cmath>

namespace orvane::viewfinder {

std::string_view buildingRenderModeName(ViewfinderBuildingRenderMode mode) {
  switch (mode) {
    case ViewfinderBuildingRenderMode::simpleClips:
      return "simpleClips";
    case ViewfinderBuildingRenderMode::batchedClips:
      return "batchedClips";
    case ViewfinderBuildingRenderMode::orderedClips:
      return "orderedClips";
    case ViewfinderBuildingRenderMode::accurateClips:
      return "accurateClips";
  }
  return "batchedClips";
}

ViewfinderBuildingRenderMode autoBuildingRenderMode(const BuildingRenderModeInputs& page,
                                                    const std::optional<ViewfinderRenderStats>& latest) {
  if (!page.automatic) return page.storedMode;
  if (!page.rectilinear) return ViewfinderBuildingRenderMode::batchedClips;
  // A 36 mm frame with a field of view of 0.75 gives 36 / (2 * 0.394), about 46 mm. A field of
  // view of 0 gives infinity, which passes the 200 test.
  const double focal = page.frameWidthMm / (2 * std::tan(page.verticalFieldOfView / 2));
  if (focal >= 200) return ViewfinderBuildingRenderMode::accurateClips;
  // NaN fails both comparisons with a number, so it has to be tested for separately.
  if ((focal >= 85 || std::isnan(focal)) && (!latest || latest->modelTriangles <= kAccurateTriangleLimit)) {
    return ViewfinderBuildingRenderMode::accurateClips;
  }
  return ViewfinderBuildingRenderMode::batchedClips;
}

}  // namespace orvane::viewfinder
