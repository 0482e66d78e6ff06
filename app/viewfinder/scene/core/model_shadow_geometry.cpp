/*
 * Turns the triangles of a model into a shadow mesh on the ground and that mesh into outlines on
 * the picture. Draping skips triangles close to the ground, throws the corners of the others along
 * the light, and splits large shadows over uneven ground into a lattice set on the terrain. The
 * cache keeps one finished mesh per model under a mutex and compares the light and grid stored in
 * it to decide on a rebuild. Outlines are then made from the finished float triangles, nine values
 * at a time, and clipped when a corner is not in front of the camera.
 */
#include "viewfinder/scene/core/model_shadow_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "viewfinder/scene/core/near_plane_clip.h"

namespace orvane::viewfinder {
namespace {

// Each halving cuts the interval in two, so eight leave 1/256 of it: a 4 m step ends within about
// 0.016 m.
constexpr int kBisections = 8;

ScenePoint cornerOf(std::span<const double> corners, std::size_t k) {
  return {corners[k * 3], corners[k * 3 + 1], corners[k * 3 + 2]};
}

// Halves [above, below] `kBisections` times around where `h` turns from
// positive to not; answers the end at or under the terrain.
template <typename Height>
double bisect(const Height& h, double above, double below) {
  for (int i = 0; i < kBisections; ++i) {
    const double mid = (above + below) / 2;
    // A NaN height fails this test and counts as under the terrain, which moves the search towards
    // the start of the ray.
    if (h(mid) > 0) {
      above = mid;
    } else {
      below = mid;
    }
  }
  return below;
}

// The travel (m) of a shadow from a point `height` above the ground: none
// from under the ground, at most 2500 m, and the full 2500 m under a light
// at or below the horizon, which never reaches the ground.
double shadowTravel(double height, double lightUp) {
  const double h = height > 0 ? height : 0.0;
  if (h == 0) return 0;
  const double travel = h / lightUp;
  // A lightUp of zero gives infinity and a negative one a negative travel; both fail the range
  // test, as NaN does, and become the limit. A height of 10 m with lightUp 0.5 travels 20 m.
  return travel >= 0 && travel <= kMaxShadowTravel ? travel : kMaxShadowTravel;
}

}  // namespace

double groundHeightAt(const ShadowGround& ground, double east, double north, std::optional<double> baseHeight) {
  if (baseHeight) return *baseHeight;
  // Calling an empty std::function throws, so ground without a terrain function is treated like
  // flattened terrain.
  if (ground.flattenTerrain || !ground.terrainHeightAt) return ground.cameraElevation;
  return ground.terrainHeightAt(east, north);
}

double heightAboveGround(const ShadowGround& ground, std::span<const double> corners, std::size_t k,
                         std::optional<double> baseHeight) {
  const ScenePoint p = cornerOf(corners, k);
  return p.up - groundHeightAt(ground, p.east, p.north, baseHeight);
}

double marchToGround(const SceneLighting& light, double startDistance, double z,
                     const std::function<double(double, double)>& groundAtOffset) {
  // Height of the ray point above the terrain after t metres: positive above, negative under. The
  // light vector points towards the light, so the shadow ray subtracts it.
  const auto h = [&](double t) {
    return (z - light.lightUp * t) - groundAtOffset(-light.lightEast * t, -light.lightNorth * t);
  };
  const double h0 = h(startDistance);
  if (h0 == 0 || std::abs(h0) <= kShadowMarchTolerance) return startDistance;
  if (h0 < -kShadowMarchTolerance) {
    // The ray is under the terrain at the start: it met it nearer the point.
    if (h(0) <= 0) return 0;
    // The ray is under the terrain at startDistance but not at the point itself, so the crossing
    // lies between the two.
    return bisect(h, 0, startDistance);
  }
  // Above the terrain (or undefined there): outwards in growing steps.
  double from = startDistance;
  // The 4 m minimum keeps the march moving when startDistance is 0. From 40 m the first step is 10
  // m and each later one half as long again, giving probes at 50, 65 and 87.5 m.
  double step = std::max(0.25 * startDistance, 4.0);
  while (from < kMaxShadowTravel) {
    const double next = std::min(from + step, kMaxShadowTravel);
    // The last probe above the terrain and the first one not above it enclose the crossing. A NaN
    // height fails the test, so the march carries on outwards.
    if (h(next) <= 0) return bisect(h, from, next);
    step *= 1.5;
    from = next;
  }
  return kMaxShadowTravel;
}

ScenePoint shadowPointOf(const ShadowGround& ground, const SceneLighting& light, std::span<const double> corners,
                         std::size_t k, std::optional<double> baseHeight) {
  const ScenePoint p = cornerOf(corners, k);
  // First estimate: the ground straight below the corner, or the base height, is taken as level
  // all the way to the shadow.
  const double g = baseHeight ? *baseHeight : groundHeightAt(ground, p.east, p.north, std::nullopt);
  double s = shadowTravel(p.up - g, light.lightUp);
  if (baseHeight && !ground.flattenTerrain) {
    // The base stands for the ground under the model only: beyond it the
    // shadow falls where the ray meets the terrain.
    s = marchToGround(light, s, p.up, [&](double dx, double dy) {
      return groundHeightAt(ground, p.east + dx, p.north + dy, std::nullopt);
    });
    const double east = p.east - light.lightEast * s;
    const double north = p.north - light.lightNorth * s;
    return {east, north, groundHeightAt(ground, east, north, std::nullopt) + kShadowLift};
  }
  // The travel came from the ground under the corner, but without a base height the floor is read
  // again where the shadow lands. A corner 10 m up with lightUp 0.5 and lightEast 0.6 lands 12 m
  // to the west, at the terrain height found there.
  const double east = p.east - light.lightEast * s;
  const double north = p.north - light.lightNorth * s;
  const double floor = baseHeight ? *baseHeight : groundHeightAt(ground, east, north, std::nullopt);
  return {east, north, floor + kShadowLift};
}

int shadowSubdivisionLevel(const ShadowGround& ground, const ShadowTriangle& t) {
  double longest = 0;
  for (int i = 0; i < 3; ++i) {
    const ScenePoint& a = t[i];
    const ScenePoint& b = t[(i + 1) % 3];
    longest = std::max(longest, std::hypot(b.east - a.east, b.north - a.north));
  }
  // Small triangles leave before any terrain lookup, which keeps dense models cheap.
  if (longest <= kShadowPieceLength) return 1;
  constexpr double kThird = 1.0 / 3;
  // Weights of the three corners for each sample; they sum to 1, so the same weights give the
  // position and the height of the shadow plane there.
  constexpr std::array<std::array<double, 3>, 4> kSamples{
      {{0.5, 0.5, 0}, {0, 0.5, 0.5}, {0.5, 0, 0.5}, {kThird, kThird, kThird}}};
  double worst = 0;
  for (const auto& w : kSamples) {
    const double east = w[0] * t[0].east + w[1] * t[1].east + w[2] * t[2].east;
    const double north = w[0] * t[0].north + w[1] * t[1].north + w[2] * t[2].north;
    const double up = w[0] * t[0].up + w[1] * t[1].up + w[2] * t[2].up;
    const double d = std::abs(groundHeightAt(ground, east, north, std::nullopt) + kShadowLift - up);
    // An unknown deviation counts as a large one.
    if (std::isnan(d)) worst = d;
    if (!std::isnan(worst)) worst = std::max(worst, d);
  }
  // Negated so that a NaN deviation also leads to a split. A longest edge of 30 m gives ceil(3.75)
  // = 4 rows, while 200 m would give 25 and is held to 16.
  if (!(worst < kShadowDrapeDeviation)) {
    return std::clamp(static_cast<int>(std::ceil(longest / kShadowPieceLength)), 2, kMaxShadowSubdivision);
  }
  return 1;
}

ModelShadowMesh drapeModelShadow(const ShadowGround& ground, const SceneLighting& light,
                                 std::span<const double> corners, std::optional<double> baseHeight) {
  // The light and grid are stored with the mesh because meshFor compares them later to see whether
  // it still fits.
  ModelShadowMesh mesh{light.lightEast, light.lightNorth, light.lightUp, ground.elevationGrid, {}, {}};
  std::vector<double> out;
  const auto append = [&](const ScenePoint& p) { out.insert(out.end(), {p.east, p.north, p.up}); };
  // The lattice of the largest split: (n + 1)(n + 2) / 2 points.
  std::array<ScenePoint, (kMaxShadowSubdivision + 1) * (kMaxShadowSubdivision + 2) / 2> lattice;
  int budget = 0;
  const std::size_t triangleCount = corners.size() / 9;
  // groupEnds gets one entry per casting triangle, so its size is the number of casters so far;
  // skipped triangles do not count towards the limit.
  for (std::size_t t = 0; t < triangleCount && mesh.groupEnds.size() < kMaxShadowCasters; ++t) {
    double highest = -std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < 3; ++k) {
      // std::max keeps its first argument when the second is NaN, so corners of unknown height are
      // ignored; if all three are, highest stays at minus infinity and the triangle is skipped.
      highest = std::max(highest, heightAboveGround(ground, corners, 3 * t + k, baseHeight));
    }
    if (highest <= kMinShadowCasterHeight) continue;
    const ShadowTriangle shadow{shadowPointOf(ground, light, corners, 3 * t, baseHeight),
                                shadowPointOf(ground, light, corners, 3 * t + 1, baseHeight),
                                shadowPointOf(ground, light, corners, 3 * t + 2, baseHeight)};
    // The budget is tested before a split, so the last one may pass it: at 39999 pieces a 16-row
    // split still adds its 256. Later triangles are still drawn, but whole.
    const int n = budget >= kShadowPieceBudget ? 1 : shadowSubdivisionLevel(ground, shadow);
    if (n == 1) {
      for (const ScenePoint& p : shadow) append(p);
    } else {
      // Row r holds n + 1 − r points, so the rows are packed one after another. With n = 2 they
      // start at 0, 3 and 5, six points in all.
      const auto index = [n](int r, int c) { return (n + 1) * r + c - r * (r - 1) / 2; };
      for (int r = 0; r <= n; ++r) {
        for (int c = 0; c <= n - r; ++c) {
          const double a = static_cast<double>(c) / n;
          const double b = static_cast<double>(r) / n;
          const double w = 1 - a - b;
          const double east = shadow[0].east * w + shadow[1].east * a + shadow[2].east * b;
          const double north = shadow[0].north * w + shadow[1].north * a + shadow[2].north * b;
          // Each lattice point is computed once and shared by the pieces around it, so
          // neighbouring pieces meet without gaps.
          lattice[index(r, c)] = {east, north, groundHeightAt(ground, east, north, std::nullopt) + kShadowLift};
        }
      }
      for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n - r; ++c) {
          append(lattice[index(r, c)]);
          append(lattice[index(r, c + 1)]);
          append(lattice[index(r + 1, c)]);
          // The second piece of a cell points the other way and does not exist at the slanted
          // edge. Row r thus gives 2(n − r) − 1 pieces, which sum to n²: 3 + 1 for n = 2.
          if (r + c + 1 < n) {
            append(lattice[index(r, c + 1)]);
            append(lattice[index(r + 1, c + 1)]);
            append(lattice[index(r + 1, c)]);
          }
        }
      }
      budget += n * n;
    }
    // A running total, not a count per caster: an unsplit shadow followed by one of two rows gives
    // 1, then 5. The start of a group is the end of the one before it.
    mesh.groupEnds.push_back(static_cast<std::int32_t>(out.size() / 9));
  }
  mesh.triangles.assign(out.begin(), out.end());
  return mesh;
}

