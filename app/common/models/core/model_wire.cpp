/*
 * Turns a 3D mesh into the line segments of its plan view. Faces become triangle fans; sides at
 * folds and open borders are kept, or, for a large mesh, an even sample of all sides. Rounded
 * coordinates serve as text keys, both to weld vertices and to match segment ends. Repeated
 * segments are removed before short ones or small chains are dropped. The footprint outline
 * prefers traced loops and falls back to the wire, then to a convex outline.
 */
#include "common/models/core/model_wire.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace orvane::common::inline models {
namespace {

constexpr std::size_t kMaxWireSegments = 1200;
constexpr std::size_t kSampledTriangles = 1600;

struct Vector3 {
  double x = 0, y = 0, z = 0;
};

// The caller must have checked v against the vertex count; nothing is checked here.
Vector3 vertexAt(const std::vector<double>& vertices, int v) {
  const std::size_t i = 3 * static_cast<std::size_t>(v);
  return {vertices[i], vertices[i + 1], vertices[i + 2]};
}

// The normal is the scaled cross product of two sides. A triangle with almost no area gets the
// zero vector, whose dot product with any normal is 0, so the sides it shares count as creases in
// featureEdgeSlots.
Vector3 faceNormal(const std::vector<double>& vertices, const MeshTriangle& t) {
  const Vector3 a = vertexAt(vertices, t[0]), b = vertexAt(vertices, t[1]), c = vertexAt(vertices, t[2]);
  const Vector3 u{b.x - a.x, b.y - a.y, b.z - a.z}, w{c.x - a.x, c.y - a.y, c.z - a.z};
  const Vector3 n{u.y * w.z - u.z * w.y, u.z * w.x - u.x * w.z, u.x * w.y - u.y * w.x};
  const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
  if (length <= 1e-9) return {};
  return {n.x / length, n.y / length, n.z / length};
}

std::string weldKey(const std::vector<double>& vertices, int v) {
  const Vector3 p = vertexAt(vertices, v);
  // Beyond the range of a whole number a coordinate keeps its own key.
  const auto tenth = [](double value) {
    return std::abs(value) < 1e17 ? std::to_string(static_cast<long long>(std::round(value * 10))) : std::to_string(value);
  };
  return tenth(p.x) + "," + tenth(p.y) + "," + tenth(p.z);
}

// Slot 3 k + s is side s of triangle k (v0-v1, v1-v2, v2-v0).
std::vector<bool> featureEdgeSlots(const std::vector<double>& vertices, const std::vector<MeshTriangle>& triangles) {
  std::vector<Vector3> normals;
  normals.reserve(triangles.size());
  for (const MeshTriangle& t : triangles) normals.push_back(faceNormal(vertices, t));
  std::unordered_map<std::string, int> weldIds;
  // The map's size is read before the insertion, so new keys get the ids 0, 1, 2 and so on, and a
  // known key keeps its first id.
  const auto welded = [&](int v) { return weldIds.try_emplace(weldKey(vertices, v), static_cast<int>(weldIds.size())).first->second; };
  std::map<std::pair<int, int>, std::vector<std::size_t>> sides;
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    for (int s = 0; s < 3; ++s) {
      const int a = welded(triangles[k][s]);
      const int b = welded(triangles[k][(s + 1) % 3]);
      // Welding can merge both ends of a tiny side, which then borders nothing.
      if (a == b) continue;
      // The ids are sorted, so neighbours that run along a side in opposite directions land in the
      // same list.
      sides[{std::min(a, b), std::max(a, b)}].push_back(3 * k + s);
    }
  }
  std::vector<bool> feature(3 * triangles.size(), false);
  for (const auto& [key, slots] : sides) {
    // A side with a single triangle is an open border and is kept without comparing normals.
    bool crease = slots.size() == 1;
    for (std::size_t i = 0; i < slots.size() && !crease; ++i) {
      for (std::size_t j = i + 1; j < slots.size() && !crease; ++j) {
        const Vector3 n = normals[slots[i] / 3], m = normals[slots[j] / 3];
        // The absolute value makes the winding of the triangles irrelevant. The limit is the
        // cosine of about 0.008 degrees, so only practically coplanar neighbours hide their common
        // side.
        crease = std::abs(n.x * m.x + n.y * m.y + n.z * m.z) < 0.99999999;
      }
    }
    if (crease) {
      // Each triangle at the crease marks its own slot, so a shared side comes out more than once
      // until dedupeSegments removes the repeats.
      for (const std::size_t slot : slots) feature[slot] = true;
    }
  }
  return feature;
}

