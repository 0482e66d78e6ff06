/*
 * Turns the cells of a transit map into smoothed lines of equal elevation. The cells go onto an
 * integer grid through PlumeGridFrame; with lit points, that grid is replaced by a finer one
 * measured from them. For each level, marchingSquares cuts the grid squares into short segments,
 * chainSegments joins these into lines, and smoothPlumeContour rounds them. Segments are joined by
 * integer edge keys, not by coordinates, so rounding can't break a join, and positions become
 * degrees only once the chains are complete.
 */
#include "aerospace/rockets/core/plume_altitude_contours.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <tuple>
#include <utility>

#include "aerospace/rockets/core/plume_grid_frame.h"

namespace orvane::aerospace {
namespace {

constexpr double kRadiusKm = 6371.0;
constexpr double kDegree = std::numbers::pi / 180.0;
// Lit points this far apart or farther are taken as separate stretches of track, and the gap
// between them stays empty.
constexpr double kDensifyBelowKm = 300.0;
constexpr double kDensifySpacingKm = 20.0;

// Haversine distance. The cap at 1.0 matters for nearly opposite points, where rounding could push
// the root above 1 and make asin return NaN.
double greatCircleKm(double lat1, double lng1, double lat2, double lng2) {
  const double dLat = (lat2 - lat1) * kDegree;
  const double dLng = (lng2 - lng1) * kDegree;
  const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                   std::cos(lat1 * kDegree) * std::cos(lat2 * kDegree) * std::sin(dLng / 2) * std::sin(dLng / 2);
  return 2 * kRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

using GridIndex = std::pair<long, long>;

// Values by grid index, remembering the order in which each index first got one.
struct ValueGrid {
  std::map<GridIndex, double> values;
  std::vector<GridIndex> order;

  // Setting an index again replaces its value but not its place in `order`, so a walk over `order`
  // meets an index once.
  void set(GridIndex index, double value) {
    if (values.insert_or_assign(index, value).second) order.push_back(index);
  }
  std::optional<double> at(long i, long j) const {
    const auto found = values.find({i, j});
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
};

// altKm keeps the altitude as given; horizonKm is the ground distance at which the point sinks to
// the horizon.
struct LitPoint {
  double lat, lng, altKm, horizonKm;
};

std::vector<LitPoint> densifiedLitPoints(const std::vector<std::array<double, 3>>& lit) {
  std::vector<LitPoint> out;
  const auto add = [&](double lat, double lng, double alt) {
    // Clamping keeps the acos argument below at 1 or less. At 200 km altitude it is 6371 / 6571,
    // which gives a horizon about 1576 km away; at 0 km the distance is 0.
    const double h = std::max(alt, 0.0);
    out.push_back({lat, lng, alt, std::acos(kRadiusKm / (kRadiusKm + h)) * kRadiusKm});
  };
  for (std::size_t k = 0; k < lit.size(); ++k) {
    const auto& b = lit[k];
    if (k > 0) {
      const auto& a = lit[k - 1];
      const double distance = greatCircleKm(a[0], a[1], b[0], b[1]);
      if (distance < kDensifyBelowKm) {
        // Splits the gap into n parts of at most 20 km: 50 km gives n = 3 and extra points at 1/3
        // and 2/3. The loop stops before n because b itself is added below, and a distance of 0
        // adds nothing.
        const int n = static_cast<int>(std::ceil(distance / kDensifySpacingKm));
        // Takes the short way round, so 179 to -179 is a step of +2 and not -358. The longitudes
        // added may pass 180, which does no harm as they only enter sines and cosines.
        const double dLng = PlumeGridFrame::wrapLongitude(b[1] - a[1]);
        for (int step = 1; step < n; ++step) {
          const double t = static_cast<double>(step) / n;
          add(a[0] + (b[0] - a[0]) * t, a[1] + dLng * t, a[2] + (b[2] - a[2]) * t);
        }
      }
    }
    add(b[0], b[1], b[2]);
  }
  return out;
}

// The greatest elevation angle at which any lit point stands above the
// horizon of the ground point, or none when all are below it.
std::optional<double> bestElevation(double lat, double lng, const std::vector<LitPoint>& points) {
  std::optional<double> best;
  for (const LitPoint& point : points) {
    const double d = greatCircleKm(lat, lng, point.lat, point.lng);
    if (d > point.horizonKm) continue;
    const double r = kRadiusKm + point.altKm;
    // Height of the point above the observer's horizontal plane against its distance along that
    // plane. With d = 0 and a positive altitude this is atan2(altitude, 0), or 90 degrees.
    const double angle =
        std::atan2(std::cos(d / kRadiusKm) * r - kRadiusKm, r * std::sin(d / kRadiusKm)) / kDegree;
    if (!best || angle > *best) best = angle;
  }
  return best;
}

// Edge of a grid square: (row, column, 0 along a row / 1 along a column).
using EdgeKey = std::tuple<long, long, int>;

struct LevelSegments {
  std::vector<std::pair<EdgeKey, EdgeKey>> segments;
  // A crossing is stored once per edge, so the segments on both sides of the edge end at exactly
  // the same point.
  std::map<EdgeKey, std::array<double, 2>> crossings;  // grid coordinates
};

LevelSegments marchingSquares(const ValueGrid& grid, double level) {
  LevelSegments out;
  for (const auto& [i, j] : grid.order) {
    const auto va = grid.at(i, j), vb = grid.at(i, j + 1), vc = grid.at(i + 1, j + 1), ve = grid.at(i + 1, j);
    // A square lacking a corner is left out, so lines end openly at the border of the data.
    if (!va || !vb || !vc || !ve) continue;
    const double a = *va, b = *vb, c = *vc, e = *ve;
    const EdgeKey south{i, j, 0}, north{i + 1, j, 0}, west{i, j, 1}, east{i, j + 1, 1};
    const auto cross = [&](const EdgeKey& key) {
      if (out.crossings.contains(key)) return;
      std::array<double, 2> point{};
      // Linear interpolation along the edge: with a = 8, b = 12 and level 10 the crossing lies at
      // j + 0.5. The divisor can't be zero, as the cases below only use edges with one end at or
      // above the level and the other below it.
      if (key == south) point = {double(i), j + (level - a) / (b - a)};
      else if (key == north) point = {double(i + 1), j + (level - e) / (c - e)};
      else if (key == west) point = {i + (level - a) / (e - a), double(j)};
      else point = {i + (level - b) / (c - b), double(j + 1)};
      out.crossings.emplace(key, point);
    };
    const auto segment = [&](const EdgeKey& first, const EdgeKey& second) {
      cross(first);
      cross(second);
      out.segments.emplace_back(first, second);
    };
    // One bit per corner at or above the level: a south-west 1, b south-east 2, c north-east 4, e
    // north-west 8. Segments have no direction, so a pattern and its complement (1 and 14) share a
    // case.
    const int kind = (a >= level ? 1 : 0) + (b >= level ? 2 : 0) + (c >= level ? 4 : 0) + (e >= level ? 8 : 0);
    const bool centreAbove = (a + b + c + e) / 4 >= level;
    switch (kind) {
      case 1: case 14: segment(west, south); break;
      case 2: case 13: segment(south, east); break;
      case 3: case 12: segment(west, east); break;
      case 4: case 11: segment(east, north); break;
      case 6: case 9: segment(south, north); break;
      case 7: case 8: segment(west, north); break;
      case 5:
      case 10:
        // Two opposite corners are high, and the mean of the four decides whether they connect.
        // Corners 20, 0, 20, 0 at level 5 are kind 5 with mean 10, so the high corners join and
        // the segments cut off the low ones, b and e.
        if ((kind == 5) == centreAbove) {
          segment(south, east);
          segment(west, north);
        } else {
          segment(west, south);
          segment(east, north);
        }
        break;
      default: break;
    }
  }
  return out;
}

// Chains of edge keys joined through shared edges: open lines first (from an
// end that only one segment touches), then closed loops.
std::vector<std::vector<EdgeKey>> chainSegments(const std::vector<std::pair<EdgeKey, EdgeKey>>& segments) {
  // An edge borders two squares at most and is used once in each, so a key has one or two
  // segments; one marks the end of an open line.
  std::map<EdgeKey, std::vector<std::size_t>> byKey;
  for (std::size_t k = 0; k < segments.size(); ++k) {
    byKey[segments[k].first].push_back(k);
    byKey[segments[k].second].push_back(k);
  }
  std::vector<bool> visited(segments.size(), false);
  // Follows unvisited segments from `key` until none is left. On a loop the last step returns to
  // the starting key, so the chain repeats its first key at its end.
  const auto walk = [&](std::size_t k, EdgeKey key) {
    std::vector<EdgeKey> chain{key};
    while (true) {
      visited[k] = true;
      key = segments[k].first == key ? segments[k].second : segments[k].first;
      chain.push_back(key);
      const auto& candidates = byKey[key];
      const auto next = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t s) { return !visited[s]; });
      if (next == candidates.end()) break;
      k = *next;
    }
    return chain;
  };
  std::vector<std::vector<EdgeKey>> chains;
  // Open lines must be walked first and from an end: started in the middle, a line would come out
  // as two pieces. What is still unvisited afterwards is loops.
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (visited[k]) continue;
    if (byKey[segments[k].first].size() == 1) chains.push_back(walk(k, segments[k].first));
    else if (byKey[segments[k].second].size() == 1) chains.push_back(walk(k, segments[k].second));
  }
  for (std::size_t k = 0; k < segments.size(); ++k) {
    if (!visited[k]) chains.push_back(walk(k, segments[k].first));
  }
  return chains;
}

}  // namespace

