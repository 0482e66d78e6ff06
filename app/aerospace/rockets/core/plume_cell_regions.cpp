/*
 * Merges the cells of a sky class into polygons with holes. The cell sides that face another
 * class, or no cell, become directed edges in an EdgeTable; traceRings uses them up to form closed
 * rings, and simplified removes the corners along straight sides. The sign of a ring's area then
 * tells outer rings from holes, and a point on each hole finds the outer ring it goes to. All this
 * runs on integer corners, so comparisons are exact, and latitudes and longitudes appear only in
 * the result.
 */
#include "aerospace/rockets/core/plume_cell_regions.h"

#include <algorithm>
#include <deque>
#include <map>
#include <optional>
#include <utility>

#include "aerospace/rockets/core/plume_grid_frame.h"

namespace orvane::aerospace {
namespace {

using Corner = std::pair<long, long>;  // (p, q): row and column of a cell corner
using Ring = std::vector<Corner>;

// Outgoing boundary edges per corner, remembering the order corners came in.
struct EdgeTable {
  std::map<Corner, std::deque<Corner>> outgoing;
  // Tracing starts follow this order, so the order of the rings depends on the order of the cells
  // and not on the sorting of the map.
  std::vector<Corner> order;

  void add(Corner from, Corner to) {
    auto [entry, inserted] = outgoing.try_emplace(from);
    if (inserted) order.push_back(from);
    entry->second.push_back(to);
  }
  std::optional<Corner> firstWithEdges() const {
    for (const Corner& corner : order) {
      const auto found = outgoing.find(corner);
      if (found != outgoing.end() && !found->second.empty()) return corner;
    }
    return std::nullopt;
  }
};

// Empties the table as it goes: a step removes the edge it follows, so no edge is walked twice and
// the loops come to an end.
std::vector<Ring> traceRings(EdgeTable& edges) {
  std::vector<Ring> rings;
  while (const auto start = edges.firstWithEdges()) {
    Ring ring{*start};
    Corner current = *start;
    // Unset for the first step of a ring, which therefore takes the first edge stored at its
    // corner.
    std::optional<Corner> direction;
    while (true) {
      auto& out = edges.outgoing[current];
      if (out.empty()) break;  // an open trail cannot come from closed cell outlines; stop rather than loop
      std::size_t chosen = 0;
      if (out.size() >= 2 && direction) {
        // At a corner two areas share, keep turning the least (the sharpest
        // right turn), so areas touching only at a corner stay apart.
        long best = 0;
        for (std::size_t k = 0; k < out.size(); ++k) {
          const long ci = out[k].first - current.first, cj = out[k].second - current.second;
          const long turn = direction->second * ci - direction->first * cj;
          if (k == 0 || turn < best) {
            best = turn;
            chosen = k;
          }
        }
      }
      // Must be a copy, since the erasures below remove the element and possibly the deque that
      // holds it.
      const Corner next = out[chosen];
      out.erase(out.begin() + static_cast<long>(chosen));
      if (out.empty()) edges.outgoing.erase(current);
      direction = Corner{next.first - current.first, next.second - current.second};
      // Stops before the start is added again, so a ring doesn't repeat its first corner.
      if (next == *start) break;
      ring.push_back(next);
      current = next;
    }
    rings.push_back(std::move(ring));
  }
  return rings;
}

Ring simplified(const Ring& ring) {
  Ring out;
  const std::size_t n = ring.size();
  for (std::size_t k = 0; k < n; ++k) {
    const Corner& prev = ring[(k + n - 1) % n];
    const Corner& here = ring[k];
    const Corner& next = ring[(k + 1) % n];
    // Zero when the steps before and after the corner run along one line. Indices wrap round, so
    // the starting corner can be dropped too: a row of three cells has 8 traced corners and keeps
    // 4.
    const long cross = (here.first - prev.first) * (next.second - here.second) -
                       (here.second - prev.second) * (next.first - here.first);
    if (cross != 0) out.push_back(here);
  }
  return out;
}

// Twice the signed area with x = q (east) and y = p (north).
long doubleSignedArea(const Ring& ring) {
  // The cell with corners (0,0), (0,1), (1,1), (1,0) gives +2 in this order, which is
  // counter-clockwise, and -2 in reverse.
  long sum = 0;
  for (std::size_t k = 0; k < ring.size(); ++k) {
    const Corner& a = ring[k];
    const Corner& b = ring[(k + 1) % ring.size()];
    sum += a.second * b.first - b.second * a.first;
  }
  return sum;
}

// Even-odd test: counts the sides crossed on the way from the point towards greater q. The ring
// must not be empty.
bool contains(const Ring& ring, double p, double q) {
  bool inside = false;
  Corner prev = ring.back();
  for (const Corner& here : ring) {
    // The strict comparison on both ends counts a corner shared by two sides once and skips sides
    // of constant p, for which the division below would be by zero.
    if ((p < here.first) != (p < prev.first)) {
      const double crossing =
          double(prev.second - here.second) * (p - here.first) / double(prev.first - here.first) + here.second;
      if (q < crossing) inside = !inside;
    }
    prev = here;
  }
  return inside;
}

}  // namespace

std::vector<PlumeCellRegion> computePlumeCellRegions(const RocketTransitMap& map) {
  if (map.cells.empty() || !(map.step > 0)) return {};
  const PlumeGridFrame frame = *PlumeGridFrame::of(map.cells);
  std::map<Corner, int> classes;
  std::vector<Corner> order;
  for (const auto& cell : map.cells) {
    const Corner index{frame.rowIndex(cell[0], map.step), frame.columnIndex(cell[1], map.step)};
    // When two cells fall on the same index, the class of the later one holds.
    if (classes.insert_or_assign(index, static_cast<int>(cell[2])).second) order.push_back(index);
  }
  const auto toLatLng = [&](const Ring& ring) {
    std::vector<std::array<double, 2>> out;
    for (const auto& [p, q] : ring) {
      // Whole indices are cell centres, so corner (p, q), the south-west one of cell (p, q), lies
      // half a step below and to the left.
      out.push_back({frame.latitudeAt(p - 0.5, map.step), frame.longitudeAt(q - 0.5, map.step)});
    }
    return out;
  };

  std::vector<PlumeCellRegion> regions;
  for (const int skyClass : {1, 2}) {
    const auto isClass = [&](long i, long j) {
      const auto found = classes.find({i, j});
      return found != classes.end() && found->second == skyClass;
    };
    EdgeTable edges;
    for (const auto& [i, j] : order) {
      if (!isClass(i, j)) continue;
      // The four sides run counter-clockwise round the cell, with its area on their left. Sides
      // between two cells of the class are left out, so only the outline remains, and the edge of
      // a hole comes out clockwise with a negative area.
      if (!isClass(i - 1, j)) edges.add({i, j}, {i, j + 1});
      if (!isClass(i, j + 1)) edges.add({i, j + 1}, {i + 1, j + 1});
      if (!isClass(i + 1, j)) edges.add({i + 1, j + 1}, {i + 1, j});
      if (!isClass(i, j - 1)) edges.add({i + 1, j}, {i, j});
    }
    std::vector<Ring> outers;
    std::vector<Ring> holes;
    for (const Ring& traced : traceRings(edges)) {
      Ring ring = simplified(traced);
      if (ring.size() < 3) continue;
      const long area = doubleSignedArea(ring);
      if (area > 0) outers.push_back(std::move(ring));
      else if (area < 0) holes.push_back(std::move(ring));
    }
    // Points into `holes`, which must not change from here until the regions are built.
    std::vector<std::vector<const Ring*>> holesOf(outers.size());
    for (const Ring& hole : holes) {
      const double p = (hole[0].first + hole[1].first) / 2.0;
      const double q = (hole[0].second + hole[1].second) / 2.0;
      for (std::size_t k = 0; k < outers.size(); ++k) {
        if (contains(outers[k], p, q)) {
          holesOf[k].push_back(&hole);
          break;
        }
      }
    }
    for (std::size_t k = 0; k < outers.size(); ++k) {
      PlumeCellRegion region{skyClass, toLatLng(outers[k]), {}};
      for (const Ring* hole : holesOf[k]) region.holes.push_back(toLatLng(*hole));
      regions.push_back(std::move(region));
    }
  }
  return regions;
}

}  // namespace orvane::aerospace
