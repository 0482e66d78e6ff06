#include "aerospace/station_transits/core/segment_cells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace orvane::aerospace {
namespace {

std::vector<SegmentCell> cellsOf(const common::GeoPoint& a, const common::GeoPoint& b) {
  std::vector<SegmentCell> cells;
  for (const SegmentCell& c : segmentCells(a, b)) cells.push_back(c);
  return cells;
}

common::GeoPoint pointAt(double lat, double lng) { return {lat, lng}; }

TEST(SegmentCells, OneCellWellInsideItsBoundaries) {
  // (0, 0) is at (6371, 0, 0): x cell 31 (6200..6400), 29 km from its upper
  // boundary and 171 km from the lower; y and z at 0 lie on a boundary, so
  // take a point off them: lat 0.9, lng 0.9 is about 100 km on y and z.
  const auto cells = cellsOf(pointAt(0.9, 0.9), pointAt(0.9, 0.9));
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(cells[0], (SegmentCell{31, 0, 0}));
}

TEST(SegmentCells, WithinTwentyKmOfABoundaryOnOneAxis) {
  // y about 100 km, z about 185 km (within 20 km of 200): two cells on z.
  const double lat = std::asin(185.0 / 6371) * 180 / M_PI;
  const auto cells = cellsOf(pointAt(lat, 0.9), pointAt(lat, 0.9));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[0], (SegmentCell{31, 0, 0}));
  EXPECT_EQ(cells[1], (SegmentCell{31, 0, 1}));
}

TEST(SegmentCells, TheMarginFloorAndTheOrder) {
  // A smaller z 20 km above 200 km (and a hair, for the rounding of the
  // sphere's trigonometry): low index 1.
  const double lat = std::asin((220.0 + 1e-9) / 6371) * 180 / M_PI;
  const auto cells = cellsOf(pointAt(lat, 0.9), pointAt(lat, 0.9));
  ASSERT_FALSE(cells.empty());
  EXPECT_EQ(cells.front().k, 1);
  // A longer piece: every triple of the box, x outermost, z innermost.
  const auto box = cellsOf(pointAt(-1, -3), pointAt(3, 2));
  ASSERT_GT(box.size(), 4u);
  for (std::size_t n = 1; n < box.size(); ++n) EXPECT_LT(box[n - 1], box[n]);
  // The caller may stop early: the first cell alone.
  const SegmentCells lazy = segmentCells(pointAt(-1, -3), pointAt(3, 2));
  EXPECT_EQ(*lazy.begin(), box.front());
}

}  // namespace
}  // namespace orvane::aerospace