std::vector<std::array<double, 2>> smoothPlumeContour(const std::vector<std::array<double, 2>>& points) {
  if (points.size() < 3) return points;
  // Exact comparison works here because both ends of a closed chain come from the same stored
  // crossing.
  const bool closed = points.front()[0] == points.back()[0] && points.front()[1] == points.back()[1];
  std::vector<std::array<double, 2>> line;
  const double ref = points.front()[1];
  // Brings the longitudes to within 180 degrees of the first point, so the averages below don't
  // jump across the antimeridian.
  for (const auto& p : points) line.push_back({p[0], PlumeGridFrame::unwrap(p[1], ref)});
  // The repeated point would form a pair of zero length; the modulo below closes the ring instead,
  // and the point is put back after the last round.
  if (closed) line.pop_back();
  for (int round = 0; round < 3; ++round) {
    std::vector<std::array<double, 2>> next;
    // The ends of an open line are kept in place; without this each round would shorten it.
    if (!closed) next.push_back(line.front());
    const std::size_t pairs = closed ? line.size() : line.size() - 1;
    for (std::size_t k = 0; k < pairs; ++k) {
      const auto& p = line[k];
      const auto& q = line[(k + 1) % line.size()];
      // Replaces a side by its points at one and three quarters: from 0 to 4 these are 1 and 3. A
      // round doubles the number of points.
      next.push_back({0.75 * p[0] + 0.25 * q[0], 0.75 * p[1] + 0.25 * q[1]});
      next.push_back({0.25 * p[0] + 0.75 * q[0], 0.25 * p[1] + 0.75 * q[1]});
    }
    if (!closed) next.push_back(line.back());
    line = std::move(next);
  }
  if (closed) line.push_back(line.front());
  for (auto& p : line) p[1] = PlumeGridFrame::wrapLongitude(p[1]);
  return line;
}

