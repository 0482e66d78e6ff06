#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "user_data/home_map/core/hit_geometry.h"
#include "user_data/home_map/core/location_dot_key.h"
#include "user_data/home_map/core/server_marker_icon_keys.h"

namespace orvane::user_data {
namespace {

TEST(HomeMapHitGeometry, SegmentDistance) {
  struct Case {
    const char* name;
    common::PlanePoint p, a, b;
    double distance;
  };
  const Case cases[] = {
      {"beside the middle", {5, 3}, {0, 0}, {10, 0}, 3},
      {"beyond the end", {13, 4}, {0, 0}, {10, 0}, 5},
      {"before the start", {-3, -4}, {0, 0}, {10, 0}, 5},
      {"a point segment", {3, 4}, {0, 0}, {0, 0}, 5},
      {"on the segment", {2, 2}, {0, 0}, {4, 4}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(segmentDistance(c.p, c.a, c.b), c.distance, 1e-12) << c.name;
}

TEST(HomeMapHitGeometry, ModelOutlineRadius) {
  EXPECT_EQ(modelOutlineRadius({}), 0);
  const std::vector<OutlineSegment> small = {{{-1, 0}, {2, 0}}, {{0, -3}, {1.5, 1}}};
  EXPECT_EQ(modelOutlineRadius(small), 3) << "within 3 m: the outline drawing still reaches 10 m";
  EXPECT_NEAR(modelOutlineRadius({{{3, 4}, {0, 0}}}), 5, 1e-12);
}

TEST(HomeMapHelpers, LocationDotKeys) {
  EXPECT_EQ(locationDotKey(false, false, false), "blue_plain_dot");
  EXPECT_EQ(locationDotKey(true, true, true), "avg_sel_cone");
  EXPECT_EQ(locationDotKey(false, true, false), "blue_sel_dot");
}

TEST(HomeMapHelpers, ServerMarkerIconKeysKeepTheFirstMarkerOfEachCategory) {
  const std::map<std::string, int> keys = serverMarkerIconKeys({205, 3, 210, 3, 200, 216, 777});
  EXPECT_EQ(keys, (std::map<std::string, int>{
                      {"travel", 205}, {"general_3", 3}, {"camera", 200}, {"fallback", 777}}));
}

}  // namespace
}  // namespace orvane::user_data
