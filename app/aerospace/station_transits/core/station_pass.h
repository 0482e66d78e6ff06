#pragma once

#include <optional>
#include <string>
#include <utility>

#include "aerospace/satellites/core/look_angles.h"
#include "aerospace/satellites/core/satellite_tracker.h"
#include "aerospace/satellites/core/space_station.h"
#include "aerospace/satellites/core/tle_record.h"
#include "aerospace/station_transits/core/pass_time_of_day.h"
#include "base/date_time.h"

namespace orvane::aerospace {

// One object whose passes are computed: its title name, element set, when
// that set was fetched (UTC) and which crewed station it is, if any.
struct PassObject {
  std::string name;
  TleRecord elementSet;
  base::DateTime fetchedAt;
  std::optional<SpaceStation> stationKind;
};

// One instant of a pass as seen from the site.
struct PassSample {
  base::DateTime time;                 // UTC
  std::pair<double, double> sunPosition;  // degrees: geometric altitude, azimuth
  SatelliteLookAngles lookAngles;
  bool visible = false;  // above the horizon and sunlit
};

// The part of a pass in which the object is above the horizon and sunlit.
struct VisiblePassSummary {
  base::DateTime visibleStart;  // UTC
  base::DateTime visibleEnd;    // UTC
  double startElevation = 0, startAzimuth = 0;  // degrees
  double endElevation = 0, endAzimuth = 0;      // degrees
  base::DateTime peakTime;                      // UTC
  double peakElevation = 0, peakAzimuth = 0;    // degrees
  double peakRange = 0;                         // km
  double sunAltitudeAtStart = 0;                // degrees, geometric
  PassTimeOfDay timeOfDay = PassTimeOfDay::nighttime;
  double brightestMagnitude = 0;  // the smallest over the visible part
};

// One visible pass of an object over the place it was computed for.
struct StationPass {
  std::string objectName;
  SatellitePass predictedPass;  // rise (start), set (end) and culmination (peak)
  VisiblePassSummary visibleSummary;
  TleRecord elementSet;
  double siteLatitude = 0, siteLongitude = 0;  // degrees
};

}  // namespace orvane::aerospace
