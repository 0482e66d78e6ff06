/*
 * Turns a triangle mesh into the outlines of its plan view. footprintLoops turns the mesh into the
 * frame of its minimum-area rectangle; rasterFootprintLoops then marks the grid cells its
 * triangles touch, fills enclosed gaps, traces the borders of the filled cells into loops,
 * simplifies them and limits their points, after which the loops are turned back. Holes must be
 * filled before the borders are collected, or inner rings would be traced too. Coordinates are the
 * vertex values divided by 1000, and loops are stored without repeating the first point.
 */
#include "common/models/core/footprint_loops.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <unordered_map>

namespace orvane::common::inline models {
namespace {

// A limit for all returned loops together, not for each one.
constexpr std::size_t kMaxLoopPoints = 700;
constexpr int kSimplifyRounds = 8;

// Twice the signed area of the triangle o, a, b: positive when b lies to the left of the line from
// o to a (y upwards), zero when the three are in line.
double crossAt(PlanePoint o, PlanePoint a, PlanePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Codes grow by one per quarter turn from the column axis towards the row axis, so the difference
// of two codes is the turn between the edges.
int directionCode(const GridEdge& edge) {
  if (edge.to.column > edge.from.column) return 0;
  if (edge.to.row > edge.from.row) return 1;
  if (edge.to.column < edge.from.column) return 2;
  return 3;
}

// The grid of cells around the plan view, two empty cells on every side.
class FootprintRaster {
 public:
  // With minX 0, width 10 and cell 0.5, the origin is -1 and there are 24 columns; x = 10 falls in
  // column 22, so column 23 stays empty. fillHoles needs such an empty border to reach the outside
  // from.
  FootprintRaster(double minX, double minY, double width, double height, double cell)
      : cell_(cell),
        originX_(minX - 2 * cell),
        originY_(minY - 2 * cell),
        columns_(static_cast<int>(std::ceil(width / cell)) + 4),
        rows_(static_cast<int>(std::ceil(height / cell)) + 4),
        filled_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0) {}

  // Goes through the cell rows the triangle touches and marks the columns between the ends of its
  // span there. A cell that is only touched counts as filled, so the footprint can grow by part of
  // a cell.
  void markTriangle(const std::array<PlanePoint, 3>& p) {
    if (!std::all_of(p.begin(), p.end(), isFinitePoint)) return;
    // Skips triangles with almost no area in plan, such as those of upright walls.
    if (std::abs(crossAt(p[0], p[1], p[2])) <= cell_ * cell_ * 0.000001) return;
    const auto [minX, maxX] = std::minmax({p[0].x, p[1].x, p[2].x});
    const auto [minY, maxY] = std::minmax({p[0].y, p[1].y, p[2].y});
    const int c0 = columnOf(minX), c1 = columnOf(maxX);
    for (int j = rowOf(minY), last = rowOf(maxY); j <= last; ++j) {
      const auto span = triangleRowSpan(p, originY_ + j * cell_, originY_ + (j + 1) * cell_);
      if (!span) continue;
      // Rounding in the span must not mark columns outside the triangle's own extent.
      const int from = std::clamp(columnOf(span->first), c0, c1);
      const int to = std::clamp(columnOf(span->second), c0, c1);
      for (int c = from; c <= to; ++c) filled_[index(c, j)] = 1;
    }
  }

  bool anyFilled() const { return std::find(filled_.begin(), filled_.end(), 1) != filled_.end(); }

  // Empty cells that the border cannot reach are holes: they count as filled.
  void fillHoles() {
    // A flood fill from the grid's border through the four direct neighbours. It does not pass
    // between filled cells that touch at a corner, so a gap closed only diagonally still counts as
    // a hole.
    std::vector<std::uint8_t> exterior(filled_.size(), 0);
    std::deque<GridPoint> queue;
    const auto visit = [&](int c, int r) {
      if (c < 0 || r < 0 || c >= columns_ || r >= rows_) return;
      const std::size_t i = index(c, r);
      if (filled_[i] || exterior[i]) return;
      // Marked when queued, not when taken out, so a cell enters the queue at most once.
      exterior[i] = 1;
      queue.push_back({c, r});
    };
    for (int c = 0; c < columns_; ++c) {
      visit(c, 0);
      visit(c, rows_ - 1);
    }
    for (int r = 0; r < rows_; ++r) {
      visit(0, r);
      visit(columns_ - 1, r);
    }
    while (!queue.empty()) {
      const GridPoint p = queue.front();
      queue.pop_front();
      visit(p.column - 1, p.row);
      visit(p.column + 1, p.row);
      visit(p.column, p.row - 1);
      visit(p.column, p.row + 1);
    }
    for (std::size_t i = 0; i < filled_.size(); ++i) filled_[i] = exterior[i] ? 0 : 1;
  }

  // Collects the cell sides between filled and empty. Each edge runs with its filled cell on the
  // left (rows upwards), so a single cell gives four edges that join end to start, and traceLoops
  // can follow them.
  std::vector<GridEdge> boundaryEdges() const {
    std::vector<GridEdge> edges;
    for (int j = 0; j < rows_; ++j) {
      for (int c = 0; c < columns_; ++c) {
        if (!isFilled(c, j)) continue;
        if (!isFilled(c, j - 1)) edges.push_back({{c, j}, {c + 1, j}});
        if (!isFilled(c + 1, j)) edges.push_back({{c + 1, j}, {c + 1, j + 1}});
        if (!isFilled(c, j + 1)) edges.push_back({{c + 1, j + 1}, {c, j + 1}});
        if (!isFilled(c - 1, j)) edges.push_back({{c, j + 1}, {c, j}});
      }
    }
    return edges;
  }

  PlanePoint cornerPoint(GridPoint corner) const {
    return {originX_ + corner.column * cell_, originY_ + corner.row * cell_};
  }

 private:
  std::size_t index(int c, int r) const {
    return static_cast<std::size_t>(r) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(c);
  }
  // After fillHoles every cell is filled or exterior; outside the grid is exterior.
  bool isFilled(int c, int r) const {
    return c >= 0 && r >= 0 && c < columns_ && r < rows_ && filled_[index(c, r)];
  }
  int columnOf(double x) const { return std::clamp(static_cast<int>(std::floor((x - originX_) / cell_)), 0, columns_ - 1); }
  int rowOf(double y) const { return std::clamp(static_cast<int>(std::floor((y - originY_) / cell_)), 0, rows_ - 1); }

  // Members are initialised in this order, and filled_ takes its size from columns_ and rows_, so
  // it must stay after them.
  double cell_;
  double originX_;
  double originY_;
  int columns_;
  int rows_;
  std::vector<std::uint8_t> filled_;
};

// The column fills the upper 32 bits and the row the lower 32, so different corners have different
// keys.
std::int64_t cornerKey(GridPoint p) {
  return (static_cast<std::int64_t>(p.column) << 32) ^ static_cast<std::uint32_t>(p.row);
}

// Starts at an unused edge and follows edges from end to start until it is back at the first
// corner. Each edge is used once.
std::vector<std::vector<GridPoint>> traceLoops(const std::vector<GridEdge>& edges) {
  std::unordered_map<std::int64_t, std::vector<std::size_t>> byStart;
  for (std::size_t i = 0; i < edges.size(); ++i) byStart[cornerKey(edges[i].from)].push_back(i);
  std::vector<bool> used(edges.size(), false);
  std::vector<std::vector<GridPoint>> loops;
  for (std::size_t first = 0; first < edges.size(); ++first) {
    if (used[first]) continue;
    std::vector<GridPoint> loop{edges[first].from};
    std::size_t current = first;
    while (true) {
      used[current] = true;
      const GridPoint end = edges[current].to;
      loop.push_back(end);
      if (end == loop.front()) break;
      std::optional<std::size_t> next;
      // A corner has two edges leaving it where two filled cells touch only diagonally. The lowest
      // turn rank picks the left turn, which stays on the same cell, so the two cells become
      // separate loops.
      for (const std::size_t candidate : byStart[cornerKey(end)]) {
        if (used[candidate]) continue;
        if (!next || gridEdgeTurnRank(edges[current], edges[candidate]) < gridEdgeTurnRank(edges[current], edges[*next])) {
          next = candidate;
        }
      }
      if (!next) break;
      current = *next;
    }
    // The closing corner is still repeated here, so a single cell has five entries. Walks that did
    // not close are dropped.
    if (loop.size() > 3 && loop.back() == loop.front()) {
      loop.pop_back();
      loops.push_back(std::move(loop));
    }
  }
  return loops;
}

// Triangle area over its base gives the distance to the endless line through a and b. If a and b
// coincide there is no line, and the distance to a is used.
double distanceToLine(PlanePoint p, PlanePoint a, PlanePoint b) {
  const double length = std::hypot(b.x - a.x, b.y - a.y);
  if (length < 1e-9) return std::hypot(p.x - a.x, p.y - a.y);
  return std::abs(crossAt(a, b, p)) / length;
}

// Keeps both ends and splits at the inner point farthest from the line between them, as long as it
// exceeds the tolerance. At tolerance 0.5, the chain (0,0), (5,0.1), (10,0) shrinks to its ends,
// while (5,2) in the middle would stay.
std::vector<PlanePoint> douglasPeucker(const std::vector<PlanePoint>& chain, double tolerance) {
  if (chain.size() < 3) return chain;
  std::size_t farthest = 1;
  double distance = -1;
  for (std::size_t k = 1; k + 1 < chain.size(); ++k) {
    const double d = distanceToLine(chain[k], chain.front(), chain.back());
    if (d > distance) {
      distance = d;
      farthest = k;
    }
  }
  if (distance <= tolerance) return {chain.front(), chain.back()};
  std::vector<PlanePoint> result =
      douglasPeucker(std::vector<PlanePoint>(chain.begin(), chain.begin() + static_cast<long>(farthest) + 1), tolerance);
  const std::vector<PlanePoint> tail =
      douglasPeucker(std::vector<PlanePoint>(chain.begin() + static_cast<long>(farthest), chain.end()), tolerance);
  // The tail starts with the split point that already ends the head.
  result.insert(result.end(), tail.begin() + 1, tail.end());
  return result;
}

// Both ends are included and the walk wraps around: from 3 to 1 in a loop of five gives 3, 4, 0,
// 1. The index to must lie inside the loop, or the walk does not end.
std::vector<PlanePoint> forwardChain(const OutlineLoop& loop, std::size_t from, std::size_t to) {
  std::vector<PlanePoint> chain;
  for (std::size_t k = from;; k = (k + 1) % loop.size()) {
    chain.push_back(loop[k]);
    if (k == to) return chain;
  }
}

// Starts inside out, so the first point sets all four sides. Without a finite point the extent
// stays infinite, and the caller returns no loops.
struct PlanBox {
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
};

std::vector<OutlineLoop> rasterFootprintLoops(const std::vector<double>& vertices,
                                              const std::vector<MeshTriangle>& triangles, double longSide,
                                              double shortSide) {
  const std::size_t vertexCount = vertices.size() / 3;
  const auto plan = [&](int v) { return PlanePoint{vertices[3 * v] / 1000, vertices[3 * v + 1] / 1000}; };
  PlanBox box;
  for (std::size_t v = 0; v < vertexCount; ++v) {
    const PlanePoint p = plan(static_cast<int>(v));
    if (!isFinitePoint(p)) continue;
    box.minX = std::min(box.minX, p.x);
    box.maxX = std::max(box.maxX, p.x);
    box.minY = std::min(box.minY, p.y);
    box.maxY = std::max(box.maxY, p.y);
  }
  const double width = box.maxX - box.minX;
  const double height = box.maxY - box.minY;
  const double extent = std::max(width, height);
  if (!std::isfinite(extent) || extent <= 1e-9) return {};
  double cell = extent / 320;
  // Narrow plans get finer cells, about 24 across the short side, but no finer than the long side
  // over 2500. With extent and long side 64 and short side 2.4, the cell goes from 0.2 to 0.1.
  if (shortSide > 0 && longSide > 0) cell = std::max(std::min(cell, shortSide / 24), longSide / 2500);

  FootprintRaster raster(box.minX, box.minY, width, height, cell);
  const auto inRange = [&](int v) { return v >= 0 && static_cast<std::size_t>(v) < vertexCount; };
  for (const MeshTriangle& t : triangles) {
    // The indices are checked first because plan reads the vertices without a range check.
    if (inRange(t[0]) && inRange(t[1]) && inRange(t[2])) raster.markTriangle({plan(t[0]), plan(t[1]), plan(t[2])});
  }
  if (!raster.anyFilled()) return {};
  raster.fillHoles();

  std::vector<OutlineLoop> traced;
  for (const auto& corners : traceLoops(raster.boundaryEdges())) {
    OutlineLoop loop;
    loop.reserve(corners.size());
    for (const GridPoint corner : corners) loop.push_back(raster.cornerPoint(corner));
    traced.push_back(std::move(loop));
  }

  std::vector<OutlineLoop> simplified;
  double tolerance = 0.65 * cell;
  // Each round starts again from the traced loops, so errors do not add up. The tolerance grows
  // from 0.65 cells to about 26.7 in the eighth round, unless the points fit earlier.
  for (int round = 0; round < kSimplifyRounds; ++round) {
    simplified.clear();
    std::size_t points = 0;
    for (const OutlineLoop& loop : traced) {
      OutlineLoop result = loop.size() > 2 ? simplifyLoop(loop, tolerance) : loop;
      if (result.size() < 3) continue;
      points += result.size();
      simplified.push_back(std::move(result));
    }
    if (points <= kMaxLoopPoints) break;
    tolerance *= 1.7;
  }

  // Largest first, so that big outlines get the point budget before small ones. The absolute value
  // makes the direction of a loop irrelevant.
  std::stable_sort(simplified.begin(), simplified.end(), [](const OutlineLoop& a, const OutlineLoop& b) {
    return std::abs(signedLoopArea(a)) > std::abs(signedLoopArea(b));
  });
  if (!simplified.empty() && simplified.front().size() > kMaxLoopPoints) {
    const OutlineLoop& largest = simplified.front();
    OutlineLoop resampled;
    resampled.reserve(kMaxLoopPoints);
    // Takes points evenly by index: from 1400 points every second one. The smaller loops are given
    // up in this case.
    for (std::size_t k = 0; k < kMaxLoopPoints; ++k) resampled.push_back(largest[k * largest.size() / kMaxLoopPoints]);
    return {resampled};
  }
  std::vector<OutlineLoop> kept;
  std::size_t points = 0;
  for (OutlineLoop& loop : simplified) {
    // A loop that does not fit is skipped, but a smaller one after it may still fit: of 500, 300
    // and 150 points, the first and the last are kept.
    if (points + loop.size() > kMaxLoopPoints) continue;
    points += loop.size();
    kept.push_back(std::move(loop));
  }
  return kept;
}

std::vector<double> rotatedPlan(const std::vector<double>& vertices, double angle) {
  std::vector<double> rotated = vertices;
  const double c = std::cos(angle), s = std::sin(angle);
  for (std::size_t i = 0; i + 2 < rotated.size(); i += 3) {
    // Reads from the unrotated input, since the new y also needs the old x. The third coordinate
    // is left as copied.
    rotated[i] = vertices[i] * c - vertices[i + 1] * s;
    rotated[i + 1] = vertices[i] * s + vertices[i + 1] * c;
  }
  return rotated;
}

}  // namespace

std::vector<OutlineLoop> footprintLoops(const std::vector<double>& vertices, const std::vector<MeshTriangle>& triangles) {
  // Nine numbers are three vertices, the least a triangle needs.
  if (vertices.size() < 9 || triangles.empty()) return {};
  const AreaRectangle rectangle = minAreaRectangle(vertices);
  if (rectangle.longSide <= 0 || std::abs(rectangle.angle) < 0.0001) {
    return rasterFootprintLoops(vertices, triangles, rectangle.longSide, rectangle.shortSide);
  }
  // Rasterised in the rectangle's frame, so that the cells follow the walls.
  std::vector<OutlineLoop> loops =
      rasterFootprintLoops(rotatedPlan(vertices, -rectangle.angle), triangles, rectangle.longSide, rectangle.shortSide);
  // Turns by the opposite angle of rotatedPlan. Both turns are about the origin, so the division
  // by 1000 in between does no harm.
  const double c = std::cos(rectangle.angle), s = std::sin(rectangle.angle);
  for (OutlineLoop& loop : loops) {
    for (PlanePoint& p : loop) p = {p.x * c - p.y * s, p.x * s + p.y * c};
  }
  return loops;
}

// Ranks a left turn first, then straight on, a right turn and turning back. Adding 4 corrects
// negative remainders: from code 3 to code 0 the difference -3 becomes 1, a left turn with rank 0.
int gridEdgeTurnRank(const GridEdge& current, const GridEdge& candidate) {
  static constexpr int kRankByTurn[4] = {1, 0, 3, 2};
  return kRankByTurn[((directionCode(candidate) - directionCode(current)) % 4 + 4) % 4];
}

// The widest points of the part between y0 and y1 are corners inside the strip or places where an
// edge crosses its limits, so only those are tried. For (0,0), (4,0), (0,4) and the strip 1 to 2,
// the crossings give 0 to 3.
std::optional<std::pair<double, double>> triangleRowSpan(const std::array<PlanePoint, 3>& triangle, double y0,
                                                         double y1) {
  double minX = std::numeric_limits<double>::infinity();
  double maxX = -minX;
  const auto extend = [&](double x) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  };
  for (const PlanePoint& p : triangle) {
    if (y0 <= p.y && p.y <= y1) extend(p.x);
  }
  for (int k = 0; k < 3; ++k) {
    const PlanePoint a = triangle[k];
    const PlanePoint b = triangle[(k + 1) % 3];
    // A level edge would divide by zero; if it lies in the strip, its ends were already counted
    // above.
    if (std::abs(b.y - a.y) <= 1e-15) continue;
    const auto [low, high] = std::minmax(a.y, b.y);
    for (const double line : {y0, y1}) {
      if (line >= low && line <= high) extend(a.x + (b.x - a.x) * (line - a.y) / (b.y - a.y));
    }
  }
  if (!std::isfinite(minX)) return std::nullopt;
  return std::pair{minX, maxX};
}

