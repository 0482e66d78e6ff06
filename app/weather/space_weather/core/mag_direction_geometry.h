#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/duration.h"
#include "weather/space_weather/core/timed_series.h"

namespace orvane::weather {

// One direction of the interplanetary field: GSM longitude (-180, 180] and
// latitude, degrees.
struct DirectionPoint {
  base::DateTime time{};  // UTC
  double lon = 0;
  double lat = 0;

  friend bool operator==(const DirectionPoint&, const DirectionPoint&) = default;
};

// x reduced into (-180, 180]: modulo 360 into [0, 360), minus 360 above 180.
double reducedLongitude(double x);

// "-160.0°" for 200, "180.0°" for 180.
std::string formatLongitudeDegrees(double x);
// "12.3°S" for -12.34, "5.0°N" for 5.
std::string formatLatitudeDegrees(double x);

// What the field direction plot shows of one build.
struct DirectionTrail {
  std::vector<DirectionPoint> points{};  // oldest first, at least 2
  DirectionPoint cursor{};
  double minLon = 0, maxLon = 0, minLat = 0, maxLat = 0;
};

// The trail over now - window to end (now, or the last lon sample's time
// when later): each kept lon sample with the latitude of the kept lat
// sample nearest in time; the cursor is the point nearest to planningTime
// (else now). None when lon or lat hold fewer than 4 samples or fewer than 2
// points remain.
std::optional<DirectionTrail> directionTrail(const std::vector<TimedValue>& lon, const std::vector<TimedValue>& lat,
                                             const base::DateTime& now, base::Duration window,
                                             const std::optional<base::DateTime>& planningTime);

// The plot area and the padded ranges of one paint: plot from x 34, y 10,
// g = W - 46 wide and h = H - 26 high.
struct DirectionPlotGeometry {
  double left = 34, top = 10, width = 0, height = 0;
  double lonLo = 0, lonHi = 1, latLo = 0, latHi = 1;

  // None when the plot has no area.
  static std::optional<DirectionPlotGeometry> of(double canvasWidth, double canvasHeight, double minLon,
                                                 double maxLon, double minLat, double maxLat);
  double xOf(double lon) const;
  double yOf(double lat) const;  // north up
  // The values on the five grid lines: left to right, top to bottom.
  double lonAt(int j) const;
  double latAt(int j) const;
};

}  // namespace orvane::weather
