/*
 * Checks how placed models are grouped into cells of one degree and how marker sets are merged.
 * Small builders fill in just the fields under test. The expectations fix which cell an instance
 * joins, what a cell gathers from its instances, which cells survive the limit of six and what
 * becomes of markers that share an id.
 */
#include "viewfinder/models/model_group_cells.h"

#include <gtest/gtest.h>

#include "viewfinder/models/model_marker_sets.h"

namespace orvane::viewfinder {
namespace {

std::shared_ptr<ModelInstance> placedAt(std::optional<double> latitude, std::optional<double> longitude,
                                        std::optional<double> height, double distance) {
  auto model = std::make_shared<ModelInstance>();
  model->originLatitude = latitude;
  model->originLongitude = longitude;
  model->originHeight = height;
  model->distance = distance;
  return model;
}

// Truncation would put −33.9 in cell −33 and −0.5 in cell 0; flooring gives −34 and −1, so the
// cells next to 0 are as wide as the others. A value exactly on an edge belongs to the cell that
// starts there, as 46.0 and −34.0 do, and −0.0 must still be written as 0.
TEST(ModelGroupCells, KeysFloorTowardsMinusInfinityOnBothSidesOfCellEdges) {
  struct Row {
    double latitude, longitude;
    const char* key;
  };
  const Row rows[] = {{45.9, 7.2, "45_7"},           {46.1, 7.2, "46_7"},       {46.0, 7.0, "46_7"},
                      {45.999999, 6.999999, "45_6"}, {-0.5, -0.5, "-1_-1"},     {0.0, -0.0, "0_0"},
                      {-0.000001, 0.000001, "-1_0"}, {-33.9, -70.1, "-34_-71"}, {-34.0, -71.0, "-34_-71"}};
  for (const Row& row : rows) {
    EXPECT_EQ(modelGroupCellKey(row.latitude, row.longitude), row.key) << row.latitude << " " << row.longitude;
  }
}

TEST(ModelGroupCells, CellsGatherTheirInstancesAndKeepTheSixHighest) {
  std::vector<std::shared_ptr<ModelInstance>> instances{placedAt(45.9, 7.2, 700, 900), placedAt(46.1, 7.2, 400, 300),
                                                        placedAt(45.5, 7.8, std::nullopt, 120),
                                                        placedAt(std::nullopt, 7.0, 5000, 1),  // no origin: left out
                                                        nullptr};
  const std::vector<ModelGroupCell> two = groupModelInstancesByCell(instances, 1200);
  ASSERT_EQ(two.size(), 2u);
  // The instance without a height counts at the camera elevation, 1200 m.
  EXPECT_EQ(two[0].key, "45_7");
  EXPECT_EQ(two[0].count, 2);
  EXPECT_EQ(two[0].highestOrigin, 1200);
  EXPECT_EQ(two[0].nearestDistance, 120);
  EXPECT_DOUBLE_EQ(two[0].latitudeSum, 45.9 + 45.5);
  EXPECT_EQ(two[0].south, 45.5);
  EXPECT_EQ(two[0].north, 45.9);
  EXPECT_EQ(two[0].west, 7.2);
  EXPECT_EQ(two[0].east, 7.8);
  EXPECT_EQ(two[1].key, "46_7");
  EXPECT_EQ(two[1].highestOrigin, 400);

  // Seven cells (west and south of 0 too): the lowest is dropped.
  std::vector<std::shared_ptr<ModelInstance>> seven;
  // From south to north the heights are 100, 200, 300, 50, 500, 600 and 700 m. The lowest sits in
  // the middle, so dropping simply the first or the last cell would fail the test. The 700 m cell
  // is added last and must come out first.
  for (int i = 0; i < 7; ++i) seven.push_back(placedAt(-3.5 + i, -0.5, 100.0 * (i == 3 ? 0.5 : i + 1), 10));
  const std::vector<ModelGroupCell> six = groupModelInstancesByCell(seven, 0);
  ASSERT_EQ(six.size(), 6u);
  EXPECT_EQ(six.front().key, "2_-1");                                   // latitudes −3.5 … 2.5
  for (const ModelGroupCell& cell : six) EXPECT_NE(cell.key, "-1_-1");  // the one at 50 m
  // A cell whose instances are all below 0 m keeps the start value 0.
  const std::vector<ModelGroupCell> low = groupModelInstancesByCell({placedAt(1, 1, -20, 5)}, 0);
  EXPECT_EQ(low.at(0).highestOrigin, 0);
}

common::OnlineModelMarker marker(const std::string& id, const std::string& name) {
  common::OnlineModelMarker m;
  m.id = id;
  m.name = name;
  return m;
}

TEST(ModelMarkerSets, LaterMarkersReplaceEarlierOnesInTheirPlace) {
  const std::vector<ModelMarkerSet> sets{{{marker("a", "A"), marker("b", "B"), marker("c", "hidden")}, {{"k1", "one"}}},
                                         {{marker("d", "D"), marker("b", "B2")}, {{"k1", "two"}, {"k2", "x"}}}};
  // Marker b takes its later name but keeps the second place it had in the first set, even though
  // d stands before it in the second set; d is new and goes to the end. The filter returns true
  // for markers to keep.
  const ModelMarkerSet merged =
      mergeModelMarkerSets(sets, [](const common::OnlineModelMarker& m) { return m.name != "hidden"; });
  ASSERT_EQ(merged.markers.size(), 3u);
  EXPECT_EQ(merged.markers[0].name, "A");
  EXPECT_EQ(merged.markers[1].name, "B2");
  EXPECT_EQ(merged.markers[2].name, "D");
  EXPECT_EQ(merged.localModelBodies, (std::map<std::string, std::string>{{"k1", "two"}, {"k2", "x"}}));
}

}  // namespace
}  // namespace orvane::viewfinder
