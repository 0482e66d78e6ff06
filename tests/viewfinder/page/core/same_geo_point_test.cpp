/*
 * Checks when two optional positions count as the same: a table of previous and next values runs
 * through sameGeoPoint, with shifts of one coordinate on both sides of two millionths of a degree.
 */
#include "viewfinder/page/core/same_geo_point.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvane::viewfinder {
namespace {

using common::GeoPoint;

// The rule is not symmetric: a point that appears where there was none still counts as the same,
// while a point that disappears counts as a change.
TEST(SameGeoPoint, NoneAndTheTwoMicrodegreeLimit) {
  const GeoPoint here{46.5, 7.9};
  const struct {
    const char* name;
    std::optional<GeoPoint> previous;
    std::optional<GeoPoint> next;
    bool same;
  } cases[] = {
      {"none before, none now", std::nullopt, std::nullopt, true},
      {"none before, a point now", std::nullopt, here, true},
      {"a point before, none now", here, std::nullopt, false},
      {"the same point", here, here, true},
      {"latitude 1e-6 north", here, GeoPoint{46.500001, 7.9}, true},
      {"longitude 1.9e-6 west", here, GeoPoint{46.5, 7.8999981}, true},
      {"latitude 3e-6 south", here, GeoPoint{46.499997, 7.9}, false},
      {"longitude 3e-6 east", here, GeoPoint{46.5, 7.900003}, false},
      {"both moved a degree", here, GeoPoint{47.5, 8.9}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(sameGeoPoint(c.previous, c.next), c.same) << c.name;
}

}  // namespace
}  // namespace orvane::viewfinder
