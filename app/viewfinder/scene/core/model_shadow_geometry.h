#pragma once

// Where models' shadows fall on the terrain: each corner moved away from the
// scene light until it meets the ground, large shadow triangles draped over
// uneven ground, and the shadow triangles on the picture.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "viewfinder/scene/core/scene_lighting.h"
#include "viewfinder/scene/core/scene_projection.h"

namespace orvane::viewfinder {

// A point of the local frame (metres east, north, up).
struct ScenePoint {
  double east = 0;
  double north = 0;
  double up = 0;

  friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
};

// Shadows reach at most this far (m) from what casts them.
inline constexpr double kMaxShadowTravel = 2500;
// Triangles whose corners all stand this close (m) to the ground cast none.
inline constexpr double kMinShadowCasterHeight = 0.4;
// Shadows lie this far (m) above the ground so the ground does not hide them.
inline constexpr double kShadowLift = 0.08;
// A ray point within this height (m) of the terrain counts as on it.
inline constexpr double kShadowMarchTolerance = 0.5;
// Shadow triangles are split into pieces about this long (m) ...
inline constexpr double kShadowPieceLength = 8;
// ... where the ground departs from their plane by at least this much (m),
inline constexpr double kShadowDrapeDeviation = 0.25;
// ... into at most this many rows,
inline constexpr int kMaxShadowSubdivision = 16;
// ... while one model's mesh has fewer pieces than this.
inline constexpr int kShadowPieceBudget = 40000;
// A model's shadow mesh holds at most this many casting triangles.
inline constexpr std::size_t kMaxShadowCasters = 5000;

// The ground the shadows fall on. `terrainHeightAt` is the terrain's height
// at a scene point (the camera's elevation where the terrain has none); on
// flattened terrain the ground is the camera's elevation everywhere.
// `elevationGrid` tells one elevation grid from another.
struct ShadowGround {
  std::function<double(double east, double north)> terrainHeightAt;
  bool flattenTerrain = false;
  double cameraElevation = 0;
  std::uint64_t elevationGrid = 0;
};

// The ground height (m) at a scene point: the base height when given, else
// the camera's elevation on flattened terrain, else the terrain's.
double groundHeightAt(const ShadowGround& ground, double east, double north, std::optional<double> baseHeight);

// How far (m) vertex k of a corner list (east, north, up per corner) stands
// above the ground.
double heightAboveGround(const ShadowGround& ground, std::span<const double> corners, std::size_t k,
                         std::optional<double> baseHeight);

// The distance along −light from a point at height `z` at which the ray meets
// the terrain, searched from `startDistance`: outwards in growing steps up to
// 2500 m while the ray point is above the terrain, back towards the point
// when it is under it, then 8 halvings. `groundAtOffset` (east, north) is the
// terrain height that far from the point.
double marchToGround(const SceneLighting& light, double startDistance, double z,
                     const std::function<double(double, double)>& groundAtOffset);

// The shadow of vertex k: moved away from the light by its height above the
// ground over the light's up component (at most 2500 m; a light at or below
// the horizon throws it the full 2500 m), on a model with a base height over
// unflattened terrain on to where the ray meets the terrain, and set 0.08 m
// above the ground there (above the base height on flattened terrain).
ScenePoint shadowPointOf(const ShadowGround& ground, const SceneLighting& light, std::span<const double> corners,
                         std::size_t k, std::optional<double> baseHeight);

using ShadowTriangle = std::array<ScenePoint, 3>;

// Into how many rows a shadow triangle is split to follow the terrain: 1 when
// its longest horizontal edge is at most 8 m or the ground stays within
// 0.25 m of it at its edge midpoints and centre, else one row per 8 m of that
// edge, 2 to 16.
int shadowSubdivisionLevel(const ShadowGround& ground, const ShadowTriangle& triangle);

// A model's shadow draped on the terrain, for one light direction and one
// elevation grid: nine values per shadow triangle (east, north, up of three
// corners); per casting triangle, the number of shadow triangles up to and
// including its own.
struct ModelShadowMesh {
  double lightEast = 0;
  double lightNorth = 0;
  double lightUp = 0;
  std::uint64_t elevationGrid = 0;
  std::vector<float> triangles;
  std::vector<std::int32_t> groupEnds;
};

// Drapes the shadows of a model's triangles (nine values each) on the
// ground: triangles lying on the ground cast none; each other's shadow is
// split by shadowSubdivisionLevel into n² pieces set on the terrain, until the
// pieces reach the budget; at most 5000 casting triangles.
ModelShadowMesh drapeModelShadow(const ShadowGround& ground, const SceneLighting& light,
                                 std::span<const double> corners, std::optional<double> baseHeight);

// The draped shadow meshes of models, each kept while its model lives and
// rebuilt when the light direction changes at all or the ground has another
// elevation grid; moving the camera keeps them. Safe to share between
// threads.
class ModelShadowCache {
 public:
  std::shared_ptr<const ModelShadowMesh> meshFor(const std::shared_ptr<const void>& model, const ShadowGround& ground,
                                                 const SceneLighting& light, std::span<const double> corners,
                                                 std::optional<double> baseHeight);
  // Entries of models still alive.
  std::size_t size();

 private:
  std::mutex mutex_;
  std::map<std::weak_ptr<const void>, std::shared_ptr<const ModelShadowMesh>, std::owner_less<>> meshes_;
};

// The process's cache, made on first use.
ModelShadowCache& modelShadowCache();

// The cached or newly draped shadow mesh of a model.
template <typename Model>
std::shared_ptr<const ModelShadowMesh> buildModelShadowMesh(const std::shared_ptr<Model>& model,
                                                            const ShadowGround& ground, const SceneLighting& light) {
  return modelShadowCache().meshFor(model, ground, light, model->vertices, model->baseHeight);
}

// The picture outline of the shadow triangle whose corners are
// corners[start … start + 8]: its three projected corners when all are in
// front of the camera, else under a rectilinear projection the part inside
// the guard-band frustum; none when nothing of it can be shown.
std::optional<std::vector<common::PlanePoint>> shadowTriangleOutline(const ViewProjection& projection,
                                                                     std::span<const float> corners,
                                                                     std::size_t start = 0);

}  // namespace orvane::viewfinder