// Points that agree when rounded to thousandths count as one: 1.0001 and 1.0004 both give 1000.
std::string pointKey(PlanePoint p) {
  // Segments hold finite points (addVertexSegment); a huge one keeps its own key.
  const auto milli = [](double value) {
    return std::abs(value) < 1e15 ? std::to_string(static_cast<long long>(std::round(value * 1000))) : std::to_string(value);
  };
  return milli(p.x) + ":" + milli(p.y);
}

void appendLineSegments(std::vector<OutlineSegment>& segments, const MeshModel& mesh, double angleDegrees) {
  const int vertexCount = static_cast<int>(mesh.vertices.size() / 3);
  for (const auto& line : mesh.lines) {
    for (std::size_t k = 0; k + 1 < line.size(); ++k) {
      // A pair with an index outside the vertices is left out, and the rest of the line is still
      // drawn.
      if (line[k] < 0 || line[k + 1] < 0 || line[k] >= vertexCount || line[k + 1] >= vertexCount) continue;
      addVertexSegment(segments, mesh.vertices, line[k], line[k + 1], angleDegrees);
    }
  }
}

std::size_t lineSegmentCount(const MeshModel& mesh) {
  std::size_t count = 0;
  // A line of 4 indices has 3 segments. The check for an empty one keeps size() - 1 from wrapping
  // to a huge number.
  for (const auto& line : mesh.lines) count += line.empty() ? 0 : line.size() - 1;
  return count;
}

// Items at even steps through the list, at most `limit` of them.
template <typename T>
std::vector<T> evenlySampled(const std::vector<T>& items, std::size_t limit) {
  if (items.size() <= limit) return items;
  std::vector<T> sample;
  sample.reserve(limit);
  // As the list is longer than the limit, the indices strictly rise and no item repeats: 3000
  // items with a limit of 1200 give 0, 2, 5, 7, 10 and so on.
  for (std::size_t k = 0; k < limit; ++k) sample.push_back(items[k * items.size() / limit]);
  return sample;
}

std::vector<OutlineSegment> sampledEdges(const MeshModel& mesh, const std::vector<MeshTriangle>& triangles,
                                         double angleDegrees) {
  std::vector<OutlineSegment> edges;
  for (const MeshTriangle& t : triangles) {
    for (int s = 0; s < 3; ++s) addVertexSegment(edges, mesh.vertices, t[s], t[(s + 1) % 3], angleDegrees);
  }
  appendLineSegments(edges, mesh, angleDegrees);
  // Sides shared by triangles are still repeated here. Sampling before they are removed limits the
  // number of text keys built later.
  return evenlySampled(edges, kMaxWireSegments);
}

std::vector<OutlineSegment> loopSegments(const std::vector<OutlineLoop>& loops, double angleDegrees) {
  std::vector<OutlineSegment> segments;
  for (const OutlineLoop& loop : loops) {
    for (std::size_t k = 0; k < loop.size(); ++k) {
      // The modulo joins the last point to the first, since a loop does not repeat its first
      // point.
      segments.push_back({rotateForView(loop[k], angleDegrees), rotateForView(loop[(k + 1) % loop.size()], angleDegrees)});
    }
  }
  return segments;
}

}  // namespace

