/*
 * Feeds hand-placed labels to farPeakCells and checks how those beyond 40 km fall into cells of
 * one degree, then hands the same cells to labelFilter. Cells open in input order, so the order of
 * the list decides which places get one of the six, and the filter's answers depend on that
 * result.
 */
#include "viewfinder/peaks/core/far_peak_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvane::viewfinder {
namespace {

VisiblePeak labelAt(std::string id, double azimuth, double distance, double up, double clearance = 0.2,
                    double viewScore = 0) {
  VisiblePeak label;
  label.id = label.name = std::move(id);
  label.east = distance * std::sin(azimuth);
  label.north = distance * std::cos(azimuth);
  label.up = up;
  label.distance = distance;
  label.clearance = clearance;
  label.viewScore = viewScore;
  return label;
}

// Position and azimuth are set independently, so a case can put a label inside a cell while
// pointing it away from the sector, or the reverse.
VisiblePeak placedLabel(std::string id, double latitude, double longitude, double distance, double elevation,
                        double azimuth = 0) {
  VisiblePeak label = labelAt(std::move(id), azimuth, distance, 0);
  label.latitude = latitude;
  label.longitude = longitude;
  label.elevation = elevation;
  return label;
}

TEST(FarPeakCells, DistantLabelsGatherInAtMostSixCellsBestPlacedFirst) {
  // "near" opens no cell. "b" at longitude -0.5 floors to -1. "g" would open a seventh cell and is
  // dropped, while "a3" comes later still and joins 46_9, which is already open.
  std::vector<VisiblePeak> ordered{
      placedLabel("near", 46.2, 8.2, 30000, 4000), placedLabel("a1", 46.9, 9.1, 60000, 3000),
      placedLabel("b", 45.5, -0.5, 90000, 2000),   placedLabel("a2", 46.1, 9.8, 70000, 3500),
      placedLabel("c", 47.5, 7.5, 50000, 1000),    placedLabel("d", 44.5, 8.5, 95000, 1100),
      placedLabel("e", 48.5, 8.5, 99000, 1200),    placedLabel("f", 46.5, 10.5, 98000, 1300),
      placedLabel("g", 46.5, 5.5, 97000, 1400),    placedLabel("a3", 46.5, 9.5, 40001, 100)};
  const std::vector<FarPeakCell> cells = farPeakCells(ordered);
  std::vector<std::string> keys;
  for (const FarPeakCell& cell : cells) keys.push_back(cell.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"46_9", "45_-1", "47_7", "44_8", "48_8", "46_10"}));
  const FarPeakCell& a = cells[0];
  // The latitude sum is written in the order a1, a2, a3, because the comparison is exact and
  // another order could round differently.
  EXPECT_EQ(a, (FarPeakCell{"46_9", 46.1, 46.9, 9.1, 9.8, 46.9 + 46.1 + 46.5, 3, 3500, -1, 40001}));

  // Near labels always pass; far ones with far terrain on, in a cell or in the far view's sector.
  const auto filter = labelFilter(cells, true, FarLabelSector{.farDistance = 100000, .yaw = 1.0, .halfAngle = 0.1});
  // Azimuths are radians: with yaw 1.0 and half-angle 0.1, 1.09 is inside and 0.89 is outside.
  struct Case {
    VisiblePeak label;
    bool passes;
  };
  for (const Case& c : std::vector<Case>{{placedLabel("near", 40.2, 1.2, 40000, 10, 3.0), true},
                                         {placedLabel("cell", 46.5, 9.5, 80000, 10, 3.0), true},
                                         {placedLabel("sector", 40.5, 1.5, 100000, 10, 1.09), true},
                                         {placedLabel("wide", 40.5, 1.5, 90000, 10, 0.89), false},
                                         {placedLabel("beyond", 40.5, 1.5, 100001, 10, 1.0), false},
                                         {placedLabel("g", 46.5, 5.5, 97000, 10, 3.0), false}}) {
    EXPECT_EQ(filter(c.label), c.passes) << c.label.id;
  }
  EXPECT_FALSE(labelFilter(cells, false, std::nullopt)(placedLabel("cell", 46.5, 9.5, 80000, 10)));
  EXPECT_TRUE(labelFilter(cells, false, std::nullopt)(placedLabel("near", 46.5, 9.5, 39000, 10)));
  EXPECT_FALSE(labelFilter(cells, true, std::nullopt)(placedLabel("sector", 40.5, 1.5, 100000, 10, 1.0)));
}

}  // namespace
}  // namespace orvane::viewfinder
