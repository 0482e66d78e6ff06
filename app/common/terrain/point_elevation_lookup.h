#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"

namespace orvane::common::inline terrain {

// The ground elevation of a point from one chosen source: `sourceId`, else the
// stored choice of the provider category "elevation" ("auto": srtm90), read
// once the provider settings are loaded. The tile sets copernicus, terrarium
// and srtm90 are read directly; for any other source only that source's
// service is asked and pickElevationReading takes its reading, else srtm90's,
// else any with a height. A result without a
// height from a source other than srtm90 gives way to the plain SRTM reading
// (which is without a height when that fails too). Never fails.
QCoro::Task<std::optional<ElevationReading>> lookupPointElevation(GeoPoint point,
                                                                  std::optional<std::string> sourceId = std::nullopt);

}  // namespace orvane::common::terrain