std::vector<MeshTriangle> meshTriangles(const MeshModel& mesh) {
  const int vertexCount = static_cast<int>(mesh.vertices.size() / 3);
  std::vector<MeshTriangle> triangles;
  for (const auto& face : mesh.faces) {
    // One index out of range drops the whole face, so later code can read the vertices of these
    // triangles unchecked.
    if (std::any_of(face.begin(), face.end(), [&](int v) { return v < 0 || v >= vertexCount; })) continue;
    // A fan around the first vertex: the face 0, 1, 2, 3 gives 0-1-2 and 0-2-3, and a face of
    // fewer than three gives nothing.
    for (std::size_t k = 1; k + 1 < face.size(); ++k) triangles.push_back({face[0], face[k], face[k + 1]});
  }
  return triangles;
}

std::vector<OutlineSegment> featureEdgeSegments(const std::vector<double>& vertices,
                                                const std::vector<MeshTriangle>& triangles, double angleDegrees) {
  const std::vector<bool> feature = featureEdgeSlots(vertices, triangles);
  std::vector<OutlineSegment> segments;
  for (std::size_t k = 0; k < triangles.size(); ++k) {
    for (int s = 0; s < 3; ++s) {
      if (feature[3 * k + s]) addVertexSegment(segments, vertices, triangles[k][s], triangles[k][(s + 1) % 3], angleDegrees);
    }
  }
  return segments;
}

std::vector<OutlineSegment> dedupeSegments(const std::vector<OutlineSegment>& segments) {
  std::unordered_set<std::string> seen;
  std::vector<OutlineSegment> kept;
  for (const OutlineSegment& segment : segments) {
    const std::string a = pointKey(segment.from), b = pointKey(segment.to);
    if (a == b) continue;
    // The smaller key goes first, so a segment and its reverse count as the same; the first one
    // met is kept, in its own direction.
    if (seen.insert(std::min(a, b) + "|" + std::max(a, b)).second) kept.push_back(segment);
  }
  return kept;
}

// Joins segments into polylines by walking from end to end over equal point keys, using each
// segment once. Where several segments meet, the walk takes the first unused one in input order.
std::vector<std::vector<PlanePoint>> chainSegments(const std::vector<OutlineSegment>& segments) {
  std::unordered_map<std::string, std::vector<std::size_t>> atKey;
  std::vector<std::pair<std::string, std::string>> keys;
  keys.reserve(segments.size());
  for (std::size_t i = 0; i < segments.size(); ++i) {
    keys.emplace_back(pointKey(segments[i].from), pointKey(segments[i].to));
    atKey[keys[i].first].push_back(i);
    atKey[keys[i].second].push_back(i);
  }
  std::vector<bool> used(segments.size(), false);
  std::vector<std::vector<PlanePoint>> polylines;
  const auto walk = [&](std::size_t start, bool forward) {
    std::vector<PlanePoint> polyline = forward ? std::vector{segments[start].from, segments[start].to}
                                                 : std::vector{segments[start].to, segments[start].from};
    std::string lastKey = forward ? keys[start].second : keys[start].first;
    used[start] = true;
    while (true) {
      const auto& candidates = atKey[lastKey];
      const auto next = std::find_if(candidates.begin(), candidates.end(), [&](std::size_t i) { return !used[i]; });
      if (next == candidates.end()) break;
      used[*next] = true;
      // The next segment may be stored either way round, so the end that does not match is the one
      // appended.
      const bool fromFirst = keys[*next].first == lastKey;
      polyline.push_back(fromFirst ? segments[*next].to : segments[*next].from);
      lastKey = fromFirst ? keys[*next].second : keys[*next].first;
    }
    polylines.push_back(std::move(polyline));
  };
  // Walks start where an odd number of segments meet, as at the free end of a chain. For B-C, A-B,
  // C-D this skips B-C at first and starts at A, giving A, B, C, D in one piece.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!used[i] && atKey[keys[i].first].size() % 2 == 1) walk(i, true);
  }
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!used[i] && atKey[keys[i].second].size() % 2 == 1) walk(i, false);
  }
  // What is left has no such end, as with closed rings. A ring A-B, B-C, C-A becomes A, B, C, A.
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!used[i]) walk(i, true);
  }
  return polylines;
}

