#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"
#include "common/terrain/elevation_provider.h"

namespace orvane::common::inline terrain {

// The ground elevation of one point from the terrain models loaded as tiles
// and from the point services. Every reading answers with a value or without
// one, never with a failure.

// The provider of a source: Copernicus 30 m surface model (tiles of an 80 m
// square around the point), Terrarium tiles at zoom 13 (a 120 m square), SRTM
// 90 m cells (a 160 m square), Esri Terrain3D tiles at zoom 16 (a 40 m
// square); Google elevation and GPXZ (asked with an enabled key),
// OpenTopoData (where one of its datasets covers the point) and IGN (in
// France). The same object for the process; std::invalid_argument for a value
// outside the enumeration.
const ElevationProvider& elevationProvider(ElevationSource source);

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
