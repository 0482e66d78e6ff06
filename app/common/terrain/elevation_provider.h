#pragma once

#include <qcoro/qcorotask.h>

#include "common/geo/geo_point.h"
#include "common/terrain/core/elevation_coverage.h"

namespace orvane::common::inline terrain {

// One provider of ground elevations: a terrain model loaded as tiles or a
// point service. elevationProvider (elevation_readings.h) hands out the one
// of each source.
class ElevationProvider {
 public:
  virtual ~ElevationProvider() = default;

  // The source its readings carry.
  virtual ElevationSource source() const = 0;
  // Whether it may be asked for the point now: a terrain model always; a
  // point service when its key is enabled (read from the loaded keys) or
  // when it covers the point.
  virtual bool canAsk(const GeoPoint& point) const = 0;
  // Its reading of the point, metres; every failure inside gives a reading
  // without a height (logged), never an exception.
  virtual QCoro::Task<ElevationReading> readingAt(GeoPoint point) const = 0;
};

}  // namespace orvane::common::terrain
