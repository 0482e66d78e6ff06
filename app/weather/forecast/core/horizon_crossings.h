#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "weather/forecast/core/point_forecast.h"

namespace orvane::weather {

enum class SkyBody { sun, moon };
enum class RiseSet { rise, set };

// A crossing of the horizon by the Sun or Moon, read from a forecast's hourly
// altitudes.
struct HorizonEvent {
  SkyBody body = SkyBody::sun;
  RiseSet direction = RiseSet::rise;
  base::DateTime localTime{};  // wall clock of the place, like the rows' localTime
  double azimuth = 0;          // degrees from north, at the crossing
  ForecastHour nearestHour{};  // the nearer of the two rows around the crossing
};

// Sample points stepping out from the observer along each event's azimuth.
struct SightLineSamples {
  std::vector<std::pair<double, double>> points{};  // (latitude, longitude); [0] is the observer
  std::vector<std::vector<int>> pointIndexes{};     // per event: 0, then its points nearest first
  std::vector<double> distancesMetres{};            // 0, then each distance; parallel to each index list
};

// One vertical cloud profile.
struct CloudProfile {
  std::vector<double> heightsMetres{};
  std::vector<double> cover{};  // percent, parallel to heightsMetres

  friend bool operator==(const CloudProfile&, const CloudProfile&) = default;
};

// The band of a profile searched for the cloudiest level, metres.
inline constexpr double kProfileBandLowMetres = 2500;
inline constexpr double kProfileBandHighMetres = 11000;

// The crossings after `now` of the given bodies (Sun before Moon), interpolated
// between neighbouring rows, sorted by local time, at most `limit`. The
// azimuth is the body's at the crossing's UTC instant.
std::vector<HorizonEvent> horizonCrossings(const PointForecast& forecast, const base::DateTime& now, int limit,
                                           double latitude, double longitude,
                                           const std::vector<SkyBody>& bodies = {SkyBody::sun, SkyBody::moon});

// The observer, then for each event a point at each distance (km, in order)
// along its azimuth on the sphere.
SightLineSamples sightLinePoints(const std::vector<HorizonEvent>& events, const std::vector<double>& distancesKm,
                                 double latitude, double longitude);

// The pressure levels (hPa) of a profile request for the model: 8 from 1000
// to 200 hPa (to 100 hPa for the WeatherNext ensemble mean); asking for
// humidity, 14 finer levels, except for the ensemble mean.
std::vector<int> profilePressureLevels(const std::optional<std::string>& modelId, bool humidity = false);

// The (height, cover) of the cloudiest level within [low, high] metres; the
// band's middle with 0 % when no level there has cover above 0. Ties keep
// the lowest level.
std::pair<double, double> profileBandMaximum(const CloudProfile& profile, double lowMetres, double highMetres);

// The latitudes and the longitudes of the points, each with 4 decimals,
// joined by ",": the two coordinate lists of one profile request.
std::pair<std::string, std::string> profileCoordinateLists(const std::vector<std::pair<double, double>>& points);

}  // namespace orvane::weather
