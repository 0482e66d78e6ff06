/*
 * Finds where hourly Sun and Moon altitudes change sign, interpolates the moment of each crossing,
 * and prepares the inputs of a cloud profile along that sight line. The events from
 * horizonCrossings feed sightLinePoints, which walks outward from the observer along each event's
 * azimuth. The remaining functions choose pressure levels, write points as coordinate text and
 * pick the cloudiest height of a profile. Nothing is kept between calls; each result depends on
 * the arguments alone.
 */
#include "weather/forecast/core/horizon_crossings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/geo/geodesy.h"
#include "weather/forecast/core/forecast_answer_parser.h"
#include "weather/forecast/core/forecast_model_table.h"

namespace orvane::weather {

namespace {

// t1 + f × (t2 − t1) in whole milliseconds, halves away from zero.
std::int64_t interpolatedMillis(const base::DateTime& t1, const base::DateTime& t2, double fraction) {
  const auto m1 = static_cast<double>(t1.millisecondsSinceEpoch());
  const auto m2 = static_cast<double>(t2.millisecondsSinceEpoch());
  return static_cast<std::int64_t>(std::round(m1 + fraction * (m2 - m1)));
}

std::int64_t microsApart(const base::DateTime& a, const base::DateTime& b) {
  const std::int64_t d = a.microsecondsSinceEpoch() - b.microsecondsSinceEpoch();
  return d < 0 ? -d : d;
}

}  // namespace

std::vector<HorizonEvent> horizonCrossings(const PointForecast& forecast, const base::DateTime& now, int limit,
                                           double latitude, double longitude, const std::vector<SkyBody>& bodies) {
  std::vector<HorizonEvent> events;
  const auto& hours = forecast.hours;
  for (const SkyBody body : bodies) {
    for (std::size_t j = 0; j + 1 < hours.size(); ++j) {
      const ForecastHour& a = hours[j];
      const ForecastHour& b = hours[j + 1];
      const double a0 = body == SkyBody::sun ? a.sunAltitude : a.moonAltitude;
      const double a1 = body == SkyBody::sun ? b.sunAltitude : b.moonAltitude;
      // Zero counts as above the horizon, so −2° to 0° is a rise and 0° to −1° a set. Skipping
      // equal signs also keeps the divisor a0 − a1 below from being zero.
      if ((a0 < 0) == (a1 < 0)) continue;
      // Altitudes of −2° and then 6° give −2 / −8 = 0.25, a rise 15 minutes after the first of two
      // hourly rows.
      const double fraction = a0 / (a0 - a1);
      const std::int64_t localMillis = interpolatedMillis(a.localTime, b.localTime, fraction);
      const auto localTime = base::DateTime::fromMillisecondsSinceEpoch(localMillis, a.localTime.isUtc());
      if (localTime.isBefore(now)) continue;
      // The same fraction is applied to the rows' UTC times, because localTime is a wall clock and
      // the azimuth needs a true instant.
      const auto instant =
          base::DateTime::fromMillisecondsSinceEpoch(interpolatedMillis(a.time, b.time, fraction), true);
      const double azimuth = bodyAltitudeAzimuth(body == SkyBody::sun ? astro::Body::Sun : astro::Body::Moon,
                                                 instant, latitude, longitude)
                                 .second;
      // The strict comparison gives a crossing exactly midway to the earlier row.
      const bool laterIsNearer = microsApart(b.localTime, localTime) < microsApart(a.localTime, localTime);
      events.push_back({body, a0 < 0 ? RiseSet::rise : RiseSet::set, localTime, azimuth, laterIsNearer ? b : a});
    }
  }
  // Events are gathered body by body, so they must be sorted before the cut to `limit`; otherwise
  // early Moon events could be dropped for later Sun ones. Stability keeps the order of `bodies`
  // on equal times.
  std::stable_sort(events.begin(), events.end(),
                   [](const HorizonEvent& x, const HorizonEvent& y) { return x.localTime.isBefore(y.localTime); });
  // A negative limit leaves the list uncut.
  if (limit >= 0 && events.size() > static_cast<std::size_t>(limit)) events.resize(static_cast<std::size_t>(limit));
  return events;
}

// The observer is stored once and shared as index 0 by each event's list. Two events with three
// distances give 7 points and the lists {0, 1, 2, 3} and {0, 4, 5, 6}.
SightLineSamples sightLinePoints(const std::vector<HorizonEvent>& events, const std::vector<double>& distancesKm,
                                 double latitude, double longitude) {
  SightLineSamples samples;
  samples.points.emplace_back(latitude, longitude);
  for (const HorizonEvent& event : events) {
    std::vector<int> indexes{0};
    for (const double km : distancesKm) {
      const common::GeoPoint point = common::destinationOnSphere(latitude, longitude, event.azimuth, km * 1000);
      // The size before the append is the index the new point will get.
      indexes.push_back(static_cast<int>(samples.points.size()));
      samples.points.emplace_back(point.latitude, point.longitude);
    }
    samples.pointIndexes.push_back(std::move(indexes));
  }
  samples.distancesMetres.push_back(0.0);
  for (const double km : distancesKm) samples.distancesMetres.push_back(km * 1000);
  return samples;
}

std::vector<int> profilePressureLevels(const std::optional<std::string>& modelId, bool humidity) {
  // Tested before `humidity`, so the ensemble mean keeps its own levels even when humidity is
  // asked for.
  if (isWeatherNextEnsembleMean(modelId)) return {1000, 925, 850, 700, 500, 300, 200, 100};
  if (humidity) return {1000, 975, 950, 925, 900, 850, 800, 700, 600, 500, 400, 300, 250, 200};
  return {1000, 950, 900, 850, 700, 500, 300, 200};
}

std::pair<double, double> profileBandMaximum(const CloudProfile& profile, double lowMetres, double highMetres) {
  double height = (lowMetres + highMetres) / 2;
  double cover = 0;
  // Entries without a partner in the other list are ignored.
  const std::size_t levels = std::min(profile.heightsMetres.size(), profile.cover.size());
  for (std::size_t i = 0; i < levels; ++i) {
    const double h = profile.heightsMetres[i];
    // Starting from 0 with a strict comparison, a cloudless band keeps its middle: 2500 to 11000 m
    // gives (6750, 0). On equal cover the level listed first stays.
    if (lowMetres <= h && h <= highMetres && profile.cover[i] > cover) {
      height = h;
      cover = profile.cover[i];
    }
  }
  return {height, cover};
}

std::pair<std::string, std::string> profileCoordinateLists(const std::vector<std::pair<double, double>>& points) {
  std::string latitudes;
  std::string longitudes;
  char text[48];
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) {
      latitudes += ',';
      longitudes += ',';
    }
    std::snprintf(text, sizeof text, "%.4f", points[i].first);
    latitudes += text;
    std::snprintf(text, sizeof text, "%.4f", points[i].second);
    longitudes += text;
  }
  return {latitudes, longitudes};
}

}  // namespace orvane::weather
