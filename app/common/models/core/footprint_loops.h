#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "common/models/core/outline_geometry.h"

namespace orvane::common::inline models {

// A plan-view ring without the closing repeat of its first point.
using OutlineLoop = std::vector<PlanePoint>;

// Three vertex numbers (from 0) of one triangle.
using MeshTriangle = std::array<int, 3>;

// A corner of the footprint raster.
struct GridPoint {
  int column = 0;
  int row = 0;
  friend bool operator==(const GridPoint&, const GridPoint&) = default;
};

// One cell side from a corner to a neighbouring one; the filled cell lies on
// the same side of every traced edge.
struct GridEdge {
  GridPoint from;
  GridPoint to;
};

// The plan-view outlines of a model's triangles (model frame, metres): the
// triangles are rasterised in the frame of their smallest rectangle, holes
// filled, the boundary traced and simplified until at most 700 points
// remain, largest loop first. Walls seen edge-on cover nothing, so a model
// of walls alone has no loop.
std::vector<OutlineLoop> footprintLoops(const std::vector<double>& vertices, const std::vector<MeshTriangle>& triangles);

// How strongly the trace prefers `candidate` after `current` (lower first):
// a left turn, then straight on, a right turn, back.
int gridEdgeTurnRank(const GridEdge& current, const GridEdge& candidate);

// The x range that a triangle covers within the band y0 <= y <= y1, none
// when it does not reach the band.
std::optional<std::pair<double, double>> triangleRowSpan(const std::array<PlanePoint, 3>& triangle, double y0,
                                                         double y1);

// Drops collinear points, then simplifies the two chains between the
// leftmost and the rightmost point by Douglas-Peucker with `tolerance`.
OutlineLoop simplifyLoop(const OutlineLoop& loop, double tolerance);

double signedLoopArea(const OutlineLoop& loop);

}  // namespace orvane::common::models
