/*
 * Chooses what a cloud profile is about and turns a loaded profile into chart data. An event is
 * picked for the subject, profileHourIndex finds the profile hour nearest to it, and
 * buildProfileChartData reads that one hour from every column. The same hour lookup decides
 * profileBeyondForecast, so the message about the forecast's reach and the missing chart cannot
 * disagree. The functions keep no state between calls and report a missing input or a match too
 * far away as none.
 */
#include "weather/cloud_profile/core/cloud_profile_selection.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "astronomy/engine/sky_point.h"
#include "weather/forecast/core/forecast_answer_parser.h"

namespace orvane::weather {
namespace {

// Keeps the UTC or local flag of `like`, so that a date-time cut to its hour or day can still be
// compared with the one it came from.
base::DateTime sameZone(const base::DateTime& like, std::int64_t y, std::int64_t m, std::int64_t d, std::int64_t h) {
  return like.isUtc() ? base::DateTime::utc(y, m, d, h) : base::DateTime::local(y, m, d, h);
}

// Compares instants, not displayed fields: two wall-clock readings give a meaningful gap only when
// both are built with the same UTC or local flag.
std::int64_t gapMicros(const base::DateTime& a, const base::DateTime& b) {
  return std::llabs(a.microsecondsSinceEpoch() - b.microsecondsSinceEpoch());
}

}  // namespace

// The lists are static, so the returned reference stays valid for the whole run. Both ascend and
// end at 1500 km; time subjects add 1, 2, 5 and 15 km.
const std::vector<double>& profileForwardDistancesKm(CloudProfileSubject subject) {
  static const std::vector<double> timeSubject{1, 2, 5, 10, 15, 25, 45, 70, 100, 150, 220, 320, 450, 650, 900, 1200, 1500};
  static const std::vector<double> horizonEvent{10, 25, 45, 70, 100, 150, 220, 320, 450, 650, 900, 1200, 1500};
  return isTimeSubject(subject) ? timeSubject : horizonEvent;
}

bool isSameDay(const base::DateTime& a, const base::DateTime& b) {
  return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

base::DateTime wholeHourOf(const base::DateTime& t) { return sameZone(t, t.year(), t.month(), t.day(), t.hour()); }

base::DateTime midnightOf(const base::DateTime& t) { return sameZone(t, t.year(), t.month(), t.day(), 0); }

std::optional<std::size_t> nearestForecastHour(const std::vector<ForecastHour>& hours, const base::DateTime& time) {
  std::optional<std::size_t> best;
  std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < hours.size(); ++i) {
    const std::int64_t gap = gapMicros(hours[i].localTime, time);
    // The strict comparison keeps the first of two equal gaps, which is the earlier hour only
    // while the hours are in ascending order.
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  return best;
}

std::optional<HorizonEvent> pickProfileEvent(CloudProfileSubject subject, const std::vector<HorizonEvent>& events) {
  if (events.empty()) return std::nullopt;
  const RiseSet wanted = subject == CloudProfileSubject::sunrise ? RiseSet::rise : RiseSet::set;
  const auto match = std::find_if(events.begin(), events.end(), [&](const HorizonEvent& e) { return e.direction == wanted; });
  // Falling back to the first event still gives a profile a bearing and a time when the list holds
  // only the opposite direction.
  return match != events.end() ? *match : events.front();
}

std::optional<ForecastHour> eventForecastHour(CloudProfileSubject subject,
                                              std::optional<CloudProfileSubject> loadedSubject,
                                              const std::optional<HorizonEvent>& loadedEvent) {
  // The chosen subject can change before its profile has loaded, so an event loaded for sunset
  // must not supply the hour shown for sunrise.
  if (isTimeSubject(subject) || !loadedEvent || loadedSubject != subject) return std::nullopt;
  const ForecastHour& hour = loadedEvent->nearestHour;
  if (gapMicros(hour.localTime, loadedEvent->localTime) > base::Duration::hours(1).inMicroseconds()) return std::nullopt;
  return hour;
}

std::optional<std::size_t> profileHourIndex(const PressureProfileSet& profile, const base::DateTime& eventTime) {
  std::optional<std::size_t> best;
  std::int64_t bestGap = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < profile.times.size(); ++i) {
    const std::int64_t gap = gapMicros(profile.times[i], eventTime);
    if (gap < bestGap) {
      best = i;
      bestGap = gap;
    }
  }
  // With the last profile hour at 16:00, an event at 17:50 still uses it (110 minutes), while one
  // at 18:20 (140 minutes) gets none.
  if (!best || bestGap > base::Duration::hours(2).inMicroseconds()) return std::nullopt;
  // The time list may be longer than the observer's column, the first one, so the index is checked
  // against that column too.
  if (profile.columns.empty() || *best >= profile.columns.front().size()) return std::nullopt;
  return best;
}

std::pair<double, double> subjectAltAz(CloudProfileSubject subject, const base::DateTime& instant, double latitude,
                                       double longitude) {
  if (subject == CloudProfileSubject::moon) return bodyAltitudeAzimuth(astro::Body::Moon, instant, latitude, longitude);
  if (subject == CloudProfileSubject::milkyWayCenter) {
    // The sky point function takes separate calendar fields, so the instant is first put into UTC.
    // The fractions go into the seconds: 30 s and 250 ms become 30.25.
    const base::DateTime t = instant.toUtc();
    astro::SkyPoint centre = astro::galacticCenterPoint();
    const double seconds = t.second() + t.millisecond() / 1e3 + t.microsecond() / 1e6;
    const astro::AltAz position = astro::skyPointAltAzAt(centre, static_cast<int>(t.year()), t.month(), t.day(),
                                                         t.hour(), t.minute(), latitude, longitude, seconds, 0);
    return {position.altitude, position.azimuth};
  }
  return bodyAltitudeAzimuth(astro::Body::Sun, instant, latitude, longitude);
}

std::optional<CloudProfileChartData> buildProfileChartData(const ProfileChartInputs& in) {
  if (!in.profile || !in.loadedEvent || in.distancesKm.empty()) return std::nullopt;
  // Sunrise and sunset skip this check, so the chart of one may still be built while the other is
  // being loaded.
  if (isTimeSubject(in.subject) && in.loadedSubject != in.subject) return std::nullopt;
  const std::optional<std::size_t> hour = profileHourIndex(*in.profile, in.loadedEvent->localTime);
  if (!hour) return std::nullopt;

  // Indices are sorted instead of the distances, so columns and heights can follow their points.
  // Distances 0, 10, 25, -150 give the order 3, 0, 1, 2, which reads as -150, 0, 10, 25.
  std::vector<std::size_t> order(in.distancesKm.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return in.distancesKm[a] < in.distancesKm[b]; });
  CloudProfileChartData data;
  for (const std::size_t i : order) {
    data.distancesKm.push_back(in.distancesKm[i]);
    // A point without a column or height gets an empty entry instead of being skipped, which keeps
    // the three lists equally long and index-aligned.
    const bool present = i < in.profile->columns.size() && *hour < in.profile->columns[i].size();
    data.columnProfiles.push_back(present ? in.profile->columns[i][*hour] : std::nullopt);
    data.terrainHeights.push_back(i < in.terrainHeights.size() ? in.terrainHeights[i] : std::nullopt);
  }
  data.observerElevation = in.profile->elevation;
  data.bearing = in.loadedEvent->azimuth;
  data.loadedSubjectAltitude = in.loadedSubjectAltitude;
  data.drawingTime = in.drawingTime;
  data.eventTime = in.eventTime;
  data.latitude = in.latitude;
  data.longitude = in.longitude;
  if (in.altAzAt) {
    // Only time subjects get a position of their own; the Sun's altitude below is filled in for
    // every subject.
    if (isTimeSubject(in.subject)) {
      const auto [altitude, azimuth] = in.altAzAt(in.subject, in.drawingTime);
      data.subject = in.subject;
      data.subjectAltitude = altitude;
      data.subjectAzimuth = azimuth;
    }
    data.sunAltitude = in.altAzAt(CloudProfileSubject::sun, in.drawingTime).first;
  }
  return data;
}

bool profileBeyondForecast(const std::optional<PressureProfileSet>& profile,
                           const std::optional<HorizonEvent>& loadedEvent) {
  return profile && loadedEvent && !profileHourIndex(*profile, loadedEvent->localTime);
}

}  // namespace orvane::weather
