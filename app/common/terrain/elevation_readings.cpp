#include "common/terrain/elevation_readings.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "astronomy/time_zones/time_zone_name_lookup.h"
#include "common/terrain/ports.h"
#include "platform/core/log.h"
#include "platform/core/uncaught_error.h"

namespace orvane::common::inline terrain {
namespace {

constexpr int kTerrariumZoom = 13;
constexpr int kEsriTerrainZoom = 16;

using GridTask = QCoro::Task<std::shared_ptr<const ElevationGrid>>;

// Loads the terrain of the square around the point and samples it; any
// failure on the way gives a reading without a height.
QCoro::Task<ElevationReading> readTerrain(ElevationSource source, GeoPoint point, double halfSize,
                                          std::function<GridTask(GeoBox)> load) {
  ElevationReading reading{source, std::nullopt};
  try {
    if (!load) throw std::runtime_error("the terrain tiles are not available");
    const std::shared_ptr<const ElevationGrid> grid = co_await load(squareAroundPoint(point, halfSize));
    if (grid) {
      const auto height = grid->elevationAt(point.latitude, point.longitude);
      if (height && std::isfinite(*height)) reading.height = height;
    }
  } catch (...) {
    platform::logLine("[elevation] " + std::string(elevationSourceId(source)) +
                      " reading failed: " + platform::describeError(std::current_exception()));
  }
  co_return reading;
}

std::function<GridTask(GeoBox)> atZoom(const std::function<GridTask(int, GeoBox)>& load, int zoom) {
  if (!load) return {};
  return [load, zoom](GeoBox box) { return load(zoom, box); };
}

QCoro::Task<ElevationReading> requestServiceElevation(GeoPoint point, ElevationSource source, std::string requestKind,
                                                      std::optional<std::string> label) {
  ElevationReading reading{source, std::nullopt};
  try {
    const auto requester = terrainMapPort.get().requestServiceElevation;
    if (!requester) throw std::runtime_error("elevation services are not available");
    reading = co_await requester(point, source, std::move(requestKind), std::move(label));
    reading.source = source;
  } catch (...) {
    platform::logLine("[elevation] " + std::string(elevationSourceId(source)) +
                      " request failed: " + platform::describeError(std::current_exception()));
  }
  co_return reading;
}

bool keyActive(std::string_view providerId) {
  const auto& isKeyActive = providerCredentialAccessPort.get().isKeyActive;
  return isKeyActive && isKeyActive(providerId);
}

}  // namespace

QCoro::Task<ElevationReading> readCopernicusElevation(GeoPoint point) {
  return readTerrain(ElevationSource::copernicus, point, 80, terrainLoadersPort.get().copernicusTiles);
}

QCoro::Task<ElevationReading> readTerrariumElevation(GeoPoint point) {
  return readTerrain(ElevationSource::terrarium, point, 120, atZoom(terrainLoadersPort.get().terrariumTiles, kTerrariumZoom));
}

QCoro::Task<ElevationReading> readSrtm90Elevation(GeoPoint point) {
  return readTerrain(ElevationSource::srtm90, point, 160, terrainLoadersPort.get().elevationCells);
}

QCoro::Task<ElevationReading> readEsriTerrainElevation(GeoPoint point) {
  return readTerrain(ElevationSource::esriTerrain3d, point, 40,
                     atZoom(terrainLoadersPort.get().esriTerrainTiles, kEsriTerrainZoom));
}

QCoro::Task<std::vector<QCoro::Task<ElevationReading>>> elevationServiceRequests(
    GeoPoint point, std::optional<ElevationSource> sourceFilter) {
  try {
    const auto load = providerCredentialAccessPort.get().load;
    if (!load) throw std::runtime_error("the service keys are not available");
    co_await load();
  } catch (...) {
    platform::logLine("[elevation] service keys unavailable: " + platform::describeError(std::current_exception()));
  }
  const auto wanted = [&](ElevationSource source) { return !sourceFilter || *sourceFilter == source; };

  std::vector<QCoro::Task<ElevationReading>> requests;
  if (wanted(ElevationSource::googleElevation) && keyActive("google_elevation")) {
    requests.push_back(requestServiceElevation(point, ElevationSource::googleElevation, std::string(), std::nullopt));
  }
  if (wanted(ElevationSource::gpxz) && keyActive("gpxz")) {
    requests.push_back(requestServiceElevation(point, ElevationSource::gpxz, std::string(), std::nullopt));
  }
  if (wanted(ElevationSource::opentopodata)) {
    const auto datasets = openTopoDatasetsAt(point);
    if (!datasets.empty()) {
      std::string ids;
      for (const auto& dataset : datasets) {
        if (!ids.empty()) ids += ',';
        ids += dataset.id;
      }
      requests.push_back(
          requestServiceElevation(point, ElevationSource::opentopodata, std::move(ids), openTopoDatasetLabel(point)));
    }
  }
  if (wanted(ElevationSource::ign) && isIgnCovered(point)) {
    requests.push_back(requestServiceElevation(point, ElevationSource::ign, std::string(), std::nullopt));
  }
  co_return requests;
}

bool isIgnCovered(const GeoPoint& point) {
  const auto zone = astro::offlineTimeZoneAt(point.latitude, point.longitude);
  if (zone && *zone == "Europe/Paris") return true;
  return point.latitude >= 41.3 && point.latitude <= 43.05 && point.longitude >= 8.5 && point.longitude <= 9.6;
}

}  // namespace orvane::common::terrain
