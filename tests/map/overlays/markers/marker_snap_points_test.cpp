/*
 * Checks which markers are offered as snap points and in what order, by handing a hand-made marker
 * map to two pure lookups and comparing the ids.
 */
#include "map/overlays/markers/marker_snap_points.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane::map {
namespace {

std::vector<std::string> idsOf(const std::vector<SnapCandidate>& points) {
  std::vector<std::string> ids;
  for (const auto& point : points) ids.push_back(point.id);
  return ids;
}

TEST(MarkerSnapPointsTest, SharedMarkersComeBeforeOwnOnesAndPlanShotsStandApart) {
  HomeMapItems::Markers markers;
  // The id prefix decides: pm_ ids come before um_ ids, plan_shot: ids show up only in the
  // separate list, and the pin dot, alignment dot and home map pin appear in neither.
  for (const char* id : {"um_1", "pm_7", "um_1__pin_dot", "plan_shot:a", "alignment_dot_3", "pm_8", "home_map_pin_scene"}) {
    markers.insert_or_assign(id, MapMarker{.id = id, .position = {46, 7}, .title = std::string("Title ") + id});
  }
  const std::vector<SnapCandidate> shared = markerSnapPoints(markers);
  EXPECT_EQ(idsOf(shared), (std::vector<std::string>{"pm_7", "pm_8", "um_1"}));
  EXPECT_EQ(shared[0].label, "Title pm_7");
  EXPECT_FALSE(shared[0].screenPoint.has_value());
  EXPECT_EQ(idsOf(planShotSnapPoints(markers)), std::vector<std::string>{"plan_shot:a"});
  EXPECT_TRUE(markerSnapPoints({}).empty());
}

}  // namespace
}  // namespace orvane::map
