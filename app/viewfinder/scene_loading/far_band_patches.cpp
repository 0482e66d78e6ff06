#include "viewfinder/scene_loading/far_band_patches.h"

#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "platform/core/log.h"

namespace orvane::viewfinder {
namespace {

constexpr char kWorkerName[] = "far-band-geometry";
// Degrees added on each side of a band's box, so that its edge vertices
// never fall on the mosaic's border.
constexpr double kImageryMargin = 0.003;

}  // namespace

QCoro::Task<FarBandGeometry> runFarBandWorker(std::shared_ptr<const geodata::DemGrid> grid, SceneLighting lighting,
                                              FarBandStanding standing, std::shared_ptr<TerrainBuildToken> token,
                                              TerrainWorkerStarter starter) {
  if (!token) token = std::make_shared<TerrainBuildToken>();
  token->throwIfCancelled();
  // A killed worker's thread still finishes its message: the flag stops its
  // computation between rings.
  auto stop = std::make_shared<std::atomic<bool>>(false);
  const TerrainBuildToken::CallbackId callback = token->addCancelCallback([stop] { stop->store(true); });
  const auto forget = qScopeGuard([&] { token->removeCancelCallback(callback); });
  const std::function<std::optional<FarBandGeometry>(const FarBandStanding&)> compute =
      [grid, lighting, stop](const FarBandStanding& at) {
        return buildFarBandGeometry(*grid, lighting, at, [stop] { return stop->load(); });
      };
  std::optional<std::optional<FarBandGeometry>> geometry;
  try {
    geometry = co_await spawnTerrainRefreshWorker(standing, compute, token, std::move(starter), kWorkerName);
  } catch (const TerrainWorkerError& error) {
    // A C++ failure carries no stack trace: the worker's text, else the run's
    // name, stands in its place.
    platform::logLine(
        "[viewfinder] far band isolate geometry failed; falling back to UI isolate: " + std::string(error.what()) +
        "\n" + (error.stackText().empty() ? std::string(kWorkerName) : error.stackText()));
  }
  token->throwIfCancelled();
  if (!geometry) geometry = compute(standing);
  if (!*geometry) throw TerrainBuildCancelled();
  co_return std::move(**geometry);
}

TerrainPatchMesh sliceFarBand(const FarBandGeometry& geometry, int firstRing, int lastRing,
                              std::optional<geodata::ImageryMosaic> mosaic, std::string label, double heading,
                              double halfAngle, double farDistance) {
  DrapePixelAt pixelAt;
  if (mosaic) {
    pixelAt = [&mosaic](double latitude, double longitude) {
      const geodata::ImageryTilePoint pixel = mosaic->pixelAt(latitude, longitude);
      return std::pair{pixel.x, pixel.y};
    };
  }
  TerrainPatchMesh slice;
  slice.vertices = sliceFarBandVertices(geometry, firstRing, lastRing, pixelAt);
  slice.representativeDistance = (geometry.ringDistances[firstRing] + geometry.ringDistances[lastRing]) / 2;
  slice.imagery = std::move(mosaic);
  slice.label = std::move(label);
  slice.isBandSlice = true;
  slice.farDistance = farDistance;
  slice.centreAzimuth = heading;
  slice.halfWidth = halfAngle;
  return slice;
}

QCoro::Task<std::optional<geodata::ImageryMosaic>> buildBandImagery(const FarBandGeometry& geometry, int firstRing,
                                                                    int lastRing, geodata::TerrainImagery imagery,
                                                                    std::function<bool()> cancelled) {
  const std::size_t k = static_cast<std::size_t>(geometry.columnCount);
  const std::size_t first = static_cast<std::size_t>(firstRing) * k;
  const std::size_t end = static_cast<std::size_t>(lastRing + 1) * k;
  double south = 90, north = -90, west = 180, east = -180;
  // Longitudes are taken the short way round from the first vertex, so that
  // a band across the antimeridian gets its own narrow box (reaching past
  // 180°, which the mosaic wraps), not one round the whole world.
  const double reference = end > first ? geometry.vertices.longitudes[first] : 0;
  for (std::size_t at = first; at < end; ++at) {
    const double longitude = geometry.vertices.longitudes[at];
    const double unwrapped = longitude + 360 * std::round((reference - longitude) / 360);
    south = std::min(south, geometry.vertices.latitudes[at]);
    north = std::max(north, geometry.vertices.latitudes[at]);
    west = std::min(west, unwrapped);
    east = std::max(east, unwrapped);
  }
  north += kImageryMargin;
  east += kImageryMargin;
  south -= kImageryMargin;
  west -= kImageryMargin;
  const int zoom = geodata::chooseImageryZoom(imagery, north, east, south, west);
  co_return co_await geodata::buildPatch(std::move(imagery), zoom, north, east, south, west,
                                         {.cancelled = std::move(cancelled)});
}

}  // namespace orvane::viewfinder
