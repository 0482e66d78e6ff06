#include "common/terrain/elevation_readings.h"

#include <array>
#include <cmath>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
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

// The terrain models: always asked, each over its own square and zoom.

class CopernicusElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::copernicus; }
  bool canAsk(const GeoPoint&) const override { return true; }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return readTerrain(source(), point, 80, terrainLoadersPort.get().copernicusTiles);
  }
};

class TerrariumElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::terrarium; }
  bool canAsk(const GeoPoint&) const override { return true; }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return readTerrain(source(), point, 120, atZoom(terrainLoadersPort.get().terrariumTiles, kTerrariumZoom));
  }
};

class Srtm90Elevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::srtm90; }
  bool canAsk(const GeoPoint&) const override { return true; }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return readTerrain(source(), point, 160, terrainLoadersPort.get().elevationCells);
  }
};

class EsriTerrainElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::esriTerrain3d; }
  bool canAsk(const GeoPoint&) const override { return true; }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return readTerrain(source(), point, 40, atZoom(terrainLoadersPort.get().esriTerrainTiles, kEsriTerrainZoom));
  }
};

// The point services, asked through the home map's requests.

class GoogleElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::googleElevation; }
  bool canAsk(const GeoPoint&) const override { return keyActive("google_elevation"); }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return requestServiceElevation(point, source(), std::string(), std::nullopt);
  }
};

class GpxzElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::gpxz; }
  bool canAsk(const GeoPoint&) const override { return keyActive("gpxz"); }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return requestServiceElevation(point, source(), std::string(), std::nullopt);
  }
};

class OpenTopoDataElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::opentopodata; }
  bool canAsk(const GeoPoint& point) const override { return !openTopoDatasetsAt(point).empty(); }
  // Asks every dataset covering the point at once, labelled by the first.
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    std::string ids;
    for (const auto& dataset : openTopoDatasetsAt(point)) {
      if (!ids.empty()) ids += ',';
      ids += dataset.id;
    }
    return requestServiceElevation(point, source(), std::move(ids), openTopoDatasetLabel(point));
  }
};

class IgnElevation final : public ElevationProvider {
 public:
  ElevationSource source() const override { return ElevationSource::ign; }
  bool canAsk(const GeoPoint& point) const override { return isIgnCovered(point); }
  QCoro::Task<ElevationReading> readingAt(GeoPoint point) const override {
    return requestServiceElevation(point, source(), std::string(), std::nullopt);
  }
};

// The point services in the order they are asked.
constexpr std::array kElevationServices = {ElevationSource::googleElevation, ElevationSource::gpxz,
                                           ElevationSource::opentopodata, ElevationSource::ign};

}  // namespace

const ElevationProvider& elevationProvider(ElevationSource source) {
  static const CopernicusElevation copernicus;
  static const TerrariumElevation terrarium;
  static const Srtm90Elevation srtm90;
  static const EsriTerrainElevation esriTerrain;
  static const GoogleElevation google;
  static const GpxzElevation gpxz;
  static const OpenTopoDataElevation openTopoData;
  static const IgnElevation ign;
  switch (source) {
    case ElevationSource::copernicus: return copernicus;
    case ElevationSource::terrarium: return terrarium;
    case ElevationSource::srtm90: return srtm90;
    case ElevationSource::esriTerrain3d: return esriTerrain;
    case ElevationSource::googleElevation: return google;
    case ElevationSource::gpxz: return gpxz;
    case ElevationSource::opentopodata: return openTopoData;
    case ElevationSource::ign: return ign;
  }
  throw std::invalid_argument("source: not an elevation source");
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
  std::vector<QCoro::Task<ElevationReading>> requests;
  for (const ElevationSource source : kElevationServices) {
    if (sourceFilter && *sourceFilter != source) continue;
    const ElevationProvider& service = elevationProvider(source);
    if (service.canAsk(point)) requests.push_back(service.readingAt(point));
  }
  co_return requests;
}

bool isIgnCovered(const GeoPoint& point) {
  const auto zone = astro::offlineTimeZoneAt(point.latitude, point.longitude);
  if (zone && *zone == "Europe/Paris") return true;
  return point.latitude >= 41.3 && point.latitude <= 43.05 && point.longitude >= 8.5 && point.longitude <= 9.6;
}

}  // namespace orvane::common::terrain
