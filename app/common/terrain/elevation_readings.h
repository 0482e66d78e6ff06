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