std::vector<PlumeContour> computePlumeAltitudeContours(const RocketTransitMap& map) {
  std::vector<std::array<double, 4>> rows;
  for (const auto& cell : map.cells) rows.push_back(cell);
  // Fewer than four cells can't form a square. The negated test also refuses a NaN step, and the
  // early return ensures that `of` has rows to work on.
  if (rows.size() < 4 || !(map.step > 0)) return {};
  const PlumeGridFrame frame = *PlumeGridFrame::of(rows);

  ValueGrid grid;
  for (const auto& row : rows) grid.set({frame.rowIndex(row[0], map.step), frame.columnIndex(row[1], map.step)}, row[3]);
  double spacing = map.step;

  if (!map.litPoints.empty()) {
    const std::vector<LitPoint> lit = densifiedLitPoints(map.litPoints);
    ValueGrid fine;
    const double subStep = map.step / 3;
    for (const auto& [i, j] : grid.order) {
      for (int di = -1; di <= 1; ++di) {
        for (int dj = -1; dj <= 1; ++dj) {
          // A coarse cell becomes nine fine ones centred on (3i, 3j). Cell i covers 3i - 1 to 3i +
          // 1 and cell i + 1 starts at 3i + 2, so neighbours meet without gap or overlap.
          const long x = 3 * i + di, y = 3 * j + dj;
          if (const auto angle = bestElevation(frame.lat0 + x * subStep, frame.lng0 + y * subStep, lit)) {
            fine.set({x, y}, std::max(*angle, 0.0));
          }
        }
      }
    }
    grid = std::move(fine);
    // Grid indices now count thirds of a step, so spacing must change together with the grid.
    spacing = subStep;
  }

  std::vector<PlumeContour> contours;
  for (const double level : kPlumeContourLevels) {
    const LevelSegments levelSegments = marchingSquares(grid, level);
    for (const auto& chain : chainSegments(levelSegments.segments)) {
      if (chain.size() < 2) continue;
      std::vector<std::array<double, 2>> points;
      for (const EdgeKey& key : chain) {
        const auto& g = levelSegments.crossings.at(key);
        points.push_back({frame.latitudeAt(g[0], spacing), frame.longitudeAt(g[1], spacing)});
      }
      contours.push_back({level, smoothPlumeContour(points)});
    }
  }
  return contours;
}

}  // namespace orvane::aerospace
