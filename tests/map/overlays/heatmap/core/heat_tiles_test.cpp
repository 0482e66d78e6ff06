/*
 * Checks the arithmetic that turns a map view into one-degree cells and cache keys, and the
 * signature that tells one heat picture from another. A view yields its list of cells or, when it
 * is too large or not finite, no list at all. The cases sit on the limits, where a wrong rounding
 * or comparison would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "map/overlays/heatmap/core/heat_tiles.h"

namespace orvane::map {
namespace {

TEST(HeatTiles, KeysUseTheFloorOfTheDegrees) {
  // Flooring matters south of the equator: -33.9 belongs to cell -34, while cutting off the
  // decimals would give -33 and make the cells on both sides of zero share an index.
  const HeatCell cell = heatCellOf(-33.9, 151.2);
  EXPECT_EQ(heatTileKey(HeatKind::landmark, cell.latCell, cell.lngCell), "landmark:-34:151");
  EXPECT_EQ(heatTileKey(HeatKind::cameraLocation, 47, 8), "cameraLocation:47:8");
  EXPECT_EQ(heatCellOf(-0.5, -0.0), (HeatCell{-1, 0}));
}

TEST(HeatTiles, AViewLoadsAtMost144CellsRowByRowFromTheSouthWest) {
  // Latitudes 46 to 57 and longitudes 5 to 16 are 12 cells each, so the view holds exactly the
  // permitted 12 x 12 = 144.
  const auto cells = visibleHeatCells({46.2, 5.1, 57.9, 16.8});
  ASSERT_TRUE(cells);
  ASSERT_EQ(cells->size(), 144u);
  EXPECT_EQ(cells->front(), (HeatCell{46, 5}));
  EXPECT_EQ((*cells)[1], (HeatCell{46, 6}));
  EXPECT_EQ(cells->back(), (HeatCell{57, 16}));

  EXPECT_FALSE(visibleHeatCells({46.2, 5.1, 58.1, 16.8})) << "13 x 12 = 156 cells";
  EXPECT_FALSE(visibleHeatCells({-10, -179.9, 10, 179.9})) << "a view across the antimeridian";
  EXPECT_FALSE(visibleHeatCells({std::nan(""), 0, 1, 1}));
  EXPECT_FALSE(visibleHeatCells({0, 0, 1e300, 1}));
}

TEST(HeatTiles, BoxesHoldTheirEdgesAndComeFromTheCorners) {
  const ViewportBox box = boxOfCorners({{48, 7}, {48, 9}, {46, 7}, {46, 9.5}});
  EXPECT_EQ(box, (ViewportBox{46, 7, 48, 9.5}));
  EXPECT_TRUE(boxContains(box, {46, 7}));
  EXPECT_TRUE(boxContains(box, {48, 9.5}));
  EXPECT_FALSE(boxContains(box, {48.0001, 8}));
  EXPECT_FALSE(boxContains(box, {47, 6.9999}));
}

TEST(HeatTiles, SignaturesTellEveryInputApart) {
  const std::vector<common::GeoPoint> corners{{48, 7}, {48, 9}, {46, 7}, {46, 9}};
  const std::vector<HeatPoint> points{{{47.1, 8.2}, 3, HeatKind::landmark}};
  const std::string base = heatSignature(400.2, 300, 2, corners, points, true, true);
  EXPECT_EQ(base.substr(0, 16), "400x300:2.00:LC:");
  std::set<std::string> seen{base};
  // The base width 400.2 is written as 400, so the variants that pass 400 differ from the base in
  // just the one input they change.
  const std::vector<std::string> variants = {
      heatSignature(401, 300, 2, corners, points, true, true),
      heatSignature(400, 300, 1.5, corners, points, true, true),
      heatSignature(400, 300, 2, corners, points, false, true),
      heatSignature(400, 300, 2, corners, points, true, false),
      heatSignature(400, 300, 2, {{48, 7}, {48, 9}, {46, 7}, {46, 9.000000001}}, points, true, true),
      heatSignature(400, 300, 2, corners, {{{47.1, 8.2}, 4, HeatKind::landmark}}, true, true),
      heatSignature(400, 300, 2, corners, {{{47.1, 8.2}, 3, HeatKind::cameraLocation}}, true, true),
      heatSignature(400, 300, 2, corners, {{{47.1, 8.2000000001}, 3, HeatKind::landmark}}, true, true),
      heatSignature(400, 300, 2, corners, {}, true, true),
  };
  // The insertion fails on a repeated text, so each variant must differ from the base and from the
  // variants before it.
  for (const std::string& variant : variants) EXPECT_TRUE(seen.insert(variant).second) << variant;
}

}  // namespace
}  // namespace orvane::map
