#pragma once

#include <string>
#include <vector>

#include "aerospace/satellites/core/lat_lng_pair.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/satellites/core/transit_target.h"
#include "aerospace/station_transits/core/station_transit_prediction.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// A place and time at which several stations cross one target: the zone of
// the ground from which every station is seen on the target's disc, its
// centre, and each station's prediction for that centre.
struct CommonTransitWindow {
  TransitTarget target = TransitTarget::sun;
  base::DateTime baseTime;  // the earliest per-station time (the one instant without them)
  std::string sourceLabel;  // "TLE", "OEM" or "OEM/TLE"
  double centreLatitude = 0, centreLongitude = 0;  // degrees
  std::vector<LatLngPair> outline;                 // the zone polygon
  std::vector<StationTransitPrediction> predictions;  // one per station, in station order
  std::vector<TleRecord> elementSets;  // the set in force at each station's time
  double duration = 0;                 // seconds; only when all stations share one instant
  bool perStationTimes = false;        // each station was given its own time
  int windowMinutes = 60;              // the allowed spread
};

}  // namespace orvane::aerospace
