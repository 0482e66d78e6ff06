/*
 * Adjusts an already built terrain mesh around the camera when the level it stands on changes,
 * without sampling the distant vertices again. cameraStandingLevel picks a level from the ground
 * and an explicit elevation; the re-levelling takes its level from the standing it is given and
 * rewrites positions, normals and colours in place. The vertices must still carry their latitudes,
 * longitudes and azimuths.
 */
#include "viewfinder/scene/core/ground_relevelling.h"

#include <algorithm>
#include <cmath>

#include "common/geo/local_frames.h"
#include "viewfinder/scene/core/terrain_shading.h"

namespace orvane::viewfinder {
namespace {

constexpr double kNearCameraReach = 30;  // m
constexpr double kMetresPerDegreeLatitude = 111320;

}  // namespace

std::optional<double> cameraStandingLevel(std::optional<double> ground, std::optional<double> explicitElevation,
                                          bool flattenBelowGround) {
  if (!explicitElevation) return ground;
  if (!ground || flattenBelowGround) return explicitElevation;
  // Ground at 500 m and an explicit 480 m give 500 here, but 480 when flattening is allowed.
  return std::max(*explicitElevation, *ground);
}

void relevelVerticesNearCamera(TerrainVertexArrays& vertices, const std::vector<float>& sampleSpacings,
                               const common::ElevationGrid& grid, const SceneLighting& lighting,
                               const PolarMeshStanding& standing) {
  const double e = standing.cameraElevation;
  const TerrainElevationAt elevationAt = [&grid](double latitude, double longitude) {
    return grid.elevationAt(latitude, longitude);
  };
  const std::size_t count = static_cast<std::size_t>(std::max(vertices.vertexCount, 0));
  for (std::size_t v = 0; v < count; ++v) {
    float* position = &vertices.positions[3 * v];
    // Points into the mesh's own normals, so the shading below reads what terrainNormalAt has just
    // written there.
    float* normal = &vertices.normals[3 * v];
    // The centre vertex has no bearing, so it is settled before the distance test, with a level
    // surface and a normal straight up.
    if (std::isnan(vertices.azimuths[v])) {
      position[2] = static_cast<float>(e);
      normal[0] = normal[1] = 0;
      normal[2] = 1;
      vertices.colours[v] = shadeTerrainVertex(lighting, lighting.lightUp);
      continue;
    }
    // The distance on the flat frame the mesh was sampled on, so that a vertex
    // re-levelled to its built level comes back where it was built.
    const double latitude = vertices.latitudes[v], longitude = vertices.longitudes[v];
    const double r = std::hypot((latitude - standing.cameraLatitude) * kMetresPerDegreeLatitude,
                                (longitude - standing.cameraLongitude) * standing.metresPerDegreeLongitude);
    if (r > kNearCameraReach) continue;
    // Where the grid has no height the camera's level stands in for it, so the vertex neither
    // rises nor drops against the camera.
    const double t = grid.elevationAt(latitude, longitude).value_or(e);
    const NearCameraSample near = nearCameraLowering(r, t, e);
    const common::ApparentPosition p = common::apparentDirectionToPoint(
        near.height, standing.eyeAltitude, latitude, standing.cameraLatitude, longitude, standing.cameraLongitude);
    position[0] = static_cast<float>(p.east);
    position[1] = static_cast<float>(p.north);
    position[2] = static_cast<float>(p.up);
    if (near.straightUp) {
      normal[0] = normal[1] = 0;
      normal[2] = 1;
    } else {
      terrainNormalAt(elevationAt, vertices.normals, v, latitude, longitude, standing.metresPerDegreeLongitude,
                      sampleSpacings[v]);
    }
    // The colour depends on the new normal, so it comes last, for faded and sloping vertices
    // alike.
    const double d = normal[0] * lighting.lightEast + normal[1] * lighting.lightNorth + normal[2] * lighting.lightUp;
    vertices.colours[v] = shadeTerrainVertex(lighting, d);
  }
}

}  // namespace orvane::viewfinder