// Neither corners nor baseHeight is compared with the cached mesh, so both must stay the same for
// as long as the model object lives.
std::shared_ptr<const ModelShadowMesh> ModelShadowCache::meshFor(const std::shared_ptr<const void>& model,
                                                                 const ShadowGround& ground, const SceneLighting& light,
                                                                 std::span<const double> corners,
                                                                 std::optional<double> baseHeight) {
  {
    const std::lock_guard lock(mutex_);
    // Entries are ordered by the control block they share with the model. A weak_ptr keeps that
    // block allocated, so a new model at a reused address cannot match an expired entry.
    const auto found = meshes_.find(model);
    if (found != meshes_.end()) {
      const ModelShadowMesh& mesh = *found->second;
      if (mesh.lightEast == light.lightEast && mesh.lightNorth == light.lightNorth && mesh.lightUp == light.lightUp &&
          mesh.elevationGrid == ground.elevationGrid) {
        return found->second;
      }
    }
  }
  // Draping runs without the lock so that other threads are not held up by it. Two threads may
  // build the same mesh at once; the later store wins, and each caller keeps a valid one.
  auto mesh = std::make_shared<const ModelShadowMesh>(drapeModelShadow(ground, light, corners, baseHeight));
  const std::lock_guard lock(mutex_);
  // Expired models are swept out whenever a mesh is stored, so the map does not grow with models
  // long gone.
  std::erase_if(meshes_, [](const auto& entry) { return entry.first.expired(); });
  meshes_[model] = mesh;
  return mesh;
}