// Drops points in line with their neighbours, then cuts the ring at its leftmost and rightmost
// points, because douglasPeucker needs open chains with fixed ends. The result may have fewer than
// three points, which the caller must handle.
OutlineLoop simplifyLoop(const OutlineLoop& loop, double tolerance) {
  OutlineLoop points;
  const std::size_t n = loop.size();
  for (std::size_t k = 0; k < n; ++k) {
    const PlanePoint& previous = loop[(k + n - 1) % n];
    if (std::abs(crossAt(previous, loop[k], loop[(k + 1) % n])) > 1e-12) points.push_back(loop[k]);
  }
  if (points.size() < 4) return points;
  std::size_t left = 0, right = 0;
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (points[k].x < points[left].x) left = k;
    if (points[k].x > points[right].x) right = k;
  }
  if (left == right) right = (left + points.size() / 2) % points.size();
  OutlineLoop result = douglasPeucker(forwardChain(points, left, right), tolerance);
  const std::vector<PlanePoint> back = douglasPeucker(forwardChain(points, right, left), tolerance);
  result.insert(result.end(), back.begin() + 1, back.end());
  // The second chain ends where the first began, so the repeated point is removed to keep the loop
  // open.
  if (result.size() >= 2 && result.back() == result.front()) result.pop_back();
  return result;
}

// The shoelace formula: positive for counterclockwise loops with y upwards, so the unit square
// gives 1 or -1 by direction. An empty loop gives 0.
double signedLoopArea(const OutlineLoop& loop) {
  double sum = 0;
  for (std::size_t k = 0; k < loop.size(); ++k) {
    const PlanePoint& a = loop[k];
    const PlanePoint& b = loop[(k + 1) % loop.size()];
    sum += a.x * b.y - b.x * a.y;
  }
  return sum / 2;
}

}  // namespace orvane::common::models
