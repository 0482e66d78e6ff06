#pragma once

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/terrain/core/elevation_coverage.h"
#include "common/terrain/core/elevation_grid.h"
#include "common/geo/geo_box.h"
#include "common/geo/geo_point.h"

namespace orvane::common::inline terrain {

// The ground elevation of one point from the terrain models loaded as tiles,
// and the point-service requests that apply to a point. Every reading answers
// with a value or without one, never with a failure.

// Loads the terrain of one model covering a box (degrees); the elevation
// sources install them. A loader fails on network or decoding errors; the tile
// loaders that take a zoom answer null when the tiles cannot be had.
struct TerrainLoaders {
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(GeoBox box)> copernicusTiles;
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(int zoom, GeoBox box)> terrariumTiles;
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(GeoBox box)> elevationCells;  // 90 m, whole degrees
  std::function<QCoro::Task<std::shared_ptr<const ElevationGrid>>(int zoom, GeoBox box)> esriTerrainTiles;
};

// The user's service keys: their load (once, shared) and whether a provider's
// key is set and enabled. The provider credentials install it.
struct ProviderCredentialAccess {
  std::function<QCoro::Task<>()> load;
  std::function<bool(std::string_view providerId)> isKeyActive;
};

// Asks an elevation service for a point: the source (googleElevation, gpxz,
// opentopodata or ign), the request kind (for opentopodata the dataset ids
// joined by ",", else empty) and a label; answers without a height when the
// service gives none. The home map overlays install it.
using ServiceElevationRequester = std::function<QCoro::Task<ElevationReading>(
    GeoPoint point, ElevationSource source, std::string requestKind, std::optional<std::string> label)>;

// Install a service and return the previous one. Without one, the readings
// that need it answer without a height (logged).
TerrainLoaders setTerrainLoaders(TerrainLoaders loaders);
ProviderCredentialAccess setProviderCredentialAccess(ProviderCredentialAccess access);
ServiceElevationRequester setServiceElevationRequester(ServiceElevationRequester requester);
// The terrain loaders installed now (empty members where there is none).
const TerrainLoaders& terrainLoaders();

// The Copernicus 30 m surface model at the point (tiles of an 80 m square).
QCoro::Task<ElevationReading> readCopernicusElevation(GeoPoint point);
// The Terrarium tiles at zoom 13 at the point (a 120 m square).
QCoro::Task<ElevationReading> readTerrariumElevation(GeoPoint point);
// The SRTM 90 m cells at the point (a 160 m square).
QCoro::Task<ElevationReading> readSrtm90Elevation(GeoPoint point);
// The Esri Terrain3D tiles at zoom 16 at the point (a 40 m square).
QCoro::Task<ElevationReading> readEsriTerrainElevation(GeoPoint point);

// Starts, once the service keys are loaded, the service requests that apply
// to the point (all, or only that of `sourceFilter`), in this order: Google
// elevation and GPXZ with an enabled key, OpenTopoData where a dataset covers
// the point, IGN in France; answers their pending readings.
QCoro::Task<std::vector<QCoro::Task<ElevationReading>>> elevationServiceRequests(
    GeoPoint point, std::optional<ElevationSource> sourceFilter = std::nullopt);

// Whether IGN covers the point: the offline time-zone lookup gives
// "Europe/Paris", or the point lies in the box of Corsica.
bool isIgnCovered(const GeoPoint& point);

}  // namespace orvane::common::terrain