std::vector<OutlineSegment> dropSmallChains(const std::vector<OutlineSegment>& segments, double size) {
  // A size of 4000 drops chains under 20; for sizes below 10 the floor of 0.05 applies.
  const double minimum = std::max(size * 0.005, 0.05);
  std::vector<OutlineSegment> kept;
  for (const auto& polyline : chainSegments(segments)) {
    const auto [minX, maxX] = std::minmax_element(polyline.begin(), polyline.end(),
                                                  [](PlanePoint a, PlanePoint b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(polyline.begin(), polyline.end(),
                                                  [](PlanePoint a, PlanePoint b) { return a.y < b.y; });
    // The whole chain is measured, not its segments, so a curve of many short pieces survives.
    // Each polyline has at least two points, so the extremes exist.
    if (std::max(maxX->x - minX->x, maxY->y - minY->y) < minimum) continue;
    for (std::size_t k = 0; k + 1 < polyline.size(); ++k) kept.push_back({polyline[k], polyline[k + 1]});
  }
  return kept;
}

std::vector<OutlineSegment> modelWireSegments(const MeshModel& mesh, double angleDegrees) {
  const std::vector<MeshTriangle> triangles = meshTriangles(mesh);
  std::vector<OutlineSegment> wire;
  // Past either limit the crease search is skipped and raw sides are sampled instead.
  if (triangles.size() > kSampledTriangles || lineSegmentCount(mesh) > kMaxWireSegments) {
    wire = sampledEdges(mesh, triangles, angleDegrees);
  } else {
    wire = featureEdgeSegments(mesh.vertices, triangles, angleDegrees);
    appendLineSegments(wire, mesh, angleDegrees);
  }
  // The relative part takes over above a long side of 500; a long side of 20000 gives 2.
  const double minimum = std::max(0.05, minAreaRectangle(mesh.vertices).longSide / 10000);
  std::vector<OutlineSegment> kept;
  for (const OutlineSegment& segment : dedupeSegments(wire)) {
    if (isLongEnough(segment, minimum)) kept.push_back(segment);
  }
  // Sampling comes after the filters, so the places go to segments that will be kept.
  return evenlySampled(kept, kMaxWireSegments);
}

std::vector<OutlineSegment> modelOutlineSegments(const MeshModel& mesh, bool footprint, double angleDegrees) {
  const AreaRectangle rectangle = minAreaRectangle(mesh.vertices);
  const std::vector<MeshTriangle> triangles = meshTriangles(mesh);
  // An elongated model skips the footprint and is drawn by its feature edges, as when no footprint
  // is asked for.
  if (footprint && !isElongated(rectangle)) {
    const std::vector<OutlineLoop> loops = footprintLoops(mesh.vertices, triangles);
    if (!loops.empty()) return loopSegments(loops, angleDegrees);
    // Reached when the triangles cover no area in plan, as with walls alone or a mesh of line
    // segments only.
    std::vector<OutlineSegment> wire = modelWireSegments(mesh, angleDegrees);
    if (!wire.empty()) return wire;
    return convexFootprintOutline(mesh.vertices, footprintCellSize(mesh.vertices), angleDegrees);
  }
  std::vector<OutlineSegment> edges = featureEdgeSegments(mesh.vertices, triangles, angleDegrees);
  appendLineSegments(edges, mesh, angleDegrees);
  // Repeats must go first, since they would change how many segments meet at a point and so where
  // the chains begin.
  return dropSmallChains(dedupeSegments(edges), rectangle.longSide);
}

}  // namespace orvane::common::models