std::size_t ModelShadowCache::size() {
  const std::lock_guard lock(mutex_);
  std::erase_if(meshes_, [](const auto& entry) { return entry.first.expired(); });
  return meshes_.size();
}

ModelShadowCache& modelShadowCache() {
  static ModelShadowCache cache;
  return cache;
}

std::optional<std::vector<common::PlanePoint>> shadowTriangleOutline(const ViewProjection& projection,
                                                                     std::span<const float> corners,
                                                                     std::size_t start) {
  std::vector<CameraClipVertex> polygon(3);
  bool allVisible = true;
  for (std::size_t j = 0; j < 3; ++j) {
    // start counts floats, not triangles: the second triangle begins at 9.
    const std::size_t i = start + j * 3;
    const CameraPoint c = toCameraPoint(projection, corners[i], corners[i + 1], corners[i + 2]);
    // Camera-space corners are kept as 32-bit floats, as the vertex arrays hold them.
    polygon[j].point = {static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z)};
    allVisible = allVisible && isInFrontOfCamera(projection, polygon[j].point);
  }
  if (!allVisible) {
    // The frustum's side planes exist only for rectilinear projections, so elsewhere a triangle
    // with a hidden corner is dropped whole.
    if (!projection.rectilinear || projection.sphere360) return std::nullopt;
    std::optional<std::vector<CameraClipVertex>> clipped =
        clipPolygonToFrustum(std::move(polygon), frustumPlaneDistances(projection, projection.viewport));
    if (!clipped) return std::nullopt;
    polygon = std::move(*clipped);
  }
  std::vector<common::PlanePoint> outline;
  outline.reserve(polygon.size());
  for (const CameraClipVertex& v : polygon) outline.push_back(projectCameraPoint(projection, v.point));
  return outline;
}

}  // namespace orvane::viewfinder
